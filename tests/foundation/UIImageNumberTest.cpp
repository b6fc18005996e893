/*
 * Checks how the number widget spreads a value over its digit images and how it counts towards a
 * new value over time. Make builds a widget with a chosen number of images, and Shown reads back
 * the visible sprites and their positions. The table-driven test sets values at once with
 * SetNumberRapid, while the later ones start a timed count with SetNumber and advance it frame by
 * frame.
 */
#include "foundation/UIImageNumber.h"

#include "platform/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

class UIImageNumberTest : public EngineFixture {
protected:
    // A widget with `images` digit images, each at vertical position 5.
    UIImageNumber* Make(int images, const char* align, int interval = 20) {
        nlohmann::json t = {{"components",
                             {{{"type", "UIImageNumber"},
                               {"atlas", "Digits"},
                               {"NumberInterval", interval},
                               {"Align", align}}}}};
        for (int i = 0; i < images; ++i) {
            std::string name = "d";
            name += std::to_string(i);
            // Indexing the missing "children" key creates a null value, and the first push_back
            // turns that into an array; with no images the key stays absent.
            t["children"].push_back({{"name", name},
                                     {"pos", {0, 5}},
                                     {"rect", {{"preset", "center"}, {"size", {20, 30}}}},
                                     {"components", {{{"type", "Image"}}}}});
        }
        platform::Node* node = Instantiate("Number", t.dump());
        return node ? node->GetComponent<UIImageNumber>() : nullptr;
    }
    // What the widget shows: the sprite name and position of each visible image, in order.
    static std::vector<std::pair<std::string, float>> Shown(const UIImageNumber& w) {
        std::vector<std::pair<std::string, float>> out;
        for (platform::Image* image : w.numbers) {
            if (!image->GetNode()->ActiveSelf()) continue;
            // The widget may move images sideways but must leave the vertical position from the
            // template alone.
            EXPECT_EQ(image->GetNode()->LocalPosition().y, 5);
            // Cuts the atlas prefix, so "Digits/7" becomes "7". Without a slash, find returns
            // npos, adding 1 wraps to 0, and the whole name is kept.
            out.emplace_back(image->sprite.substr(image->sprite.find('/') + 1),
                             image->GetNode()->LocalPosition().x);
        }
        return out;
    }
    // Turns seconds into frames at 60 per second; adding 0.5 rounds to the nearest frame instead
    // of cutting a product such as 593.999 short.
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
};

struct ShowCase {
    const char* name;
    int images;
    const char* align;
    int value;
    std::vector<std::pair<std::string, float>> shown;
};

class UIImageNumberShowTest : public UIImageNumberTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(UIImageNumberShowTest, PlacesOneImagePerCharacter) {
    const ShowCase& c = GetParam();
    UIImageNumber* w = Make(c.images, c.align);
    ASSERT_NE(w, nullptr);
    w->SetNumberRapid(c.value == 99 ? 98 : 99);  // something else first, so that every value is a change
    w->SetNumberRapid(c.value);
    // The full value is kept even when there are too few images to show it.
    EXPECT_EQ(w->number, c.value);
    EXPECT_EQ(Shown(*w), c.shown);
}

// With an interval of 20, two digits sit at -10 and 10 when centred, at 10 and 30 when
// left-aligned, and at -30 and -10 when right-aligned. When images run short, 12345 on two shows
// its hundreds and tens, 3 and 4. INT32_MIN on three shows the sign and then the 6 and 4 of
// 2147483648, a magnitude that does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Values, UIImageNumberShowTest,
    ::testing::Values(ShowCase{"CenterOneDigit", 3, "Center", 7, {{"7", 0}}},
                      ShowCase{"CenterTwoDigits", 3, "Center", 42, {{"4", -10}, {"2", 10}}},
                      ShowCase{"CenterThreeDigits", 3, "Center", 305, {{"3", -20}, {"0", 0}, {"5", 20}}},
                      ShowCase{"RightTwoDigits", 3, "Right", 42, {{"4", -30}, {"2", -10}}},
                      ShowCase{"LeftTwoDigits", 3, "Left", 42, {{"4", 10}, {"2", 30}}},
                      ShowCase{"NegativeSingle", 3, "Center", -5, {{"-", -10}, {"5", 10}}},
                      ShowCase{"ZeroSitsAtOriginWhateverTheAlignment", 3, "Right", 0, {{"0", 0}}},
                      ShowCase{"TooFewImagesShowMiddlePlaces", 2, "Left", 12345, {{"3", 10}, {"4", 30}}},
                      ShowCase{"SmallestInt", 3, "Left", INT32_MIN, {{"-", 10}, {"6", 30}, {"4", 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIImageNumberTest, CountsUpToTheTargetAndStops) {
    UIImageNumber* w = Make(3, "Center");
    Frames();
    w->SetNumber(100, 1);
    // A start time of 0 stands for "not counting", so a running count must have one above 0.
    EXPECT_GT(w->curMotionStartTime, 0);
    Frames(30);
    int midway = w->number;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    float lastChange = w->lastChangeTime;
    // Asking again for the same target must neither restart the count nor touch its last change
    // time.
    w->SetNumber(100, 1);  // already counting towards it
    EXPECT_EQ(w->lastChangeTime, lastChange);
    EXPECT_EQ(w->number, midway);
    Seconds(10);
    EXPECT_EQ(w->number, 100);
    EXPECT_EQ(w->curMotionStartTime, 0);
    EXPECT_EQ(Shown(*w), (std::vector<std::pair<std::string, float>>{{"1", -20}, {"0", 0}, {"0", 20}}));
}

TEST_F(UIImageNumberTest, ZeroDurationShowsAtOnceAndKeepsTheTarget) {
    UIImageNumber* w = Make(3, "Center");
    w->SetNumber(50, 0);
    EXPECT_EQ(w->number, 50);
    // An immediate change bypasses the counting target, which stays at -1 instead of becoming 50.
    EXPECT_EQ(w->targetNumber, -1);
    EXPECT_EQ(w->curMotionStartTime, 0);
}

TEST_F(UIImageNumberTest, CountTowardsZeroMovesOnItsFirstTick) {
    UIImageNumber* w = Make(3, "Center");
    w->SetNumberRapid(5);
    Frames();
    w->SetNumber(0, 10);
    Frames();
    // One frame is 1/600 of the ten seconds, so the exact value would be about 4.99; the widget
    // must already show 4 and not round back to 5.
    EXPECT_EQ(w->number, 4);
}

TEST_F(UIImageNumberTest, ADurationShorterThanAFrameStillLandsOnTheTarget) {
    UIImageNumber* w = Make(3, "Center");
    Frames();
    // A frame lasts about 0.017 s, so the first tick already lies past the end of the count and
    // must stop at 100 instead of running beyond it.
    w->SetNumber(100, 0.001f);
    Frames(3);
    EXPECT_EQ(w->number, 100);
    EXPECT_EQ(w->curMotionStartTime, 0);
}

}  // namespace
