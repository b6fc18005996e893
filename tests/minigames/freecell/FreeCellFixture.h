#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "minigames/freecell/Card.h"
#include "minigames/freecell/CellFree.h"
#include "minigames/freecell/CellGoal.h"
#include "minigames/freecell/CellTable.h"
#include "minigames/freecell/FreeCellGame.h"
#include "support/EngineFixture.h"

namespace FreeCellTest {

using namespace MiniGame::FreeCell;

// "Heart05" → {4, 5}.
inline CardId Id(const std::string& name) {
    for (int suit = 1; suit <= 4; ++suit) {
        std::string s = Card::SuitName(suit);
        if (name.rfind(s, 0) == 0) return {suit, std::stoi(name.substr(s.size()))};
    }
    return {};
}

// A deal that gives each column the listed cards (bottom first) on top of filler cards: every card that is
// not listed, kings first, so that the listed ones lie uncovered at the end of their columns.
inline std::vector<CardId> Columns(const std::array<std::vector<std::string>, 8>& columns) {
    std::set<std::pair<int, int>> listed;
    for (auto& col : columns)
        for (auto& name : col) listed.insert({Id(name).suit, Id(name).value});
    std::vector<CardId> fillers;
    for (int value = 13; value >= 1; --value)
        for (int suit = 1; suit <= 4; ++suit)
            if (!listed.count({suit, value})) fillers.push_back({suit, value});
    std::array<std::vector<CardId>, 8> full;
    size_t next = 0;
    for (int c = 0; c < 8; ++c) {
        size_t size = c < 4 ? 7 : 6;
        for (size_t i = columns[c].size(); i < size && next < fillers.size(); ++i)
            full[c].push_back(fillers[next++]);
        for (auto& name : columns[c]) full[c].push_back(Id(name));
    }
    std::vector<CardId> order;
    for (size_t row = 0; row < 7; ++row)
        for (int c = 0; c < 8; ++c)
            if (row < full[c].size()) order.push_back(full[c][row]);
    return order;
}

// The order that puts every card where auto finish takes it at once: kings dealt first, aces last.
inline std::vector<CardId> Sorted() {
    std::vector<CardId> order;
    for (int p = 0; p < 52; ++p) order.push_back({1 + p % 4, 13 - p / 4});
    return order;
}

// The table is whole: 52 different cards, each on the stack that its `cell` names, lying on the card
// below it in its stack (the bottom one on the cell) at the offset of its pile, with its pile's kind;
// goal piles built up by suit from the ace, free cells holding one card at most, and only the selected
// chain tinted.
inline void ExpectWholeTable(const Game& g) {
    std::set<std::pair<int, int>> seen;
    int cards = 0;
    for (Cell* cell : g.AllCells()) {
        const auto& stack = cell->cardStack;
        for (size_t i = 0; i < stack.size(); ++i) {
            Card* c = stack[i];
            ++cards;
            ASSERT_TRUE(seen.insert({c->suit, c->value}).second) << c->Name() << " twice";
            ASSERT_EQ(c->cell, cell) << c->Name();
            ASSERT_EQ(c->cardPosition, cell->GetPosition()) << c->Name();
            platform::Node* below = i == 0 ? cell->GetNode() : stack[i - 1]->GetNode();
            ASSERT_EQ(c->GetNode()->Parent(), below) << c->Name() << " lies elsewhere";
            float dy = i > 0 && cell->GetPosition() == GamePosition::Table ? -Game::TableOffset : 0;
            ASSERT_EQ(c->GetNode()->LocalPosition(), (platform::Vec3{0, dy, -5})) << c->Name();
            ASSERT_EQ(c->Child(), i + 1 < stack.size() ? stack[i + 1] : nullptr) << c->Name();
            if (cell->GetPosition() == GamePosition::Goal) {
                ASSERT_EQ(c->suit, stack[0]->suit);
                ASSERT_EQ(c->value, int(i) + 1);
            }
        }
        if (cell->GetPosition() == GamePosition::FreeCell) {
            ASSERT_LE(stack.size(), 1u);
        }
    }
    ASSERT_EQ(cards, 52);
    std::set<const Card*> chain;
    for (Card* c = Game::selectedCard.Get(); c; c = c->Child()) chain.insert(c);
    for (Cell* cell : g.AllCells())
        for (Card* c : cell->cardStack)
            ASSERT_EQ(c->Tint(), chain.count(c) ? Game::SelectedTint : Game::NormalTint) << c->Name();
}

// A move the rules allow: the selected card and the card it goes onto, or the empty cell it goes into.
struct LegalMove {
    Card* card = nullptr;
    Card* onto = nullptr;
    Cell* into = nullptr;
};

// Every move the rules allow now, found independently of the touch handlers.
inline std::vector<LegalMove> LegalMoves(const Game& g) {
    std::vector<Card*> runs;
    for (Cell* cell : g.AllCells()) {
        if (cell->GetPosition() != GamePosition::Table) {
            if (cell->Top()) runs.push_back(cell->Top());
            continue;
        }
        for (Card* c : cell->cardStack)
            if (Game::checkChildrenRecursive(c)) runs.push_back(c);
    }
    std::vector<LegalMove> out;
    for (Card* c : runs) {
        bool single = c->Child() == nullptr;
        for (Cell* cell : g.AllCells()) {
            if (cell == c->cell || !cell->GetNode()->ActiveInHierarchy()) continue;
            Card* top = cell->Top();
            switch (cell->GetPosition()) {
                case GamePosition::Table:
                    if (!top || (top->value == c->value + 1 && !top->SameColour(*c)))
                        out.push_back({c, top, top ? nullptr : cell});
                    break;
                case GamePosition::Goal:
                    if (single && (top ? top->suit == c->suit && c->value == top->value + 1 : c->value == 1))
                        out.push_back({c, top, top ? nullptr : cell});
                    break;
                case GamePosition::FreeCell:
                    if (single && !top) out.push_back({c, nullptr, cell});
                    break;
            }
        }
    }
    return out;
}

// The FreeCell table without its window, on a running engine; its first deal is made.
class FreeCellFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        table = platform::Templates::Instantiate("MiniGameFreeCell/Table", nullptr);
        ASSERT_NE(table, nullptr);
        game = table->GetComponent<Game>();
        ASSERT_NE(game, nullptr);
        Frames(1);
    }

    Card* C(const std::string& name) const {
        for (Cell* cell : game->AllCells())
            for (Card* card : cell->cardStack)
                if (card->GetNode()->Name() == name) return card;
        return nullptr;
    }
    CellTable* T(int i) const { return game->cellTables[i]; }
    CellGoal* G(int i) const { return game->cellGoals[i]; }
    CellFree* F(int i) const { return game->cellFrees[i]; }
    Card* Selected() const { return Game::selectedCard.Get(); }
    // The names of a stack, bottom first.
    static std::vector<std::string> Names(const Cell* cell) {
        std::vector<std::string> out;
        for (Card* c : cell->cardStack) out.push_back(c->Name());
        return out;
    }
    void ExpectWhole() const { ExpectWholeTable(*game); }

    platform::Node* table = nullptr;
    Game* game = nullptr;
};

}  // namespace FreeCellTest
