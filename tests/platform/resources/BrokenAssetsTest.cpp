// Assets that used to end the game with an abort or a segfault give one error line and nothing else.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/SpriteAtlas.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

using namespace platform;

namespace {

// One broken asset: plant writes it into the empty asset folder, then use asks for it through the
// engine. The error is compared as a whole, so changing a message means changing it here too.
struct BrokenAsset {
    const char* name;
    std::function<void(const TempFolder&)> plant;
    std::function<bool(RecordingRenderer&)> use;  // true when the use came out as it should
    const char* error;                            // the one error line
};
void PrintTo(const BrokenAsset& c, std::ostream* os) {
    *os << c.name;
}

// Several cases plant different files under the same template path, such as UI/Box and UI/Deep.
// The template cache is therefore emptied before and after each one, so that no case is answered
// from another's file.
class BrokenAssetTest : public EngineFixture, public ::testing::WithParamInterface<BrokenAsset> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::SetRoot(assets.path);
        Templates::ClearCache();
    }
    void TearDown() override {
        Templates::ClearCache();
        EngineFixture::TearDown();
    }
    TempFolder assets;
};

TEST_P(BrokenAssetTest, GivesOneErrorLine) {
    GetParam().plant(assets);
    RecordingRenderer renderer;
    EXPECT_TRUE(GetParam().use(renderer));
    // Exactly one line: a fault reported twice, or once per row or level, fails just as silence
    // does.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(errors[0], GetParam().error);
}

// Wraps an empty node in depth named ones: Nested(1) is {"name": "n", "children": [{}]}. Each wrap
// adds two JSON levels, an object and an array. Nested(101) thus stays near 203 levels, under the
// reader's limit of 256, and reaches the node depth check, while Nested(10000) is stopped by the
// reader.
std::string Nested(int depth) {
    std::string j;
    for (int i = 0; i < depth; ++i) j += R"({"name": "n", "children": [)";
    j += "{}";
    for (int i = 0; i < depth; ++i) j += "]}";
    return j;
}

// Builds a JSON array holding the same text count times: Rows(2, "aa") is ["aa","aa"], and a count
// of 0 gives []. The row goes in unescaped, so it must hold no quote or backslash.
std::string Rows(int count, const std::string& row) {
    std::string j = "[";
    for (int i = 0; i < count; ++i) j += (i ? ",\"" : "\"") + row + "\"";
    return j + "]";
}

bool NoTemplate(const char* path) {
    return Templates::Instantiate(path, nullptr) == nullptr;
}

// The path begins with one name and the loop adds 99, so the error is expected to name the
// hundredth nested node.
std::string DeepError() {
    std::string path = "n";
    for (int i = 1; i < 100; ++i) path += "/n";
    return "template UI/Deep: '" + path + "' nests nodes more than 100 deep";
}
// BrokenAsset keeps its error as a bare pointer, so this text must live as long as the tests; the
// c_str() of a temporary would dangle by the time a case runs.
const std::string kDeepError = DeepError();
// One row of 17000 dots, and below it 17000 rows of one dot, so that each side is tried against
// the limit alone. The atlases using them have no palette and still expect only the size error, so
// a dot must not count as a missing colour.
const std::string kHuge = Rows(1, std::string(17000, '.'));
const std::string kTall = Rows(17000, ".");

// Most atlas cases plant a good sprite "ok" beside the bad part and look that one up, which shows
// that a fault costs only the part it is in.
INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenAssetTest,
    ::testing::Values(
        BrokenAsset{"template_is_a_folder",
                    [](const TempFolder& a) { std::filesystem::create_directories(a.path / "UI/Box.json"); },
                    [](RecordingRenderer&) { return NoTemplate("UI/Box"); },
                    "template UI/Box: not valid JSON: UI/Box.json can't be read (not a regular file)"},
        BrokenAsset{"template_is_a_fifo",
                    [](const TempFolder& a) {
                        // mkfifo doesn't create parent folders. With no writer, a plain blocking
                        // open of the pipe would wait forever, so the file's kind has to be found
                        // out before it is opened for reading.
                        std::filesystem::create_directories(a.path / "UI");
                        ::mkfifo((a.path / "UI/Box.json").c_str(), 0600);
                    },
                    [](RecordingRenderer&) { return NoTemplate("UI/Box"); },
                    "template UI/Box: not valid JSON: UI/Box.json can't be read (not a regular file)"},
        BrokenAsset{"table_too_large",
                    [](const TempFolder& a) {
                        // The file is stretched to one byte past the limit without the test having
                        // to write its contents out.
                        a.Write("Configs/big.csv", "id\r\n");
                        std::filesystem::resize_file(a.path / "Configs/big.csv",
                                                     Resources::kMaxPackedBytes + 1);
                    },
                    [](RecordingRenderer&) { return !Resources::ReadPacked("Configs/big.csv"); },
                    "Configs/big.csv can't be read (not a file, or larger than 64 MB)"},
        BrokenAsset{"template_nested_101_deep",
                    [](const TempFolder& a) { a.Write("UI/Deep.json", Nested(101)); },
                    [](RecordingRenderer&) { return NoTemplate("UI/Deep"); }, kDeepError.c_str()},
        // Far deeper than any tree may be: refused while it is read, before its levels cost memory.
        BrokenAsset{"template_nested_10000_deep",
                    [](const TempFolder& a) { a.Write("UI/Deep.json", Nested(10000)); },
                    [](RecordingRenderer&) { return NoTemplate("UI/Deep"); },
                    "template UI/Deep: not valid JSON: nested deeper than 256 levels"},
        BrokenAsset{"atlas_is_an_array",
                    [](const TempFolder& a) { a.Write("SpriteAtlas/Bad.json", "[1, 2, 3]"); },
                    [](RecordingRenderer& r) { return SpriteAtlas::Find(r, "Bad/x") == nullptr; },
                    "sprite atlas SpriteAtlas/Bad is not a JSON object"},
        BrokenAsset{"atlas_rows_are_not_texts",
                    [](const TempFolder& a) {
                        a.Write("SpriteAtlas/Bad.json", R"({"palette": {"a": "#ff0000"},
                            "pixels": {"ok": ["aa"], "x": [1, 2]}})");
                    },
                    [](RecordingRenderer& r) { return SpriteAtlas::Find(r, "Bad/ok") != nullptr; },
                    "sprite Bad/x: the pixel rows are not all texts"},
        BrokenAsset{"atlas_members_of_the_wrong_kind",
                    [](const TempFolder& a) {
                        // The palette is an array here, yet "ok" still loads because its dots need
                        // no colour from it.
                        a.Write("SpriteAtlas/Bad.json",
                                R"({"palette": ["#ff0000"], "pixels": {"ok": [".."]}})");
                    },
                    [](RecordingRenderer& r) { return SpriteAtlas::Find(r, "Bad/ok") != nullptr; },
                    "sprite atlas SpriteAtlas/Bad: \"palette\" is not an object"},
        BrokenAsset{"sprite_17000_wide",
                    [](const TempFolder& a) {
                        a.Write("SpriteAtlas/Big.json", R"({"pixels": {"ok": ["."], "x": )" + kHuge + "}}");
                    },
                    [](RecordingRenderer& r) { return SpriteAtlas::Find(r, "Big/ok") != nullptr; },
                    "sprite Big/x is 17000x1 pixels: the largest picture is 16384x16384"},
        BrokenAsset{"sprite_17000_tall",
                    [](const TempFolder& a) {
                        a.Write("SpriteAtlas/Big.json", R"({"pixels": {"ok": ["."], "x": )" + kTall + "}}");
                    },
                    [](RecordingRenderer& r) { return SpriteAtlas::Find(r, "Big/ok") != nullptr; },
                    "sprite Big/x is 1x17000 pixels: the largest picture is 16384x16384"},
        BrokenAsset{"palette_fault_once_per_sprite",
                    [](const TempFolder& a) {
                        // Each row has z twice and q once, 150 faulty pixels over 50 rows. They
                        // make one line that names each missing colour once, in the order met, and
                        // the sprite is still found.
                        a.Write("SpriteAtlas/Pal.json", R"({"palette": {"a": "#ff0000"}, "pixels": {"x": )" +
                                                            Rows(50, "azazq") + "}}");
                    },
                    [](RecordingRenderer& r) { return SpriteAtlas::Find(r, "Pal/x") != nullptr; },
                    "sprite Pal/x uses colours 'zq' that the palette lacks"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tree at the depth limit still builds.
TEST_F(BrokenAssetTest, ATreeOneHundredDeepBuilds) {
    // The counterpart of the 101-deep case: together they pin the limit at exactly 100 named
    // nodes.
    assets.Write("UI/Deep.json", Nested(100));
    EXPECT_NE(Templates::Instantiate("UI/Deep", nullptr), nullptr);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

}  // namespace
