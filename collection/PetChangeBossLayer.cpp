/*
 * Describes all six slot buttons to the shared PetSlotDialog, the two fly slots first and then the
 * four run slots, each with its fly flag and selection frame offset.
 */
#include "collection/PetChangeBossLayer.h"

namespace {

// The selection frame's offset from the pressed slot button.
constexpr engine::Vec2 kRun{11, -2};
constexpr engine::Vec2 kFly{18, -9};

} // namespace

PetChangeBossLayer* PetChangeBossLayer::createLayer(int pet) { return BasicLayer::createLayer<PetChangeBossLayer>(pet); }

PetChangeBossLayer::PetChangeBossLayer() : PetSlotDialog(LayoutFile, {{"Button_TOPfly1", true, kFly}, {"Button_TOPfly2", true, kFly}, {"Button_TOPrun1", false, kRun}, {"Button_TOPrun2", false, kRun}, {"Button_TOPrun3", false, kRun}, {"Button_TOPrun4", false, kRun}}, false, true) {}
