/*
 * Builds three toggles from JSON and checks which are on and what they report, with and without a
 * group that keeps one on. Make only creates the tree, so each test runs Frames() before it looks
 * at the states. Taps or calls from code then change a toggle, and two records are compared: the
 * on states as a string of digits, and the ordered list of reports kept by the probe on the root.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

// Records every state the toggles bound to it report.
class ToggleProbe : public platform::Component {
public:
    void OnA(bool on) { calls.push_back(on ? "A on" : "A off"); }
    void OnB(bool on) { calls.push_back(on ? "B on" : "B off"); }
    void OnC(bool on) { calls.push_back(on ? "C on" : "C off"); }
    std::vector<std::string> calls;
};
REGISTER_COMPONENT(ToggleProbe, ToggleProbe) {
    // Make uses a toggle's node name as its handler name too, so these strings must match the
    // names it passes.
    type.Handler("OnA", &ToggleProbe::OnA);
    type.Handler("OnB", &ToggleProbe::OnB);
    type.Handler("OnC", &ToggleProbe::OnC);
}

class ToggleGroupTest : public EngineFixture {
protected:
    // Three toggles in a group, side by side at x 0, 100, 200 (each 100 x 40); `on` says which start on.
    platform::Node* Make(const std::string& on, bool allowSwitchOff = false, bool grouped = true) {
        auto toggle = [&](const char* name, int x) {
            // The third character of "OnA" is the letter looked for in `on`, so "BC" starts the
            // second and third toggles on.
            bool isOn = on.find(name[2]) != std::string::npos;
            // An ungrouped toggle leaves out the "group" field altogether. The optional text
            // carries its own comma, so the JSON is valid either way.
            return fmt::format(
                R"({{"name": "{0}", "rect": {{"preset": "top-left", "pos": [{1}, 0], "size": [100, 40]}},
                    "components": [{{"type": "Toggle", "isOn": {2}, {3} "onValueChanged": "ToggleProbe.{0}"}}]}})",
                name, x, isOn ? "true" : "false", grouped ? R"("group": "",)" : "");
        };
        std::string json = fmt::format(
            R"({{"components": [{{"type": "Canvas", "scaleWithScreen": false}}, {{"type": "ToggleProbe"}},
                {{"type": "ToggleGroup", "allowSwitchOff": {0}}}],
                "children": [{1}, {2}, {3}]}})",
            allowSwitchOff ? "true" : "false", toggle("OnA", 0), toggle("OnB", 100), toggle("OnC", 200));
        platform::Node* root = Instantiate("Toggles", json);
        EXPECT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
        return root;
    }
    platform::Toggle* T(platform::Node* root, const char* name) {
        return root->Find(name)->GetComponent<platform::Toggle>();
    }
    // One digit per toggle in the order A, B, C: "010" means only B is on.
    std::string States(platform::Node* root) {
        std::string s;
        for (const char* n : {"OnA", "OnB", "OnC"}) s += T(root, n)->IsOn() ? '1' : '0';
        return s;
    }
    // Returns a reference, so that clear() empties the probe's own list and not a copy.
    std::vector<std::string>& Calls(platform::Node* root) { return root->GetComponent<ToggleProbe>()->calls; }
};

TEST_F(ToggleGroupTest, StartsWithExactlyOneOn) {
    struct Case {
        const char* designed;
        const char* want;
    };
    // With none designed on, the first toggle is turned on; with several, the first of them wins,
    // so "BC" gives "010".
    for (Case c : {Case{"", "100"}, Case{"B", "010"}, Case{"BC", "010"}, Case{"ABC", "100"}}) {
        platform::Node* root = Make(c.designed);
        Frames();
        EXPECT_EQ(States(root), c.want) << "designed on: '" << c.designed << "'";
        // The tree is removed before the next case, so that each one starts with a single set of
        // toggles.
        root->Destroy();
        Frames();
    }
}

TEST_F(ToggleGroupTest, SwitchingTurnsTheOthersOffAndReportsBoth) {
    platform::Node* root = Make("A");
    Frames();
    // Drops anything reported during start-up, so that the next comparison sees the tap alone.
    Calls(root).clear();
    Tap({150, 20});
    EXPECT_EQ(States(root), "010");
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(Calls(root), (std::vector<std::string>{"A off", "B on"}));
    // The one that is on stays on when pressed again, and reports nothing.
    Calls(root).clear();
    Tap({150, 20});
    EXPECT_EQ(States(root), "010");
    EXPECT_TRUE(Calls(root).empty());
    // From code, the same rules; without notification nothing is reported.
    T(root, "OnC")->SetIsOnWithoutNotify(true);
    // B went off as well, and its change is just as silent as C's.
    EXPECT_EQ(States(root), "001");
    EXPECT_TRUE(Calls(root).empty());
    EXPECT_EQ(root->GetComponent<platform::ToggleGroup>()->ActiveToggle(), T(root, "OnC"));
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsTheLastOneGo) {
    platform::Node* root = Make("", true);
    Frames();
    EXPECT_EQ(States(root), "000");
    Tap({50, 20});
    Tap({50, 20});
    EXPECT_EQ(States(root), "000");
    // The list was not cleared after start-up, so an exact match also shows that starting reported
    // nothing.
    EXPECT_EQ(Calls(root), (std::vector<std::string>{"A on", "A off"}));
}

TEST_F(ToggleGroupTest, UngroupedTogglesFlipOnTheirOwn) {
    platform::Node* root = Make("A", false, false);
    Frames();
    Tap({150, 20});
    Tap({50, 20});
    // From "100" the first tap gives "110", since A is left alone, and the second gives "010".
    EXPECT_EQ(States(root), "010");
    EXPECT_EQ(Calls(root), (std::vector<std::string>{"B on", "A off"}));
}

TEST_F(ToggleGroupTest, DisabledToggleKeepsItsState) {
    platform::Node* root = Make("A");
    Frames();
    T(root, "OnB")->SetInteractable(false);
    Tap({150, 20});
    EXPECT_EQ(States(root), "100");
}

TEST_F(ToggleGroupTest, DestroyedToggleLeavesTheGroup) {
    platform::Node* root = Make("A");
    Frames();
    auto* group = root->GetComponent<platform::ToggleGroup>();
    root->Find("OnA")->Destroy();
    Frames();
    // The group must drop the destroyed toggle from its list, even though it was the one that was
    // on.
    EXPECT_EQ(group->Toggles().size(), 2u);
    Tap({150, 20});
    // Which toggle is on between the removal and this tap is not checked; B must be the active one
    // after it either way.
    EXPECT_EQ(group->ActiveToggle(), T(root, "OnB"));
}

}  // namespace
