#include "minigames/freecell/Cell.h"

#include <algorithm>

#include "minigames/freecell/Card.h"
#include "minigames/freecell/FreeCellGame.h"
#include "platform/input/WorldTransform.h"

namespace MiniGame::FreeCell {

void Cell::MoveCardToCell(Card* card, float delay) {
    if (!card) return;
    if (Card* top = Top()) {
        // Only a table column fans its cards out; every other pile stacks them exactly.
        float dy = GetPosition() == GamePosition::Table ? -Game::TableOffset : 0;
        card->cardPosition = top->cardPosition;
        card->PlaceUnder(top->GetNode(), {0, dy, -5}, delay);
    } else {
        card->PlaceUnder(GetNode(), {0, 0, -5}, delay);
    }
    AddCardToStarck(card);
}

void Cell::AddCardToStarck(Card* card) {
    for (Card* c = card; c; c = c->Child()) {
        if (c->cell) c->cell->RemoveCard(c);
        c->cell = this;
        cardStack.push_back(c);
        c->cardPosition = GetPosition();
    }
}

void Cell::RemoveCard(Card* card) {
    if (std::find(cardStack.begin(), cardStack.end(), card) == cardStack.end()) return;
    std::vector<Card*> taken;
    while (!cardStack.empty()) {
        Card* c = cardStack.back();
        cardStack.pop_back();
        if (c == card) break;
        taken.push_back(c);
    }
    // The cards above go back as they lay, so the stack keeps its order whatever the caller does next.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) cardStack.push_back(*it);
}

void Cell::DestroyAllCards() {
    while (!cardStack.empty()) {
        Card* c = cardStack.back();
        cardStack.pop_back();
        c->cell = nullptr;
        // Gone from play at once; the node itself goes at the end of the frame.
        c->GetNode()->SetActive(false);
        c->GetNode()->Destroy();
    }
}

platform::Vec2 Cell::TouchPoint() const {
    platform::Vec3 p = platform::WorldTransform::Position(*GetNode());
    return ScreenPixel({p.x, p.y});
}

void Cell::OnTouch() {
    if (Game::finish) return;
    Card* selected = Game::selectedCard.Get();
    if (!selected) return;
    Game::colorChildrenRecursive(selected, Game::NormalTint);
    Game::selectedCard = nullptr;
    // A covered cell can't be touched on the table; the check keeps the rules whole for any caller.
    if (!cardStack.empty() || !Accepts(*selected)) return;
    MoveCardToCell(selected);
    if (game) game->OnStep();
}

void Cell::OnObjectTouchUp(const platform::TouchGesture&, bool over) {
    if (over) OnTouch();
}

}  // namespace MiniGame::FreeCell
