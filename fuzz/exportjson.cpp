// Animation descriptions (".ExportJson"): any bytes through the reader.
#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ArmatureData out;
    std::string error;
    if (engine::ArmatureDataReader::parse(text, out, error)) {
        // What the armature reads of a parsed description must hold together.
        for (const engine::MovementData& m : out.movements) {
            if (out.movementIndex(m.name) < 0) __builtin_trap();
            for (const engine::FrameEventData& e : m.events) {
                if (e.frame < 0 || e.frame >= m.length || out.boneIndex(e.bone) < 0) __builtin_trap();
            }
        }
        for (const engine::BoneData& b : out.bones) {
            for (const auto& [movement, d] : b.perMovement) {
                if (out.movementIndex(movement) < 0) __builtin_trap();
                (void)b.boxFor(movement);
                (void)b.displayFor(movement);
            }
        }
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
