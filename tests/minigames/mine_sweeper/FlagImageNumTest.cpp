/*
 * Checks how a signed count becomes a fixed row of digit pictures, first as the bare list of names
 * and then as the sprites set on a node's child images.
 */
#include "minigames/mine_sweeper/FlagImageNum.h"

#include <climits>

#include "platform/ui/Image.h"
#include "tests/support/EngineFixture.h"

using MiniGame::MineSweeper::FlagImageNum;

namespace {

struct DigitCase {
    int number;
    // How many pictures there are to fill; the expected list has exactly this many names, leftmost
    // first.
    size_t positions;
    std::vector<std::string> names;
};

class FlagImageNumNames : public ::testing::TestWithParam<DigitCase> {};

TEST_P(FlagImageNumNames, ZeroPaddedWithAMinusInFront) {
    const DigitCase& c = GetParam();
    EXPECT_EQ(FlagImageNum::DigitNames(c.number, c.positions), c.names) << c.number;
}

// A minus uses up one place, so -123 in three places keeps only 2 and 3, and -7 in one place shows
// the sign alone. INT_MIN, -2147483648 with 32-bit int, has no positive int counterpart, so
// negating it as an int would overflow; its last digits are 4 and 8.
INSTANTIATE_TEST_SUITE_P(
    Counts, FlagImageNumNames,
    ::testing::Values(DigitCase{6, 3, {"0", "0", "6"}}, DigitCase{0, 3, {"0", "0", "0"}},
                      DigitCase{16, 3, {"0", "1", "6"}}, DigitCase{305, 3, {"3", "0", "5"}},
                      DigitCase{-1, 3, {"-", "0", "1"}}, DigitCase{-12, 3, {"-", "1", "2"}},
                      // Places beyond the pictures are not shown.
                      DigitCase{1234, 3, {"2", "3", "4"}}, DigitCase{-123, 3, {"-", "2", "3"}},
                      DigitCase{INT_MIN, 3, {"-", "4", "8"}}, DigitCase{-7, 1, {"-"}}, DigitCase{7, 0, {}}));

class FlagImageNumTest : public EngineFixture {};

TEST_F(FlagImageNumTest, EachChildPictureShowsItsDigit) {
    platform::Node* node = Instantiate("flags", R"({
        "components": [{"type": "MineSweeper.FlagImageNum", "atlas": "Digits"}],
        "children": [{"name": "a", "components": [{"type": "Image", "sprite": "Digits/0"}]},
                     {"name": "b", "components": [{"type": "Image", "sprite": "Digits/0"}]},
                     {"name": "c", "components": [{"type": "Image", "sprite": "Digits/0"}]}]})");
    auto* flags = node->GetComponent<FlagImageNum>();
    auto sprites = [&] {
        std::vector<std::string> out;
        for (auto* image : flags->numbers) out.push_back(image->sprite);
        return out;
    };
    flags->SetNumber(-12);
    EXPECT_EQ(flags->number, -12);
    EXPECT_EQ(sprites(), (std::vector<std::string>{"Digits/-", "Digits/1", "Digits/2"}));
    // Going from -12 to 6 on the same node shows that the old minus and digits are overwritten
    // with zeros.
    flags->SetNumber(6);
    EXPECT_EQ(sprites(), (std::vector<std::string>{"Digits/0", "Digits/0", "Digits/6"}));
}

}  // namespace
