#pragma once
#include <vector>

#include "minigames/freecell/GamePosition.h"
#include "platform/core/Component.h"
#include "platform/input/IObjectTouchHandler.h"

namespace MiniGame::FreeCell {

class Card;
class Game;

// A place on the table that holds a stack of cards: a free cell, a goal pile or a table column. A scene node
// with a touch area; the touch reaches it only while no card covers it.
class Cell : public platform::Component, public platform::IObjectTouchHandler {
public:
    Game* game = nullptr;          // the owning game, set by the game when it wakes
    std::vector<Card*> cardStack;  // bottom card first, the uncovered card last

    virtual GamePosition GetPosition() const = 0;

    Card* Top() const { return cardStack.empty() ? nullptr : cardStack.back(); }
    // Lays the card (with its chain) on the uncovered card, or on the cell itself when it is empty, then
    // moves the chain onto this cell's stack. `delay` holds back the picture's slide.
    void MoveCardToCell(Card* card, float delay = 0);
    // The card and then each card of its chain leave their old stack and join this one, in order.
    void AddCardToStarck(Card* card);
    // Takes cards off the top until `card` is off, then puts the others back in the order they came off.
    void RemoveCard(Card* card);
    // Destroys every card of the stack.
    void DestroyAllCards();

    // A screen pixel (origin top-left) at the middle of the cell.
    platform::Vec2 TouchPoint() const;

    // A touch on the uncovered cell: move the selected card there if this kind of cell allows it.
    void OnTouch();
    void OnObjectTouchUp(const platform::TouchGesture&, bool over) override;

protected:
    // Whether the selected card (with what lies on it) may come to this empty cell.
    virtual bool Accepts(const Card& selected) const = 0;
};

}  // namespace MiniGame::FreeCell
