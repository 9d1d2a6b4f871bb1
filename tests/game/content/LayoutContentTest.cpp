// Each built layout read by the real layout reader: the widgets the screens
// look up (by path, of the type the screen needs), their tags and named
// timelines, and every picture and character map it shows.
#include "ContentFixture.h"
#include "ContentManifest.h"
#include "LayoutScan.h"
#include "PictureLookup.h"

#include "engine/fx/ArmatureData.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace content_check;
using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// A doubled separator gives an empty part ("a//b" becomes "a", "", "b"), while empty text gives no
// parts at all.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

/// "a/b/c": "c" inside "b" inside "a", each the first of its name (as the screens look them up).
Widget* seekPath(Widget* root, const std::string& path) {
    // An empty path has no steps, so it yields the root itself.
    Widget* at = root;
    for (const std::string& step : split(path, '/')) {
        // Each step searches from the widget the step before found, so a name also used elsewhere
        // in the layout is not taken by mistake. A null must end the walk here, before it becomes
        // the start of the next search.
        at = Helper::seekWidgetByName(at, step);
        if (!at) return nullptr;
    }
    return at;
}

/// "" when `widget` is one of the types in "A|B" (or the wanted type is "any"); else the fault.
std::string typeFault(Widget* widget, const std::string& wanted) {
    // Callers pass a widget that seekPath found, since a null one would be dereferenced below.
    if (wanted == "any") return "";
    for (const std::string& type : split(wanted, '|'))
        if (type == widget->getTypeName()) return "";
    // Reached when no alternative matched: a "Text" checked against "Button|ImageView" gives "is a
    // Text, needs Button|ImageView".
    return std::string("is a ") + widget->getTypeName() + ", needs " + wanted;
}

// The parameter is a layout's name in the manifest. SetUp reads that layout afresh for each test,
// so one test's changes to the widgets do not reach the next.
class LayoutContent : public ContentTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        const ManifestEntry* entry = projectManifest().find(GetParam());
        // GoogleTest skips the test body after a fatal failure in SetUp, so the bodies may use
        // needs and root without checking them again.
        ASSERT_NE(entry, nullptr);
        needs = entry->needs;
        ASSERT_FALSE(locate(GetParam()).empty()) << GetParam() << " is not built";
        root = engine::ui::LayoutReader::createFromFile(GetParam());
        ASSERT_NE(root, nullptr) << GetParam() << " does not read as a layout";
        scene->addChild(root);
    }

    // A copy of the manifest entry's needs. Looking up an absent key in a non-const Json::Value
    // inserts a null member, and here that touches only the copy.
    Json::Value needs;
    Widget* root = nullptr;
};

// The parts of the check that only some layouts need, run only for those.
class LayoutTags : public LayoutContent {};
class LayoutTimelines : public LayoutContent {};
class LayoutChildMovements : public LayoutContent {};

TEST_P(LayoutContent, HasEveryWidgetOfTheRightType) {
    std::vector<std::string> faults;
    // An absent "widgets" section reads as null and has no member names, so nothing is demanded.
    // One key may stand for several widgets: "star{1..2}" is looked up as star1 and star2, and
    // both must have the type stored under the unexpanded key.
    for (const std::string& key : needs["widgets"].getMemberNames())
        for (const std::string& path : expandRange(key)) {
            Widget* widget = seekPath(root, path);
            if (!widget)
                faults.push_back(path + ": missing");
            else if (auto fault = typeFault(widget, needs["widgets"][key].asString()); !fault.empty())
                faults.push_back(path + ": " + fault);
        }
    // Widgets the screens use only when present must still be of a usable type.
    for (const std::string& path : needs["optional"].getMemberNames())
        if (Widget* widget = seekPath(root, path))
            if (auto fault = typeFault(widget, needs["optional"][path].asString()); !fault.empty())
                faults.push_back(path + ": " + fault);
    // Each group lists alternative paths, of which one found is enough. Their types are not
    // compared here.
    for (const Json::Value& group : needs["atLeastOne"]) {
        bool any = false;
        std::string names;
        for (const Json::Value& path : group) {
            // The search stops at the first path found, but the names are still gathered, because
            // the message needs the whole group.
            any = any || seekPath(root, path.asString()) != nullptr;
            names += " " + path.asString();
        }
        if (!any) faults.push_back("none of" + names);
    }
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

TEST_P(LayoutTags, AreSet) {
    std::vector<std::string> faults;
    for (const std::string& path : needs["tags"].getMemberNames()) {
        Widget* widget = seekPath(root, path);
        // A widget must carry exactly this number; the message gives both values when they differ.
        const int wanted = needs["tags"][path].asInt();
        if (!widget)
            faults.push_back(path + ": missing");
        else if (widget->getTag() != wanted)
            faults.push_back(path + ": tag " + std::to_string(widget->getTag()) + ", needs " + std::to_string(wanted));
    }
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

TEST_P(LayoutTimelines, AnimateSomething) {
    std::vector<std::string> faults;
    // The null check has to come first, as the later ones ask the timeline itself. A timeline from
    // frame 0 to frame 0 fails as having no length, even if it has tracks.
    for (const Json::Value& nameValue : needs["timelines"]) {
        const std::string name = nameValue.asString();
        engine::ui::ActionTimeline* timeline = root->getAnimations()->getTimeline(name);
        if (!timeline)
            faults.push_back(name + ": no such timeline");
        else if (timeline->getTrackCount() == 0)
            faults.push_back(name + ": moves no widget");
        else if (timeline->getEndFrame() <= timeline->getStartFrame())
            faults.push_back(name + ": has no length");
    }
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

// A panel whose children each name a movement of an animation file (the map's
// decorations play the movement called like the child they replace).
TEST_P(LayoutChildMovements, AreMovementsOfTheAnimation) {
    // The link names the panel, the animation file and the armature in it. Child names are
    // compared with that armature's movements only, not with those of others in the file.
    const Json::Value& link = needs["childMovements"];
    Widget* panel = seekPath(root, link["panel"].asString());
    ASSERT_NE(panel, nullptr) << link["panel"].asString() << " missing";
    engine::ArmatureFileData data;
    std::string error;
    const auto path = locate(link["file"].asString());
    ASSERT_FALSE(path.empty()) << link["file"].asString() << " is not built";
    ASSERT_TRUE(engine::parseArmatureFile(readText(path), data, error)) << error;
    // Points into data.armatures, so data must stay alive and unchanged while this is used.
    const engine::ArmatureData* armature = nullptr;
    for (const auto& candidate : data.armatures)
        if (candidate.name == link["armature"].asString()) armature = &candidate;
    ASSERT_NE(armature, nullptr) << "no armature " << link["armature"].asString();
    std::vector<std::string> faults;
    int children = 0;
    for (engine::Node* child : panel->getChildren()) {
        // Children that are not widgets are neither checked nor counted. A panel holding only such
        // nodes therefore fails the count below instead of passing with nothing compared.
        if (!dynamic_cast<Widget*>(child)) continue;
        ++children;
        if (!armature->findMovement(child->getName()))
            faults.push_back("child '" + child->getName() + "' has no movement in " + link["file"].asString());
    }
    EXPECT_GT(children, 0) << link["panel"].asString() << " has no children";
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

// Every picture resolves: a file of the nine folders, or for sprite-frame
// widgets a frame of a sheet the layout loads or the loading screen preloaded.
TEST_P(LayoutContent, PicturesAndFontsResolve) {
    // The file is parsed again because scanLayout works on the JSON, not on the widgets SetUp
    // built.
    Json::Value document;
    std::string error;
    ASSERT_TRUE(parseJson(readText(locate(GetParam())), document, error)) << error;
    const LayoutUses uses = scanLayout(document);
    // A copy, so the frames added from this layout's sheets do not leak into the shared set used
    // for other layouts.
    std::set<std::string> frames = preloadedFrameNames();
    std::vector<std::string> faults;
    for (const std::string& texture : uses.textures) {
        if (locate(texture).empty()) faults.push_back("textures: " + texture + " missing");
        // The length test keeps the subtraction from wrapping around on short names. For
        // "a.plist", 7 characters long, the comparison starts at position 1.
        if (texture.size() > 6 && texture.compare(texture.size() - 6, 6, ".plist") == 0) {
            const auto own = sheetFrameNames(texture);
            frames.insert(own.begin(), own.end());
        }
    }
    // Runs after all textures are read, because a picture may use a frame from any sheet in the
    // list.
    for (const PictureUse& use : uses.pictures) {
        const bool found = use.spriteFrame ? frames.count(use.name) > 0 : !locate(use.name).empty();
        if (!found)
            faults.push_back(use.widget + "." + use.field + ": " + (use.spriteFrame ? "frame " : "picture ") +
                             use.name + " missing");
    }
    // Only maps kept as files are looked up; those marked as sprite frames are passed over here
    // and in CharacterMapsFitTheirCells.
    for (const CharMapUse& map : uses.charMaps)
        if (!map.spriteFrame && locate(map.charMapFile).empty())
            faults.push_back(map.widget + ".charMapFile: " + map.charMapFile + " missing");
    for (const std::string& font : uses.fonts)
        if (locate(font).empty()) faults.push_back("font " + font + " missing");
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

// Character maps are rows of whole cells of the size the label gives, with a
// cell for every digit and for every character the label starts with.
TEST_P(LayoutContent, CharacterMapsFitTheirCells) {
    Json::Value document;
    std::string error;
    ASSERT_TRUE(parseJson(readText(locate(GetParam())), document, error)) << error;
    std::vector<std::string> faults;
    for (const CharMapUse& map : scanLayout(document).charMaps) {
        if (map.spriteFrame) continue;
        engine::Image image;
        // Must come before the remainders and divisions below, which would divide by zero on an
        // empty cell size.
        if (map.itemWidth <= 0 || map.itemHeight <= 0) {
            faults.push_back(map.widget + ": cell size " + std::to_string(map.itemWidth) + "x" +
                             std::to_string(map.itemHeight));
            continue;
        }
        if (!decodePicture(map.charMapFile, image, error)) {
            faults.push_back(map.widget + ": " + map.charMapFile + " " + error);
            continue;
        }
        const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
        // With cells of 20x32, a 200x32 picture fits, while a 205x32 one leaves 5 pixels over and
        // is refused.
        if (image.width % map.itemWidth != 0 || image.height % map.itemHeight != 0) {
            faults.push_back(map.widget + ": " + map.charMapFile + " is " + size + ", not whole cells of " +
                             std::to_string(map.itemWidth) + "x" + std::to_string(map.itemHeight));
            continue;
        }
        // Cells are counted over all rows: 200x32 with 20x32 cells gives 10 * 1 = 10, just enough
        // for the digits.
        const int cells = (image.width / map.itemWidth) * (image.height / map.itemHeight);
        if (cells < 10)
            faults.push_back(map.widget + ": " + map.charMapFile + " has " + std::to_string(cells) + " cells");
        for (const char c : map.text) {
            // The cell index is the distance from the map's first character. Starting at '0' (48),
            // '7' (55) is cell 7 and '/' (47) is -1, which is a fault. The cast keeps bytes above
            // 127 from turning negative where char is signed.
            const int index = static_cast<unsigned char>(c) - map.startChar;
            if (index < 0 || index >= cells)
                faults.push_back(map.widget + ": text '" + map.text + "' has a character outside " + map.charMapFile);
        }
    }
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so a file name with
// a dot cannot serve as it is.
const auto kTestName = [](const auto& info) { return testNameFor(info.param); };
// The lists are taken from the manifest when GoogleTest registers the tests, before any SetUp
// runs.
INSTANTIATE_TEST_SUITE_P(Built, LayoutContent, ::testing::ValuesIn(manifestNamesOfKind("layout")), kTestName);
INSTANTIATE_TEST_SUITE_P(Built, LayoutTags, ::testing::ValuesIn(manifestNamesWith("layout", "tags")), kTestName);
INSTANTIATE_TEST_SUITE_P(Built, LayoutTimelines, ::testing::ValuesIn(manifestNamesWith("layout", "timelines")),
                         kTestName);
INSTANTIATE_TEST_SUITE_P(Built, LayoutChildMovements,
                         ::testing::ValuesIn(manifestNamesWith("layout", "childMovements")), kTestName);
// GoogleTest counts a suite with an empty parameter list as not instantiated and fails it unless
// this is stated. A manifest that lists no layout with tags, for example, is thus accepted.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LayoutContent);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LayoutTags);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LayoutTimelines);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LayoutChildMovements);

}  // namespace
