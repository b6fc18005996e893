// Automation actions for scripts that play FreeCell on the rendered window:
//   call freecell-deal sorted        a deal that the auto button finishes at once
//   call freecell-deal clubs-left    a deal that the auto button clears down to the clubs, whose two lies
//                                    under five of them: a few moves from the end
//   call freecell-deal Club13 ...    exactly these 52 cards, in the order of the deal
//   call freecell-tap Heart05        a finger taps that card where it shows (or a cell: cellFree0,
//                                    cellGoal2, cellTable7), through the same touch picking as a player's
//   call freecell-check              fails the script unless the pack is whole (Game::CheckWhole)
#include <optional>

#include "minigames/freecell/Card.h"
#include "minigames/freecell/Cell.h"
#include "minigames/freecell/FreeCellGame.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/headless/AutomationActions.h"

namespace MiniGame::FreeCell {
namespace {

CardId ParseCard(const std::string& name) {
    for (int suit = 1; suit <= 4; ++suit) {
        std::string s = Card::SuitName(suit);
        if (name.size() == s.size() + 2 && name.compare(0, s.size(), s) == 0) {
            int value = (name[s.size()] - '0') * 10 + (name[s.size() + 1] - '0');
            if (value >= 1 && value <= 13) return {suit, value};
        }
    }
    return {};
}

// Kings dealt first and aces last: every column runs down from its bottom card in one suit by twos.
std::vector<CardId> SortedDeal() {
    std::vector<CardId> order;
    for (int p = 0; p < 52; ++p) order.push_back({1 + p % 4, 13 - p / 4});
    return order;
}

void Deal(const std::vector<std::string>& args) {
    Game* game = Game::Instance;
    if (!game) return platform::Log::Error("automation: no FreeCell game to deal");
    std::vector<CardId> order;
    if (args.size() == 1 && args[0] == "sorted") {
        order = SortedDeal();
    } else if (args.size() == 1 && args[0] == "clubs-left") {
        order = SortedDeal();
        std::swap(order[0], order[44]);  // the king and the two of clubs
    } else {
        for (auto& a : args) order.push_back(ParseCard(a));
    }
    game->Reset(order);
}

void Tap(const std::vector<std::string>& args) {
    Game* game = Game::Instance;
    if (!game || args.size() != 1) return platform::Log::Error("automation: freecell-tap CARD|CELL");
    // Where things are on screen now, as a finger sees them.
    platform::Engine::Get().Layout();
    std::optional<platform::Vec2> point;
    for (Cell* cell : game->AllCells()) {
        if (cell->GetNode()->Name() == args[0]) point = cell->TouchPoint();
        for (Card* card : cell->cardStack)
            if (card->Name() == args[0]) point = card->TouchPoint();
    }
    if (!point) return platform::Log::Error("automation: no FreeCell card or cell " + args[0]);
    auto& input = platform::Engine::Get().Input();
    input.Push({platform::PointerEvent::Type::Down, *point, 0, true});
    input.Push({platform::PointerEvent::Type::Up, *point, 0, true});
}

[[maybe_unused]] const bool registered = [] {
    platform::AutomationActions::Register("freecell-deal", Deal);
    platform::AutomationActions::Register("freecell-tap", Tap);
    platform::AutomationActions::RegisterCheck("freecell-check", [](const std::vector<std::string>&) {
        Game* game = Game::Instance;
        return game ? game->CheckWhole() : std::string("no FreeCell game");
    });
    return true;
}();

}  // namespace
}  // namespace MiniGame::FreeCell
