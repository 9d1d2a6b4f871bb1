// Each built picture decoded by the real codec: the format its name claims,
// something visible in it, and the fixed size where the game needs one (the
// mask the code scales, the backgrounds at their design sizes, the digit maps
// whose cells the labels cut). The map backgrounds join without a seam.
#include "ContentFixture.h"
#include "ContentManifest.h"
#include "PictureLookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace content_check;

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class PictureContent : public ContentTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PictureContent, DecodesInItsFormat) {
    const auto path = locate(GetParam());
    ASSERT_FALSE(path.empty()) << GetParam() << " is not built";
    const auto bytes = readBytes(path);
    ASSERT_GE(bytes.size(), 8u);
    if (endsWith(GetParam(), ".png"))
        EXPECT_TRUE(bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') << "not a PNG";
    else
        EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xD8) << "not a JPEG";
    engine::Image image;
    std::string error;
    ASSERT_TRUE(decodePicture(GetParam(), image, error)) << GetParam() << ": " << error;
    // A picture with no opaque pixel at all shows nothing.
    int opaque = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) opaque += image.rgba[i] > 16;
    EXPECT_GT(opaque, 0) << GetParam() << " is fully transparent";
}

class PictureSize : public PictureContent {};

TEST_P(PictureSize, IsWhatTheGameNeeds) {
    const Json::Value& needs = projectManifest().find(GetParam())->needs;
    engine::Image image;
    std::string error;
    ASSERT_TRUE(decodePicture(GetParam(), image, error)) << GetParam() << ": " << error;
    if (needs.isMember("size")) {
        EXPECT_EQ(image.width, needs["size"][0].asInt()) << GetParam();
        EXPECT_EQ(image.height, needs["size"][1].asInt()) << GetParam();
    }
    if (needs.isMember("width")) {
        EXPECT_EQ(image.width, needs["width"].asInt()) << GetParam();
    }
    if (needs.isMember("digitMap")) {
        // One row of cells, left to right.
        const int cells = needs["digitMap"][0].asInt(), cellWidth = needs["digitMap"][1].asInt();
        EXPECT_EQ(image.width, cells * cellWidth) << GetParam();
        EXPECT_EQ(image.height, needs["digitMap"][2].asInt()) << GetParam();
    }
}

/// Pictures of a fixed size: a size, a width or a digit map in the manifest.
std::vector<std::string> fixedSizePictures() {
    std::vector<std::string> names;
    for (const char* field : {"size", "width", "digitMap"})
        for (const std::string& name : manifestNamesWith("picture", field)) names.push_back(name);
    return names;
}

const auto kTestName = [](const auto& info) { return testNameFor(info.param); };
INSTANTIATE_TEST_SUITE_P(Built, PictureContent, ::testing::ValuesIn(manifestNamesOfKind("picture")), kTestName);
INSTANTIATE_TEST_SUITE_P(Built, PictureSize, ::testing::ValuesIn(fixedSizePictures()), kTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PictureContent);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PictureSize);

/// Mean difference per channel between row `a` of one picture and row `b` of another.
double rowDifference(const engine::Image& one, int a, const engine::Image& two, int b) {
    double sum = 0;
    for (int x = 0; x < one.width; ++x)
        for (int c = 0; c < 3; ++c) sum += std::abs(one.pixel(x, a)[c] - two.pixel(x, b)[c]);
    return sum / (one.width * 3.0);
}

// Across a joint the picture changes no more than it does from row to row
// beside the joint (with room for the JPEG's own noise).
using MapBackgrounds = ContentTest;

TEST_F(MapBackgrounds, JoinWithoutASeam) {
    std::vector<std::string> faults;
    for (const Json::Value& pair : projectManifest().root()["seams"]["pairs"]) {
        const std::string lower = pair[0].asString(), upper = pair[1].asString();
        engine::Image below, above;
        std::string error;
        if (!decodePicture(lower, below, error) || !decodePicture(upper, above, error)) {
            faults.push_back(lower + " / " + upper + ": " + error);
            continue;
        }
        if (below.width != above.width || below.height < 2 || above.height < 2) {
            faults.push_back(lower + " / " + upper + ": widths differ");
            continue;
        }
        // Rows run top to bottom: the lower picture's top row meets the upper one's bottom row.
        const double joint = rowDifference(below, 0, above, above.height - 1);
        const double inside =
            (rowDifference(below, 0, below, 1) + rowDifference(above, above.height - 1, above, above.height - 2)) / 2;
        if (joint > 2 * inside + 8)
            faults.push_back(lower + " / " + upper + ": the joint differs by " + std::to_string(joint) + " against " +
                             std::to_string(inside) + " between neighbouring rows");
    }
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

}  // namespace
