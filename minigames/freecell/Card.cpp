/*
 * Implements a card as a scene node whose child card lies on top of it, so a run of cards is a
 * chain of nodes and moving the lowest carries the rest. A move re-parents the node at once and
 * only the face picture travels: PlaceUnder notes where each picture was seen, and Slide shrinks
 * that offset to zero. OnTouch holds the move rules, with the first touch selecting and the second
 * trying to lay the selected card on this one. The selection is static in Game and so shared by
 * all cards.
 */
#include "minigames/freecell/Card.h"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>

#include "minigames/freecell/Cell.h"
#include "minigames/freecell/FreeCellGame.h"
#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/twod/SpriteRenderer.h"

namespace MiniGame::FreeCell {

namespace {
// A sliding picture is drawn above every card at rest.
constexpr int kSlidingOrder = 1;
}  // namespace

// Without a main camera the result is the zero point, not an error.
platform::Vec2 ScreenPixel(platform::Vec2 world) {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return {};
    return platform::Camera::ScreenToPixel(camera->WorldToScreen(world),
                                           platform::Engine::Get().ScreenSize());
}

const char* Card::SuitName(int suit) {
    switch (suit) {
        case 1:
            return "Club";
        case 2:
            return "Diamond";
        case 3:
            return "Spade";
        case 4:
            return "Heart";
        default:
            return "";
    }
}

std::string Card::PictureName(int suit, int value) {
    // Suit 3 with value 7 gives Spade07; a suit outside 1 to 4 leaves just the number.
    return fmt::format("{}{:02}", SuitName(suit), value);
}

template <class V>
void Card::Fields(V& v) {
    v("face", face);
}

DEFINE_TEMPLATE_FIELDS(Card);

void Card::Awake() {
    if (!face)
        if (platform::Node* n = GetNode()->FindChild("face"))
            face = n->GetComponent<platform::SpriteRenderer>();
}

Card* Card::Child() const {
    // A card whose destroy is already requested no longer counts as lying on this one.
    for (auto& child : GetNode()->Children())
        if (auto* card = child->GetComponent<Card>(); card && !child->IsDestroyRequested()) return card;
    return nullptr;
}

Card* Card::Below() const {
    platform::Node* parent = GetNode()->Parent();
    return parent ? parent->GetComponent<Card>() : nullptr;
}

platform::Vec3 Card::PositionInGame() const {
    const platform::Node* top = cell && cell->game ? cell->game->GetNode() : nullptr;
    platform::Vec3 p{};
    // Sums local positions up to the game node, leaving out scale and rotation; without a cell or
    // game it runs to the root.
    for (const platform::Node* n = GetNode(); n && n != top; n = n->Parent()) p = p + n->LocalPosition();
    return p;
}

platform::Vec3 Card::SeenInGame() const {
    platform::Vec3 p = PositionInGame();
    if (face) p = p + face->GetNode()->LocalPosition();
    return p;
}

platform::Vec2 Card::TouchPoint() const {
    platform::Vec3 p = platform::WorldTransform::Position(*GetNode());
    if (Child()) {
        auto* box = GetComponent<platform::BoxCollider2D>();
        float height = box ? box->size.y : 0;
        // A covered card shows only its top strip, so the point moves to the middle of that strip:
        // with height 100 and offset 20 it rises by 50 - 10 = 40, before scaling.
        p.y += (height / 2 - Game::TableOffset / 2) * platform::WorldTransform::Scale(*GetNode()).y;
    }
    return ScreenPixel({p.x, p.y});
}

void Card::AddCardToChild(Card* card, platform::Vec2 offset) {
    if (!card || card == this) return;
    card->cardPosition = cardPosition;
    card->PlaceUnder(GetNode(), {offset.x, offset.y, -5});
}

void Card::PlaceUnder(platform::Node* parent, platform::Vec3 local, float delay) {
    std::vector<std::pair<Card*, platform::Vec3>> chain;
    // Positions are taken before the re-parenting, as afterwards the old places are lost; the
    // cards on top move along and need their own slide.
    for (Card* c = this; c; c = c->Child()) chain.emplace_back(c, c->SeenInGame());
    GetNode()->SetParent(parent);
    GetNode()->SetLocalPosition(local);
    GetNode()->SetLocalScale({1, 1, 1});
    for (auto& [card, seen] : chain) card->StartSlide(seen, delay);
}

void Card::StartSlide(platform::Vec3 fromSeen, float delay) {
    if (!face) return;
    // For a move from x 120 to 200 the offset is -80, so the picture starts where it was last
    // seen.
    platform::Vec3 offset = fromSeen - PositionInGame();
    offset.z = 0;
    if (std::abs(offset.x) < 1e-4f && std::abs(offset.y) < 1e-4f) {
        StopSliding();
        return;
    }
    slideFrom_ = offset;
    slideDelay_ = delay;
    slideTime_ = 0;
    face->GetNode()->SetLocalPosition(offset);
    face->SetSortingOrder(kSlidingOrder);
    // A slide under way takes over the new start and the zeroed time, so no second routine is
    // started.
    if (!sliding_ && GetNode()->ActiveInHierarchy()) {
        sliding_ = true;
        StartRoutine(Slide());
    } else if (!GetNode()->ActiveInHierarchy()) {
        StopSliding();
    }
}

platform::Routine Card::Slide() {
    while (sliding_) {
        co_await platform::WaitFrame();
        if (!sliding_ || !face) co_return;
        slideTime_ += platform::Engine::Get().GetTime().deltaTime;
        // Until the delay is over the clamp gives 0 and the picture waits at its start.
        float t = std::clamp((slideTime_ - slideDelay_) / SlideSeconds, 0.f, 1.f);
        if (t >= 1) {
            StopSliding();
            platform::Audio::Play("card_land");
            co_return;
        }
        float left = (1 - t) * (1 - t);  // eases out: quick start, gentle landing
        // Halfway, at t 0.5, a quarter of the offset is left: -80 has become -20.
        face->GetNode()->SetLocalPosition(slideFrom_ * left);
        MarkDirty();
    }
}

void Card::StopSliding() {
    sliding_ = false;
    if (!face) return;
    face->GetNode()->SetLocalPosition({});
    face->SetSortingOrder(0);
    MarkDirty();
}

void Card::OnDisable() {
    // A hidden window runs no routines: the picture lands at once rather than freezing on its way.
    StopSliding();
}

void Card::SetPicture(const std::string& sprite) {
    if (face) face->SetSprite(sprite);
}

void Card::SetTint(platform::Color tint) {
    if (face) face->SetColor(tint);
}

platform::Color Card::Tint() const {
    return face ? face->color : platform::Color{};
}

void Card::OnTouch() {
    if (Game::finish) return;
    Card* selected = Game::selectedCard.Get();
    if (!selected) {
        if (Game::checkChildrenRecursive(this)) {
            Game::colorChildrenRecursive(this, Game::SelectedTint);
            Game::selectedCard = this;
        }
        return;
    }
    // The second touch clears the selection whether or not a move follows, so touching the
    // selected card again just deselects it.
    Game::colorChildrenRecursive(selected, Game::NormalTint);
    Game::selectedCard = nullptr;
    bool moved = false;
    switch (cardPosition) {
        case GamePosition::Table:
            // A 6 goes on an uncovered 7 of the other colour; equal x means the same column and is
            // refused.
            if (!Child() && PositionInGame().x != selected->PositionInGame().x &&
                value == selected->value + 1 && !SameColour(*selected)) {
                AddCardToChild(selected, {0, -Game::TableOffset});
                moved = true;
            }
            break;
        case GamePosition::Goal:
            // Goal piles grow upward in one suit, one card at a time: a 6 goes on the 5.
            if (!selected->Child() && selected->suit == suit && selected->value == value + 1) {
                AddCardToChild(selected, {0, 0});
                moved = true;
            }
            break;
        case GamePosition::FreeCell:
            break;
    }
    if (!moved || !cell) return;
    // Only a completed move reaches the cell and counts as a step.
    cell->AddCardToStarck(selected);
    if (cell->game) cell->game->OnStep();
}

void Card::OnObjectTouchUp(const platform::TouchGesture&, bool over) {
    if (over) OnTouch();
}

void Card::Describe(nlohmann::json& out) const {
    out["text"] = Game::selectedCard.Get() == this ? Name() + " selected" : Name();
}

}  // namespace MiniGame::FreeCell

REGISTER_COMPONENT(FreeCellCard, MiniGame::FreeCell::Card) {}
