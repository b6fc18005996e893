#pragma once
#include <string>

#include "minigames/freecell/GamePosition.h"
#include "platform/core/Component.h"
#include "platform/input/IObjectTouchHandler.h"

namespace platform {
class SpriteRenderer;
}

namespace MiniGame::FreeCell {

class Cell;

// The screen pixel (origin top-left) that the main camera shows a world point at; (0, 0) without a camera.
platform::Vec2 ScreenPixel(platform::Vec2 world);

// One card: a scene node with a picture and a touch area. The card lying on it is its child node, so the
// cards of a pile form a chain from the bottom card to the uncovered one, and moving a card moves the
// chain that lies on it. The picture is a child of its own ("face") that may lag behind the card while it
// slides to a new place; the rules only ever look at where the card is.
class Card : public platform::Component, public platform::IObjectTouchHandler {
public:
    int value = 0;  // 1 (ace) to 13 (king)
    int suit = 0;   // 1 club, 2 diamond, 3 spade, 4 heart
    GamePosition cardPosition = GamePosition::Table;
    Cell* cell = nullptr;  // the cell whose stack holds the card; cells live as long as the game

    // Seconds a card's picture takes to slide to its new place.
    static constexpr float SlideSeconds = 0.15f;

    // The picture name of a card: suit name and two-digit value ("Club01", "Heart13").
    static std::string PictureName(int suit, int value);
    static const char* SuitName(int suit);
    std::string Name() const { return PictureName(suit, value); }
    bool SameColour(const Card& other) const { return suit % 2 == other.suit % 2; }

    // The card lying on this one, or nullptr; the card this one lies on, or nullptr.
    Card* Child() const;
    Card* Below() const;
    // Where the card lies in the game's frame (design units, y up); only the rules' positions, never the
    // sliding picture's.
    platform::Vec3 PositionInGame() const;

    // A screen pixel (origin top-left) where a finger touches this card and no card in front of it: the
    // middle of the card, or of the strip that shows above the card lying on it.
    platform::Vec2 TouchPoint() const;

    // Lays `card` (with its chain) on this card: it takes this card's position kind, becomes its child at
    // `offset` and 5 depth units in front, with unit scale.
    void AddCardToChild(Card* card, platform::Vec2 offset);
    // Puts this card (with its chain) under `parent` at `local`, its picture sliding from where it is seen
    // now; `delay` holds the picture in place a little first (a burst of auto-finish steps).
    void PlaceUnder(platform::Node* parent, platform::Vec3 local, float delay = 0);
    // The picture jumps to the card's place (a fresh deal).
    void StopSliding();
    bool Sliding() const { return sliding_; }

    void SetPicture(const std::string& sprite);
    void SetTint(platform::Color tint);
    platform::Color Tint() const;

    // A touch on the card: select a run, or move the selected one onto this card.
    void OnTouch();
    void OnObjectTouchUp(const platform::TouchGesture&, bool over) override;

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // The picture's place in the game's frame as it is seen now.
    platform::Vec3 SeenInGame() const;
    void StartSlide(platform::Vec3 fromSeen, float delay);
    platform::Routine Slide();

    platform::SpriteRenderer* face = nullptr;  // the picture, a child of this card's node
    bool sliding_ = false;
    platform::Vec3 slideFrom_{};  // the picture's offset from the card when the slide began
    float slideDelay_ = 0;
    float slideTime_ = 0;
};

}  // namespace MiniGame::FreeCell
