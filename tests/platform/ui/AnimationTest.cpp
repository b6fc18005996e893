/*
 * Plays animation clips on a small panel and checks the values they leave on its nodes as frames
 * pass. The fixture builds the panel from a JSON template, and the tests then start clips by
 * trigger or by name, advance time with Frames and read alpha, scale, position and active state.
 * The last test loads faulty clips, which must make the whole template fail.
 */
#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

// A panel with a "Show" clip (fade in over 0.5 s while growing, a badge switched on at 0.25 s) and an
// "Out" trigger that plays the "Hide" clip.
constexpr const char* kPanel = R"({"components": [{"type": "Canvas"}, {"type": "Animation",
    "triggers": {"Out": "Hide"},
    "clips": {
      "Show": {"tracks": [
        {"target": "panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
        {"target": "panel", "property": "scale", "keys": [[0, 0.5], [0.5, 1]]},
        {"target": "panel", "property": "position", "keys": [[0, 0, 40], [0.5, 0, 0]], "curve": "ease"},
        {"target": "panel/badge", "property": "active", "keys": [[0, 0], [0.25, 1]]}]},
      "Hide": {"duration": 0.2, "tracks": [{"target": "panel", "property": "alpha", "keys": [[0, 1], [0.2, 0]]}]},
      "Blink": {"loop": true, "tracks": [{"target": "panel/badge", "property": "active", "keys": [[0, 1], [0.1, 0], [0.2, 1]]}]}
    }}],
    "children": [{"name": "panel", "rect": {"size": [100, 100]},
                  "children": [{"name": "badge", "active": false, "rect": {"size": [10, 10]}}]}]})";

class AnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = Instantiate("Panel", kPanel);
        // A fatal failure here keeps the test body from running, where the null root would be
        // dereferenced.
        ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
        anim = root->GetComponent<platform::Animation>();
        panel = root->Find("panel");
        Frames();
    }
    // The template gives the panel no CanvasGroup, so this relies on one having been added by the
    // time it is called.
    float Alpha() { return panel->GetComponent<platform::CanvasGroup>()->alpha; }
    platform::Node* root = nullptr;
    platform::Node* panel = nullptr;
    platform::Animation* anim = nullptr;
};

TEST_F(AnimationTest, TriggerPlaysItsClipToTheEnd) {
    // "Show" is not listed under "triggers", so the trigger falls back to the clip of that name;
    // "Out" below is mapped to "Hide".
    anim->SetTrigger("Show");
    // The first keys apply at once.
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(panel->LocalScale().x, 0.5f);
    EXPECT_EQ(panel->Layout()->anchoredPosition.y, 40);
    Frames(12);  // 0.2 s
    // Twelve frames are 0.2 s of a 0.5 s fade, so alpha is 0.2 / 0.5 = 0.4. The tolerance is a
    // little over half a frame's change.
    EXPECT_NEAR(Alpha(), 0.4f, 0.02f);
    // The active track switches at its key and does not blend: at 0.2 s the badge is still off,
    // though 0.25 s is near.
    EXPECT_FALSE(root->Find("panel/badge")->ActiveSelf());
    Frames(6);  // 0.3 s
    EXPECT_TRUE(root->Find("panel/badge")->ActiveSelf());
    // Makes 38 frames in all, about 0.63 s, which is past the clip's last key at 0.5 s.
    Frames(20);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(panel->LocalScale().y, 1);
    EXPECT_EQ(panel->Layout()->anchoredPosition.y, 0);
    anim->SetTrigger("Out");
    EXPECT_EQ(anim->CurrentClip(), "Hide");
    // Fifteen frames are 0.25 s, longer than the 0.2 s of "Hide".
    Frames(15);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(AnimationTest, LoopingClipKeepsPlaying) {
    anim->Play("Blink");
    Frames(3);
    EXPECT_TRUE(root->Find("panel/badge")->ActiveSelf());
    Frames(4);  // past 0.1 s
    EXPECT_FALSE(root->Find("panel/badge")->ActiveSelf());
    // About 1.1 s in all. One round lasts 0.2 s, up to the last key, so a clip that did not loop
    // would have stopped long before.
    Frames(60);
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimationTest, UnknownTriggerIsLoggedAndChangesNothing) {
    anim->SetTrigger("Spin");
    EXPECT_FALSE(anim->IsPlaying());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Spin"), std::string::npos);
}

TEST_F(AnimationTest, BadClipsRejectTheTemplate) {
    // In turn: a target that doesn't exist, an unknown property, a key with two values where alpha
    // takes one, and a track without keys.
    for (const char* clip : {R"({"tracks": [{"target": "nowhere", "property": "alpha", "keys": [[0, 1]]}]})",
                             R"({"tracks": [{"target": "", "property": "colour", "keys": [[0, 1]]}]})",
                             R"({"tracks": [{"target": "", "property": "alpha", "keys": [[0, 1, 2]]}]})",
                             R"({"tracks": [{"target": "", "property": "alpha", "keys": []}]})"}) {
        errors.clear();
        std::string json =
            std::string(R"({"components": [{"type": "Animation", "clips": {"A": )") + clip + "}}]}";
        EXPECT_EQ(Instantiate("Bad", json), nullptr) << clip;
        // Each bad clip is reported once, not again by every step that gives up because of it.
        EXPECT_EQ(errors.size(), 1u) << clip;
    }
}

}  // namespace
