/*
 * Instantiates templates from JSON text and checks the resulting nodes, references, button presses
 * and copies, then runs a table of faulty templates that must each leave the scene unchanged and
 * log one line. A small panel component stands at the root of the shared template: its references
 * point down to child nodes, and the buttons below call its handlers, which record what they
 * received. Tests that tap first run a layout pass, because the tap point is taken from a node's
 * screen rectangle. Expected failures are judged by a null result together with the fixture's
 * error list.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/EngineFixture.h"

using platform::Node;

namespace {

// A screen-like component with references and handlers, as game screens have.
class Panel : public platform::Component {
public:
    Node* closeBtn = nullptr;
    platform::Label* title = nullptr;
    // The value -1 is no choice made by the template, so a 2 found later must have come from the
    // button's argument.
    int opened = 0, chosen = -1;
    std::string said;
    // Only the two references come from the template; the remaining members are results recorded
    // by the handlers.
    void Read(platform::TemplateReader& r) override {
        r.Ref("closeBtn", closeBtn);
        r.Ref("title", title);
    }
    void OnOpen() { ++opened; }
    // The parameter is filled from "arg" in the template's onClick object, which is 2 for the
    // button OnChoose2.
    void OnChoose(int n) { chosen = n; }
    void OnSay(const std::string& s) { said = s; }
};
// Templates and handler names use TestPanel, not the class name Panel. The three handlers cover
// the signatures with no argument, a whole number and a text.
REGISTER_COMPONENT(TestPanel, Panel) {
    type.Handler("OnOpen", &Panel::OnOpen)
        .Handler("OnChoose", &Panel::OnChoose)
        .Handler("OnSay", &Panel::OnSay);
}

// The references on the root name nodes that appear further down, so they can be resolved only
// once the children exist. The two buttons are 50 wide and start at 0 and 60, which leaves a gap
// of 10, so a tap at the centre of one can't land on the other.
constexpr const char* kPanel = R"({
  "rect": {"preset": "center", "size": [200, 100]},
  "components": [{"type": "TestPanel", "closeBtn": "Body/OnOpen", "title": "Title"}],
  "children": [
    {"name": "Title", "rect": {"preset": "top-stretch", "size": [0, 20]},
     "components": [{"type": "Label", "text": "Hello"}]},
    {"name": "Body", "rect": {"preset": "stretch", "offsets": [0, 20, 0, 0]}, "children": [
      {"name": "OnOpen", "rect": {"preset": "top-left", "size": [50, 20]},
       "components": [{"type": "Button", "onClick": "TestPanel.OnOpen"}]},
      {"name": "OnChoose2", "rect": {"preset": "top-left", "pos": [60, 0], "size": [50, 20]},
       "components": [{"type": "Button", "onClick": {"call": "TestPanel.OnChoose", "arg": 2}}]}
    ]}
  ]
})";

class TemplateTest : public EngineFixture {};

TEST_F(TemplateTest, ReferencesResolveByPathAndButtonsCallTheirHandlers) {
    Node* root = Instantiate("UI/Panel", kPanel);
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(root->Name(), "Panel") << "an instance is named after its template";
    auto* panel = root->GetComponent<Panel>();
    EXPECT_EQ(panel->closeBtn, root->Find("Body/OnOpen"));
    EXPECT_EQ(panel->title->Text(), "Hello");

    // Screen rectangles are stale until layout has run. Centring gives (1280 - 200) / 2 = 540 and
    // (720 - 100) / 2 = 310 for the panel's corner.
    engine->Layout();
    // The panel is centred on the 1280x720 screen; its button sits at the body's top-left.
    EXPECT_EQ(root->ScreenRect(), (platform::Rect{540, 310, 200, 100}));
    Tap(root->Find("Body/OnOpen")->ScreenRect().Center());
    Tap(root->Find("Body/OnChoose2")->ScreenRect().Center());
    // Exactly 1 also shows that the tap on the second button did not reach this handler.
    EXPECT_EQ(panel->opened, 1);
    EXPECT_EQ(panel->chosen, 2);
}

TEST_F(TemplateTest, ADisabledOrCoveredButtonIgnoresPresses) {
    Node* root = Instantiate("UI/Panel", kPanel);
    auto* panel = root->GetComponent<Panel>();
    Node* open = root->Find("Body/OnOpen");
    open->GetComponent<platform::Button>()->SetInteractable(false);
    engine->Layout();
    Tap(open->ScreenRect().Center());
    EXPECT_EQ(panel->opened, 0);

    // Enabled again so that the cover alone can explain why the next press is ignored.
    open->GetComponent<platform::Button>()->SetInteractable(true);
    // The cover has an Image and no Button: a plain picture is enough to take a press from what
    // lies beneath it.
    Node* cover =
        Instantiate("Cover", R"({"rect": {"preset": "stretch"}, "components": [{"type": "Image"}]})");
    ASSERT_NE(cover, nullptr);
    // The cover was added after the last layout and needs a rectangle of its own before it can be
    // hit.
    engine->Layout();
    Tap(open->ScreenRect().Center());
    EXPECT_EQ(panel->opened, 0) << "a later sibling above the button takes the press";
}

TEST_F(TemplateTest, CopyRebuildsTheSubtreeWithLiveStateAndInnerReferences) {
    Node* root = Instantiate("UI/Panel", kPanel);
    Node* body = root->FindChild("Body");
    // The scale is changed on the live node and is absent from the template, so finding it on the
    // copy shows that the copy is made from current state.
    body->SetLocalScale({2, 2, 1});
    // Body is copied without the panel, which sits on the root above it. The button's target is
    // thus outside the copied subtree and has to stay the original panel.
    Node* copy = platform::Templates::Copy(*body, root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Body");
    EXPECT_EQ(copy->LocalScale(), (platform::Vec3{2, 2, 1}));
    EXPECT_EQ(copy->ChildCount(), 2u);
    // The copied button still calls the panel above it.
    engine->Layout();
    // The copy has the same layout and scale as the original Body and follows it under the same
    // parent, so its button lies on top. Both buttons call the same panel, and a count of 1 means
    // that the press was handled once.
    Tap(copy->FindChild("OnOpen")->ScreenRect().Center());
    EXPECT_EQ(root->GetComponent<Panel>()->opened, 1);
}

struct BadTemplate {
    // Serves as the test's name and as the template's name under "UI/". The root node is named
    // after it too, which is why several faults below quote it.
    const char* name;
    const char* json;
    // A part of the expected error line, so a row may leave out the rest of the wording.
    const char* fault;
};

class BadTemplateTest : public EngineFixture, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplateTest, OneErrorLineNamesTheFileAndFaultAndNothingIsMade) {
    const BadTemplate& c = GetParam();
    // Counted before the load, so that a half-built instance left under the root would show up as
    // a difference.
    size_t before = Root().ChildCount();
    EXPECT_EQ(Instantiate(std::string("UI/") + c.name, c.json), nullptr);
    EXPECT_EQ(Root().ChildCount(), before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("template UI/") + c.name), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
}

// Each row holds one fault, since loading is expected to log a single line. BadHandler and
// NoTarget differ in what is missing: the first names a handler that was never registered, the
// second a registered one with no TestPanel in the template to receive the call. HugeCount uses
// 2^32 + 1, which would pass as 1 if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadTemplateTest,
    ::testing::Values(
        BadTemplate{"Unknown", R"({"components": [{"type": "NoSuchWidget"}]})",
                    "unknown component 'NoSuchWidget'"},
        BadTemplate{"BrokenRef", R"({"components": [{"type": "TestPanel", "title": "Missing/Label"}]})",
                    "names missing node 'Missing/Label'"},
        BadTemplate{"WrongRef", R"({"components": [{"type": "TestPanel", "title": ""}]})",
                    "without the wanted"},
        BadTemplate{
            "BadHandler",
            R"({"components": [{"type": "TestPanel"}, {"type": "Button", "onClick": "TestPanel.Nope"}]})",
            "unknown handler 'TestPanel.Nope'"},
        BadTemplate{"NoTarget", R"({"components": [{"type": "Button", "onClick": "TestPanel.OnOpen"}]})",
                    "finds no TestPanel"},
        BadTemplate{"BadField", R"({"components": [{"type": "Label", "size": "big"}]})",
                    "'size' is not a number"},
        BadTemplate{"BadPreset", R"({"rect": {"preset": "sideways"}})", "unknown layout preset"},
        // Values of the wrong JSON type anywhere: one error line, never a thrown type error.
        BadTemplate{"NumberName", R"({"children": [{"name": 5}]})", "the name of a child of 'NumberName'"},
        BadTemplate{"NumberActive", R"({"active": 1})", "'active' of 'NumberActive' is not true or false"},
        BadTemplate{"TextRect", R"({"rect": "stretch"})", "'rect' of 'TextRect' is not an object"},
        BadTemplate{"TextPos", R"({"rect": {"pos": ["0", 0]}})", "'pos' of 'TextPos' is not a pair"},
        BadTemplate{"ObjectChildren", R"({"children": {"a": {}}})", "'children' of 'ObjectChildren'"},
        BadTemplate{"NumberInclude", R"({"include": 3})", "'include' of 'NumberInclude' is not a path"},
        BadTemplate{"NumberType", R"({"components": [{"type": 3}]})", "has no type"},
        BadTemplate{"TextRef", R"({"components": [{"type": "TestPanel", "title": 3}]})",
                    "field 'title' is not a path"},
        BadTemplate{"NumberHandler", R"({"components": [{"type": "Button", "onClick": 3}]})",
                    "field 'onClick' is not a handler"},
        BadTemplate{"TextList", R"({"components": [{"type": "LineChart", "palette": "#ff0000"}]})",
                    "field 'palette' is not a list of colours"},
        BadTemplate{"ListOfTexts", R"({"components": [{"type": "LineChart", "data": [[1, "2"]]}]})",
                    "field 'data' is not a list of lists of numbers"},
        BadTemplate{"TextTiles", R"({"components": [{"type": "Tilemap", "tiles": "none"}]})",
                    "'tiles' is not a list"},
        BadTemplate{"TextLoop",
                    R"({"components": [{"type": "Animation", "clips": {"Show": {"loop": "yes"}}}]})",
                    "loop of clip Show is not true or false"},
        BadTemplate{"NumberTarget", R"({"components": [{"type": "Animation", "clips": {"Show": {"tracks": [
                      {"target": 5, "property": "alpha", "keys": [[0, 1]]}]}}}]})",
                    "a track's target, property and curve are texts"},
        BadTemplate{"NumberCurve", R"({"components": [{"type": "Animation", "clips": {"Show": {"tracks": [
                      {"property": "alpha", "curve": 1, "keys": [[0, 1]]}]}}}]})",
                    "a track's target, property and curve are texts"},
        BadTemplate{"TextKeys", R"({"components": [{"type": "Animation", "clips": {"Show": {"tracks": [
                      {"property": "alpha", "keys": "0 1"}]}}}]})",
                    "a track without keys"},
        // Numbers too large for any size, time or count on a screen.
        BadTemplate{"HugeRect", R"({"rect": {"size": [2e27, 100]}})", "'size' of 'HugeRect' is not a pair"},
        BadTemplate{"HugeLabel", R"({"components": [{"type": "Label", "size": 1e30}]})",
                    "field 'size' is not a number (from -10000000 to 10000000)"},
        BadTemplate{"HugeCount", R"({"components": [{"type": "LineChart", "gridRows": 4294967297}]})",
                    "field 'gridRows' is not a whole number (32-bit)"},
        BadTemplate{"TextDuration",
                    R"({"components": [{"type": "Animation", "clips": {"Show": {"duration": "1s"}}}]})",
                    "duration of clip Show is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateTest, MissingAndInvalidFilesAreReportedByName) {
    // This goes through the real lookup by path instead of JSON text handed over by the test, so
    // it covers the step before parsing.
    EXPECT_EQ(platform::Templates::Instantiate("UI/DoesNotExist", nullptr), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The whole line is compared here, so any change to its wording breaks this test, unlike the
    // table above, which looks for parts of a line.
    EXPECT_EQ(errors[0], "template UI/DoesNotExist: not found");
}

}  // namespace
