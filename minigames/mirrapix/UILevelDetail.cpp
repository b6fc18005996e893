/*
 * Fills the panel for a passed level by reading the level's template as JSON, without building its
 * nodes. SetLevel gathers the template's visible images, keeps their sprites if there are exactly
 * two, and resets the panel to the first. Everything drawn then goes through ShowTexture, which
 * reads textures and curIndex, so whatever changes either must call it afterwards. The buttons
 * switch pictures, ask the game for the next level or open the store page.
 */
#include "minigames/mirrapix/UILevelDetail.h"

#include <vector>

#include "minigames/mirrapix/FullVersion.h"
#include "minigames/mirrapix/LevelManager.h"
#include "minigames/mirrapix/MirrapixGame.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/Analytics.h"

namespace MiniGame::Mirrapix {

namespace {
struct TemplateImage {
    std::string sprite;
    platform::Vec2 size;
};

// The images of a template's node tree in hierarchy order: a node before its children, hidden nodes and
// what lies under them skipped.
void CollectImages(const nlohmann::json& node, std::vector<TemplateImage>& out) {
    // A node without an "active" flag counts as visible. Returning here also skips the children,
    // so a hidden parent hides its whole subtree.
    if (!node.is_object() || !node.value("active", true)) return;
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const auto& c : *comps) {
            if (!c.is_object() || c.value("type", "") != "Image") continue;
            TemplateImage image;
            image.sprite = c.value("sprite", "");
            // The size belongs to the node's rect, not to the Image component; without two numbers
            // there, the size keeps its default.
            if (auto rect = node.find("rect"); rect != node.end() && rect->is_object())
                if (auto size = rect->find("size"); size != rect->end() && size->is_array() &&
                                                    size->size() == 2 && (*size)[0].is_number() &&
                                                    (*size)[1].is_number())
                    image.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
            out.push_back(image);
        }
    }
    // Children come after the node's own images, which fixes the order SetLevel relies on to tell
    // left from right.
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const auto& kid : *kids) CollectImages(kid, out);
}
}  // namespace

template <class V>
void UILevelDetail::Fields(V& v) {
    v("image", image);
    v("prompt", prompt);
    v("caption", caption);
}

DEFINE_TEMPLATE_FIELDS(UILevelDetail);

void UILevelDetail::SetLevel(int level) {
    std::vector<TemplateImage> images;
    if (auto tmpl = platform::Templates::Load(LevelManager::LevelPath(level)))
        CollectImages(tmpl->root, images);
    // Cleared first, so that a level whose template fails to load or has another number of images
    // can't show the previous level's pictures.
    textures = {};
    // With visible images A and C and a hidden B between them, the count is 2 and textures becomes
    // {A, C}; a third visible image would leave both entries empty.
    if (images.size() == 2) {
        textures = {images[0].sprite, images[1].sprite};
        // Both pictures are shown at the first one's size; switching doesn't resize the node.
        if (image) image->GetNode()->SetSizeDelta(images[0].size);
    }
    curIndex = 0;
    ShowTexture();
    if (auto note = platform::Resources::LoadText("MiniGameMirrapix/Prompt/" + std::to_string(level));
        note && prompt)
        prompt->SetText(*note);
}

void UILevelDetail::OnSwitchImage() {
    // Flips 0 to 1 and 1 to 0, so the index stays within the two entries of textures.
    curIndex = 1 - curIndex;
    ShowTexture();
}

void UILevelDetail::ShowTexture() {
    const std::string& shown = textures[size_t(curIndex)];
    if (image) {
        // No picture at all rather than an empty frame painted in the image's colour.
        image->GetNode()->SetActive(!shown.empty());
        image->SetSprite(shown);
    }
    if (caption) caption->SetText(shown.empty() ? "" : curIndex == 0 ? "Left picture" : "Right picture");
}

void UILevelDetail::OnNextLevelBtn() {
    if (Game::Instance) Game::Instance->NextLevel();
}

void UILevelDetail::OnFullVersionBtn() {
    Analytics::EventOutLink("velaro_level");
    FullVersion::OpenStorePage();
}

REGISTER_COMPONENT(UILevelDetail, MiniGame::Mirrapix::UILevelDetail) {
    type.Handler("OnSwitchImage", &UILevelDetail::OnSwitchImage)
        .Handler("OnNextLevelBtn", &UILevelDetail::OnNextLevelBtn)
        .Handler("OnFullVersionBtn", &UILevelDetail::OnFullVersionBtn);
}

}  // namespace MiniGame::Mirrapix
