// libFuzzer entry for the armature file reader: any input must be read or
// refused without crashing; a refusal carries a one-line message and leaves
// nothing behind, and whatever is read holds together (indices in range).
#include "engine/fx/ArmatureData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view json(reinterpret_cast<const char*>(data), size);
    engine::ArmatureFileData file;
    std::string error;
    if (!engine::parseArmatureFile(json, file, error)) {
        if (error.empty() || error.find('\n') != std::string::npos || !file.armatures.empty()) __builtin_trap();
        return 0;
    }
    for (const engine::ArmatureData& armature : file.armatures) {
        const int bones = static_cast<int>(armature.bones.size());
        for (int i = 0; i < bones; ++i) {
            const int parent = armature.bones[static_cast<size_t>(i)].parentIndex;
            if (parent >= i || parent < -1) __builtin_trap();  // parents come first
        }
        for (const engine::MovementData& movement : armature.movements) {
            for (const engine::BoneTimelineData& timeline : movement.timelines) {
                if (timeline.boneIndex < 0 || timeline.boneIndex >= bones || timeline.frames.empty()) __builtin_trap();
                const auto displays =
                    static_cast<int>(armature.bones[static_cast<size_t>(timeline.boneIndex)].displays.size());
                int previous = -1;
                for (const engine::KeyFrameData& key : timeline.frames) {
                    if (key.frame <= previous || key.frame > movement.duration) __builtin_trap();
                    if (key.displayIndex < -1 || key.displayIndex >= displays) __builtin_trap();
                    previous = key.frame;
                }
            }
        }
    }
    return 0;
}
