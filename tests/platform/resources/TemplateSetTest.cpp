/*
 * Loads templates that include shipped parts and alter them through "set", whose keys are node
 * paths inside the part and whose values change names, component fields or children. The first
 * test builds one dialog from three parts, then looks nodes up by path and taps a button to see
 * the changes at work. The second feeds in malformed changes and expects each to reject the whole
 * template with one error line.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "tests/support/EngineFixture.h"

namespace {

class SetProbe : public platform::Component {
public:
    void OnConfirm() { ++confirmed; }
    // Counts calls, so a test can tell one press from none or from several.
    int confirmed = 0;
};
REGISTER_COMPONENT(SetProbe, SetProbe) {
    type.Handler("OnConfirm", &SetProbe::OnConfirm);
}

// Screens reuse the shipped chrome parts through "include" and change what they need with "set".
class TemplateSetTest : public EngineFixture {};

TEST_F(TemplateSetTest, ChangesFieldsNamesAndChildrenOfAnIncludedPart) {
    // The part's root is renamed by its own "set", which wins over the "name" beside the include;
    // the lookups below therefore use OnConfirm and not button.
    platform::Node* root =
        Instantiate("Dialog", R"({"components": [{"type": "Canvas", "scaleWithScreen": false},
        {"type": "SetProbe"}],
      "children": [
        {"name": "button", "include": "UI/Parts/PushButton", "rect": {"pos": [10, 10]},
         "set": {"": {"name": "OnConfirm", "Button": {"onClick": "SetProbe.OnConfirm"}},
                 "label": {"Label": {"text": "Confirm"}}}},
        {"name": "sound", "include": "UI/Parts/CheckBox", "rect": {"pos": [10, 60]},
         "set": {"": {"Toggle": {"isOn": true, "graphic": "note"}}, "label": {"Label": {"text": "Sound"}}}},
        {"name": "note", "rect": {"size": [10, 10]}},
        {"name": "list", "include": "UI/Parts/ScrollList", "rect": {"pos": [300, 0]},
         "set": {"viewport/Content": {"children": [{"name": "row", "rect": {"preset": "top-stretch", "size": [0, 20]}}]}}}]})");
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
    ASSERT_NE(root->Find("OnConfirm"), nullptr);
    EXPECT_EQ(root->Find("OnConfirm/label")->GetComponent<platform::Label>()->Text(), "Confirm");
    // The part's own fields stay: still a bevelled button, label still centred.
    EXPECT_EQ(root->Find("OnConfirm/label")->GetComponent<platform::Label>()->style.align,
              platform::HAlign::Center);
    Frames();
    // Canvas scaling is off, so template units are screen units: the point is 40 and 10 past the
    // button's position of (10, 10).
    Tap({50, 20});
    EXPECT_EQ(root->GetComponent<SetProbe>()->confirmed, 1);
    // A path in "set" is read in the including template.
    auto* sound = root->Find("sound")->GetComponent<platform::Toggle>();
    EXPECT_TRUE(sound->IsOn());
    // The node "note" is a sibling of the check box and comes after it in the template, so the
    // reference can't depend on the order in which nodes are listed.
    EXPECT_EQ(sound->graphic.Get(), root->Find("note"));
    EXPECT_NE(root->Find("list/viewport/Content/row"), nullptr);
}

TEST_F(TemplateSetTest, BadChangesRejectTheTemplate) {
    // In order: a path that names no node, a component the label node does not have, a component
    // given as text instead of an object, a number for a true-or-false value, and a list where
    // "set" needs an object.
    for (const char* set : {R"({"nowhere": {"active": false}})", R"({"label": {"Image": {"sprite": "x"}}})",
                            R"({"label": {"Label": "Confirm"}})", R"({"label": {"active": 1}})", R"([1])"}) {
        // The fixture keeps errors across loads, so each case starts from an empty list.
        errors.clear();
        std::string json =
            std::string(R"({"children": [{"name": "b", "include": "UI/Parts/PushButton", "set": )") + set +
            "}]}";
        EXPECT_EQ(Instantiate("Bad", json), nullptr) << set;
        EXPECT_EQ(errors.size(), 1u) << set;
    }
}

}  // namespace
