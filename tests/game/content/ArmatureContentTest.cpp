// Each built skeletal animation read by the real parser: the armatures the
// game creates, their movements with the loop setting the game relies on and
// the frame events it listens for, movements that end in good time, and a
// picture for every bone.
#include "ContentFixture.h"
#include "ContentManifest.h"
#include "PictureLookup.h"

#include "engine/fx/ArmatureData.h"

#include <gtest/gtest.h>

#include <set>

using namespace content_check;

namespace {

/// Effects and popups wait for a played-once movement to complete; none may take longer.
constexpr double kLongestOnceSeconds = 10.0;

std::set<std::string> eventsOf(const engine::MovementData& movement) {
    std::set<std::string> events;
    for (const auto& timeline : movement.timelines)
        for (const auto& frame : timeline.frames)
            if (!frame.event.empty()) events.insert(frame.event);
    return events;
}

class ArmatureContent : public ContentTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        const ManifestEntry* entry = projectManifest().find(GetParam());
        ASSERT_NE(entry, nullptr);
        needs = entry->needs;
        path = locate(GetParam());
        ASSERT_FALSE(path.empty()) << GetParam() << " is not built";
        std::string error;
        ASSERT_TRUE(engine::parseArmatureFile(readText(path), data, error)) << GetParam() << ": " << error;
    }

    const engine::ArmatureData* armature(const std::string& name) const {
        for (const auto& candidate : data.armatures)
            if (candidate.name == name) return &candidate;
        return nullptr;
    }

    Json::Value needs;
    std::filesystem::path path;
    engine::ArmatureFileData data;
};

TEST_P(ArmatureContent, HasTheMovementsAndEventsTheGameUses) {
    std::vector<std::string> faults;
    const Json::Value& armatures = needs["armatures"];
    for (const std::string& name : armatures.getMemberNames()) {
        const engine::ArmatureData* found = armature(name);
        if (!found) {
            faults.push_back("no armature '" + name + "'");
            continue;
        }
        for (const std::string& movementName : armatures[name].getMemberNames()) {
            const Json::Value& wanted = armatures[name][movementName];
            const engine::MovementData* movement = found->findMovement(movementName);
            if (!movement) {
                faults.push_back(name + ": no movement '" + movementName + "'");
                continue;
            }
            if (wanted["loop"].isBool() && wanted["loop"].asBool() != movement->loop)
                faults.push_back(name + "." + movementName + ": must " + (wanted["loop"].asBool() ? "" : "not ") +
                                 "loop");
            const std::set<std::string> events = eventsOf(*movement);
            for (const Json::Value& event : wanted["events"])
                if (!events.count(event.asString()))
                    faults.push_back(name + "." + movementName + ": no frame event '" + event.asString() + "'");
        }
    }
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

// A played-once movement drives the game through its completion, so it must
// end soon, and its frame events must come before its last frame (where the
// completion may remove the animation).
TEST_P(ArmatureContent, PlayedOnceMovementsEndInGoodTime) {
    std::vector<std::string> faults;
    for (const auto& armature : data.armatures)
        for (const auto& movement : armature.movements) {
            if (movement.loop) continue;
            const double seconds = movement.duration / (movement.speed * engine::kArmatureFrameRate);
            if (!(seconds > 0 && seconds <= kLongestOnceSeconds))
                faults.push_back(armature.name + "." + movement.name + ": lasts " + std::to_string(seconds) + " s");
            for (const auto& timeline : movement.timelines)
                for (const auto& frame : timeline.frames)
                    if (!frame.event.empty() && frame.frame >= movement.duration)
                        faults.push_back(armature.name + "." + movement.name + ": event '" + frame.event +
                                         "' on the last frame");
        }
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

// Every bone shows something that exists: a frame of one of the file's sheets
// or of the preloaded ones, or a picture of the nine folders.
TEST_P(ArmatureContent, EveryDisplayResolves) {
    std::vector<std::string> faults;
    // A display may also name a frame of the sheets the loading screen keeps loaded.
    std::set<std::string> frames = preloadedFrameNames();
    // Sheets sit beside the animation file, which is itself in one of the nine folders.
    for (const std::string& sheet : data.plists) {
        if (locate(sheet).empty()) {
            faults.push_back("sheet " + sheet + " missing");
            continue;
        }
        const auto names = sheetFrameNames(sheet);
        frames.insert(names.begin(), names.end());
    }
    for (const std::string& texture : data.textures)
        if (locate(texture).empty()) faults.push_back("texture " + texture + " missing");
    for (const auto& armature : data.armatures)
        for (const auto& bone : armature.bones)
            for (const std::string& display : bone.displays)
                if (!frames.count(display) && locate(display).empty())
                    faults.push_back(armature.name + "." + bone.name + ": shows missing '" + display + "'");
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

INSTANTIATE_TEST_SUITE_P(Built, ArmatureContent, ::testing::ValuesIn(manifestNamesOfKind("armature")),
                         [](const auto& info) { return testNameFor(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ArmatureContent);

}  // namespace
