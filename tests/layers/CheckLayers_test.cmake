# The layer check on small trees: each case adds one include to a clean tree
# and says whether the check must pass or fail, and with which line.
#   cmake -DCHECK_SCRIPT=<CheckLayers.cmake> -DWORK_DIR=<scratch dir> -P CheckLayers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(layers [=[
set(GAME_LAYERS base;online;menus;runui;app)
set(GAME_LAYER_base_DIR app)
set(GAME_LAYER_base_EXCLUDE StartSceneNEW)
set(GAME_LAYER_online_DIR online)
set(GAME_LAYER_online_DEPS game_base)
set(GAME_LAYER_menus_DIR menus)
set(GAME_LAYER_menus_DEPS game_base)
set(GAME_LAYER_runui_DIR runui)
set(GAME_LAYER_runui_DEPS game_base)
set(GAME_LAYER_app_DIR app)
set(GAME_LAYER_app_ONLY StartSceneNEW)
set(GAME_LAYER_app_DEPS game_runui;game_menus;game_online;game_base)
]=])

# The clean tree: every file includes only its own layer, the layers it links,
# the engine and the standard library.
set(clean_files
  "app/GamedataUI.h|#include \"engine/core/Ref.h\""
  "app/GamedataUI.cpp|#include \"app/GamedataUI.h\"\n#include \"app/HubScene.h\"\n#include <string>"
  "app/HubScene.h|#include \"engine/scene/Scene.h\""
  "app/StartSceneNEW.h|#include \"app/HubScene.h\""
  "app/StartSceneNEW.cpp|#include \"app/StartSceneNEW.h\"\n#include \"menus/TitleLayer.h\"\n#include \"runui/WinLayer.h\""
  "online/RankingLayer.cpp|#include \"app/GamedataUI.h\"\n#include \"app/HubScene.h\""
  "online/android/JavaJNI.cpp|#include \"app/GamedataUI.h\""
  "menus/TitleLayer.h|#include \"app/GamedataUI.h\""
  "menus/TitleLayer.cpp|#include \"menus/TitleLayer.h\""
  "runui/WinLayer.h|#include \"app/GamedataUI.h\""
  "runui/WinLayer.cpp|#include \"runui/WinLayer.h\"")

# name | file | line added to it | pass or fail | what the failure says
set(cases
  "clean tree|app/GamedataUI.h||pass|"
  "hub includes every folder below it|app/StartSceneNEW.cpp|#include \"online/RankingLayer.h\"|pass|"
  "profile includes the hub|app/GamedataUI.cpp|#include \"app/StartSceneNEW.h\"|fail|app/GamedataUI.cpp includes app/StartSceneNEW.h: game_app is a layer above game_base"
  "profile includes the server client|app/GamedataUI.h|#include \"online/HTTPManager.h\"|fail|app/GamedataUI.h includes online/HTTPManager.h: game_online is a layer above game_base"
  "online screen includes the hub|online/RankingLayer.cpp|#include \"app/StartSceneNEW.h\"|fail|online/RankingLayer.cpp includes app/StartSceneNEW.h: game_app is a layer above game_online"
  "a subfolder belongs to its folder|online/android/JavaJNI.cpp|  #  include <menus/TitleLayer.h>|fail|online/android/JavaJNI.cpp includes menus/TitleLayer.h: game_menus is a layer above game_online"
  "a screen includes a later one of its level|menus/TitleLayer.cpp|#include \"runui/WinLayer.h\"|fail|menus/TitleLayer.cpp includes runui/WinLayer.h: game_runui is a layer above game_menus"
  "a lower folder it does not link|runui/WinLayer.h|#include \"menus/TitleLayer.h\"|fail|runui/WinLayer.h includes menus/TitleLayer.h, but game_runui does not link game_menus"
  "a link that points up|LAYERS|set(GAME_LAYER_online_DEPS game_base game_runui)|fail|game_online links game_runui, which is not a layer below it")

set(failed 0)
foreach(case ${cases})
  string(REGEX MATCH "^([^|]*)[|]([^|]*)[|]([^|]*)[|]([^|]*)[|](.*)$" matched "${case}")
  set(name "${CMAKE_MATCH_1}")
  set(edited "${CMAKE_MATCH_2}")
  set(added "${CMAKE_MATCH_3}")
  set(expect "${CMAKE_MATCH_4}")
  set(says "${CMAKE_MATCH_5}")

  set(tree ${WORK_DIR}/tree)
  file(REMOVE_RECURSE ${tree})
  foreach(entry ${clean_files})
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} path)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    if(path STREQUAL edited)
      string(APPEND text "\n${added}")
    endif()
    file(WRITE ${tree}/${path} "${text}\n")
  endforeach()
  set(layer_text "${layers}")
  if(edited STREQUAL "LAYERS")
    string(APPEND layer_text "${added}\n")
  endif()
  file(WRITE ${WORK_DIR}/GameLayers.cmake "${layer_text}")

  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLAYERS_FILE=${WORK_DIR}/GameLayers.cmake -P ${CHECK_SCRIPT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # CMake wraps long messages; compare on single spaces.
  string(REGEX REPLACE "[ \t\n]+" " " flat "${out}")
  if(expect STREQUAL "pass" AND NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: the check failed on a clean tree:\n${out}")
    set(failed 1)
  elseif(expect STREQUAL "fail" AND rc EQUAL 0)
    message(SEND_ERROR "${name}: the check passed an upward include:\n${out}")
    set(failed 1)
  elseif(expect STREQUAL "fail")
    string(FIND "${flat}" "${says}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: expected \"${says}\" in:\n${out}")
      set(failed 1)
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR}/tree)
if(failed)
  message(FATAL_ERROR "the layer check is wrong in at least one case")
endif()
