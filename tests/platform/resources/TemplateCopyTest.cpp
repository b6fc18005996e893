#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/resources/TemplateScope.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/support/EngineFixture.h"

using platform::Node;

namespace {

// A component with each kind of field a copy must carry: a number, a label and a node inside the copied
// subtree, a node outside it, and a handler that buttons call.
class CopyProbe : public platform::Component {
public:
    int count = 0;
    platform::Label* label = nullptr;
    Node* inner = nullptr;
    platform::Ref<Node> outer;
    int hits = 0;
    void Hit() { ++hits; }
    void Read(platform::TemplateReader& r) override {
        r.Get("count", count);
        r.Ref("label", label);
        r.Ref("inner", inner);
        r.Ref("outer", outer);
    }
    void Write(platform::TemplateWriter& w) const override {
        w.Set("count", count);
        w.Ref("label", label);
        w.Ref("inner", inner);
        w.Ref("outer", outer);
    }
};
REGISTER_COMPONENT(CopyProbe, CopyProbe) {
    type.Handler("Hit", &CopyProbe::Hit);
}

class Unregistered : public platform::Component {};

class TemplateCopyTest : public EngineFixture {
protected:
    // A piece built in code, as a dragged puzzle piece or a pooled cross is: three children of the same
    // name, the second with a changed text, the third hidden, the first a button calling the piece.
    Node* BuildPiece(Node* outside) {
        Node* piece = NewNode("Piece", canvas);
        piece->SetAnchoredPosition({10, 20});
        piece->SetSizeDelta({150, 60});
        auto* image = piece->AddComponent<platform::Image>();
        image->SetColor({200, 10, 10, 255});
        auto* probe = piece->AddComponent<CopyProbe>();
        for (int i = 0; i < 3; ++i) {
            Node* cell = NewNode("cell", piece);
            cell->EditLayout().anchorMin = {0, 0};
            cell->EditLayout().anchorMax = {0, 0};
            cell->EditLayout().pivot = {0, 0};
            cell->SetAnchoredPosition({50.f * i, 0});
            cell->SetSizeDelta({50, 60});
            cell->AddComponent<platform::Label>()->SetText("cell");
        }
        piece->Child(1)->GetComponent<platform::Label>()->SetText("changed");
        piece->Child(2)->SetActive(false);
        auto* button = piece->Child(0)->AddComponent<platform::Button>();
        button->onClick.target = probe;
        button->onClick.handler = platform::ComponentRegistry::FindHandler("CopyProbe", "Hit");
        button->onClick.name = "CopyProbe.Hit";
        button->onClick.arg = 3;
        probe->count = 7;
        probe->label = piece->Child(1)->GetComponent<platform::Label>();
        probe->inner = piece->Child(2);
        probe->outer = outside;
        return piece;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = Instantiate("Canvas", R"({"components": [{"type": "Canvas", "scaleWithScreen": false}]})");
    }
    Node* canvas = nullptr;
};

TEST_F(TemplateCopyTest, ANodeBuiltInCodeIsCopiedWithItsChildrenFieldsAndReferences) {
    Node* outside = NewNode("outside");
    Node* piece = BuildPiece(outside);
    NewNode("dying", piece)->Destroy();
    Node* copy = platform::Templates::Copy(*piece, canvas);
    ASSERT_NE(copy, nullptr) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(errors.empty()) << errors[0];

    EXPECT_EQ(copy->Name(), "Piece");
    EXPECT_EQ(copy->Parent(), canvas);
    ASSERT_TRUE(copy->HasLayout());
    EXPECT_EQ(copy->Layout()->anchoredPosition, (platform::Vec2{10, 20}));
    EXPECT_EQ(copy->Layout()->sizeDelta, (platform::Vec2{150, 60}));
    ASSERT_EQ(copy->ChildCount(), 3u) << "a child being destroyed is not copied";
    EXPECT_EQ(copy->GetComponent<platform::Image>()->color, (platform::Color{200, 10, 10, 255}));
    EXPECT_EQ(copy->Child(1)->GetComponent<platform::Label>()->Text(), "changed");
    EXPECT_FALSE(copy->Child(2)->ActiveSelf());
    EXPECT_EQ(copy->Child(2)->Layout()->anchoredPosition, (platform::Vec2{100, 0}));

    // References inside the piece point into the copy (the right one of three same-named cells); the one
    // outside still points at the original.
    auto* probe = copy->GetComponent<CopyProbe>();
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->label, copy->Child(1)->GetComponent<platform::Label>());
    EXPECT_EQ(probe->inner, copy->Child(2));
    EXPECT_EQ(probe->outer.Get(), outside);
    auto* button = copy->Child(0)->GetComponent<platform::Button>();
    EXPECT_EQ(button->onClick.target.Get(), probe);
    EXPECT_EQ(button->onClick.arg, 3);

    // The copy lives on its own: its button calls the copy's probe, its texts are its own.
    copy->SetAnchoredPosition({10, 200});
    Frames();
    engine->Layout();
    Tap(copy->Child(0)->ScreenRect().Center());
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(piece->GetComponent<CopyProbe>()->hits, 0);
    copy->Child(1)->GetComponent<platform::Label>()->SetText("mine");
    EXPECT_EQ(piece->Child(1)->GetComponent<platform::Label>()->Text(), "changed");
}

TEST_F(TemplateCopyTest, ATemplateInstanceIsCopiedWithItsChangedValuesNotItsTemplates) {
    Node* root = Instantiate("Row", R"({"rect": {"preset": "top-left", "size": [200, 30]},
        "components": [{"type": "Image", "color": "#ffffff"}],
        "children": [{"name": "text", "rect": {"preset": "stretch"},
                      "components": [{"type": "Label", "text": "template text", "align": "center"}]},
                     {"name": "ok", "include": "UI/Parts/PushButton", "rect": {"pos": [0, 40]}}]})",
                             canvas);
    ASSERT_NE(root, nullptr);
    root->GetComponent<platform::Image>()->SetColor({1, 2, 3, 255});
    root->FindChild("text")->GetComponent<platform::Label>()->SetText("live text");
    root->FindChild("ok")->GetComponent<platform::Button>()->SetInteractable(false);
    root->FindChild("ok")->SetActive(false);
    NewNode("added in code", root)->AddComponent<platform::Label>()->SetText("extra");

    Node* copy = platform::Templates::Copy(*root, canvas);
    ASSERT_NE(copy, nullptr) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(copy->GetComponent<platform::Image>()->color, (platform::Color{1, 2, 3, 255}));
    auto* text = copy->FindChild("text")->GetComponent<platform::Label>();
    EXPECT_EQ(text->Text(), "live text");
    EXPECT_EQ(text->style.align, platform::HAlign::Center);
    EXPECT_FALSE(copy->FindChild("ok")->ActiveSelf());
    EXPECT_FALSE(copy->FindChild("ok")->GetComponent<platform::Button>()->Interactable());
    EXPECT_EQ(copy->Find("ok/label")->GetComponent<platform::Label>()->Text(), "OK");
    ASSERT_NE(copy->FindChild("added in code"), nullptr);
    EXPECT_EQ(copy->FindChild("added in code")->GetComponent<platform::Label>()->Text(), "extra");
}

TEST_F(TemplateCopyTest, ANodeWithAComponentTemplatesCantMakeIsNotCopied) {
    Node* n = NewNode("odd", canvas);
    NewNode("child", n)->AddComponent<Unregistered>();
    size_t before = canvas->ChildCount();
    EXPECT_EQ(platform::Templates::Copy(*n, canvas), nullptr);
    EXPECT_EQ(canvas->ChildCount(), before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("copy of Canvas/odd: 'Canvas/odd/child' has a component"), std::string::npos)
        << errors[0];
}

// Walks a template and what its instance wrote side by side (nodes that include a part are skipped, as
// their components and children mix with the part's): every field of a component in the template is
// among the fields that component wrote.
void ExpectWritesEveryTemplateField(const nlohmann::json& source, const nlohmann::json& written,
                                    const std::string& where) {
    if (source.contains("include")) return;
    if (auto components = source.find("components"); components != source.end())
        for (size_t i = 0; i < components->size(); ++i)
            for (auto& [key, value] : (*components)[i].items()) {
                EXPECT_TRUE(written["components"][i].contains(key))
                    << where << ": " << (*components)[i]["type"] << " does not write '" << key << "'";
            }
    if (auto children = source.find("children"); children != source.end())
        for (size_t i = 0; i < children->size(); ++i)
            ExpectWritesEveryTemplateField((*children)[i], written["children"][i],
                                           where + "/" + (*children)[i].value("name", "Node"));
}

// Every shipped template, and the widget gallery, after running a while: a copy writes exactly the fields
// its original writes, so each component's Write is what its Read takes back.
TEST_F(TemplateCopyTest, EveryComponentReadsBackWhatItWrites) {
    std::vector<std::string> paths;
    for (const char* folder : {"UI", "UI/Parts", "Ads"})
        for (auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(SITTER_BUILD_ASSETS) / folder))
            if (entry.path().extension() == ".json" && entry.path().stem() != "Creatives")
                paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
    ASSERT_GT(paths.size(), 20u);
    std::ifstream galleryFile(std::string(SITTER_TEST_FIXTURES) + "/scenes/gallery/UI/WidgetGallery.json");
    std::stringstream gallery;
    gallery << galleryFile.rdbuf();
    paths.push_back("gallery");
    for (const std::string& path : paths) {
        errors.clear();
        Node* original = path == "gallery" ? Instantiate("UI/WidgetGallery", gallery.str(), canvas)
                                           : platform::Templates::Instantiate(path, canvas);
        ASSERT_NE(original, nullptr) << path << ": " << (errors.empty() ? "" : errors[0]);
        Frames(30);  // windows have faded in, animations have moved things
        // Under a node outside the scene the copy is only read, not woken: what it holds is what it read.
        Node holder("holder");
        Node* copy = platform::Templates::Copy(*original, &holder);
        ASSERT_NE(copy, nullptr) << path << ": " << (errors.empty() ? "" : errors[0]);
        platform::TemplateCopyRefs originalRefs, copyRefs;
        originalRefs.sourceRoot = original;
        copyRefs.sourceRoot = copy;
        std::string error;
        nlohmann::json written = platform::WriteTemplate(*original, originalRefs, error);
        nlohmann::json rewritten = platform::WriteTemplate(*copy, copyRefs, error);
        EXPECT_EQ(written, rewritten) << path << ": " << nlohmann::json::diff(written, rewritten).dump();
        // And no field that the template sets is left out of what its component writes.
        auto source =
            path == "gallery" ? nlohmann::json::parse(gallery.str()) : platform::Templates::Load(path)->root;
        ExpectWritesEveryTemplateField(source, written, path);
        original->Destroy();
        Frames();
    }
}

}  // namespace
