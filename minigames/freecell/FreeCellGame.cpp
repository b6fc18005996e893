/*
 * Runs a FreeCell hand from the deal to the win. Reset empties the cells, then Deal hangs the
 * cards as eight chains of nodes and enters each card in its column's stack; chain and stack must
 * agree, which CheckWhole tests. A step reported through OnStep reaches the window first and then
 * ends the game if the goal piles are full. AutoFinishOnce only moves a card and reports no step
 * itself. The live game, the selection and the won flag are static, so cells reach them without a
 * pointer to the game.
 */
#include "minigames/freecell/FreeCellGame.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "desk/GameContext.h"
#include "foundation/SceneNodeUtil.h"
#include "minigames/freecell/Card.h"
#include "minigames/freecell/CellFree.h"
#include "minigames/freecell/CellGoal.h"
#include "minigames/freecell/CellTable.h"
#include "minigames/freecell/UIMiniGameFreeCell.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/BuildSettings.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/services/Links.h"

// Index of this file:
// [SECTION] Fields and lifecycle
// [SECTION] Dealing
// [SECTION] Selection
// [SECTION] Finishing by itself
// [SECTION] Checks and dump

namespace MiniGame::FreeCell {

// [SECTION] Fields and lifecycle

template <class V>
void Game::Fields(V& v) {
    v("cardObj", cardObj);
    v("atlas", atlas);
    v("cellFrees", cellFrees);
    // The goal and table arrays have fixed sizes, so reading goes through vectors and copies them
    // only once the counts match; a wrong count leaves both arrays as they were.
    if constexpr (V::kReads) {
        auto& r = v.Reader();
        std::vector<CellGoal*> goals;
        std::vector<CellTable*> tables;
        v("cellGoals", goals);
        v("cellTables", tables);
        if (goals.size() != cellGoals.size()) return r.Fail("cellGoals must name 4 goal piles");
        if (tables.size() != cellTables.size()) return r.Fail("cellTables must name 8 table columns");
        if (cellFrees.size() < FirstExtraFreeCell) return r.Fail("cellFrees must name at least 4 free cells");
        std::copy(goals.begin(), goals.end(), cellGoals.begin());
        std::copy(tables.begin(), tables.end(), cellTables.begin());
    } else {
        v("cellGoals", std::vector<CellGoal*>(cellGoals.begin(), cellGoals.end()));
        v("cellTables", std::vector<CellTable*>(cellTables.begin(), cellTables.end()));
    }
}

DEFINE_TEMPLATE_FIELDS(Game);

void Game::Awake() {
    Instance = this;
    // Cell::OnTouch reports its move through this pointer; without it a move would never reach
    // OnStep.
    for (Cell* c : AllCells()) c->game = this;
    if (!ui) ui = GetNode()->GetComponentInParent<UIMiniGameFreeCell>();
}

void Game::Start() {
    Reset();
}

void Game::OnDestroy() {
    // If another game has taken over Instance, the shared selection is no longer this one's to
    // clear.
    if (Instance != this) return;
    Instance = nullptr;
    selectedCard = nullptr;
}

bool Game::CardsSliding() const {
    for (Cell* cell : AllCells())
        for (Card* card : cell->cardStack)
            if (card && card->Sliding()) return true;
    return false;
}

std::vector<Cell*> Game::AllCells() const {
    std::vector<Cell*> cells(cellFrees.begin(), cellFrees.end());
    cells.insert(cells.end(), cellGoals.begin(), cellGoals.end());
    cells.insert(cells.end(), cellTables.begin(), cellTables.end());
    // The lists may have empty slots; dropping them here lets callers use each pointer unchecked.
    std::erase(cells, nullptr);
    return cells;
}

// [SECTION] Dealing

std::vector<CardId> Game::RandomOrder(platform::Random& random) {
    std::vector<CardId> order;
    bool dealt[5][14] = {};
    while (order.size() < 52) {
        // Value is drawn before suit, and a card already dealt costs another pair of draws;
        // changing either would give another deal for the same random sequence.
        int value = random.Range(1, 14);
        int suit = random.Range(1, 5);
        if (dealt[suit][value]) continue;
        dealt[suit][value] = true;
        order.push_back({suit, value});
    }
    return order;
}

bool Game::IsWholePack(const std::vector<CardId>& order) {
    if (order.size() != 52) return false;
    bool seen[5][14] = {};
    for (CardId c : order) {
        // The range tests come first because suit and value index the array right after.
        if (c.suit < 1 || c.suit > 4 || c.value < 1 || c.value > 13 || seen[c.suit][c.value]) return false;
        seen[c.suit][c.value] = true;
    }
    // 52 valid cards without a repeat leave no room for a missing one.
    return true;
}

void Game::Reset() {
    Reset(RandomOrder(GameContext::Rng()));
}

void Game::Reset(const std::vector<CardId>& order) {
    // The stacks are empty as soon as this returns, though the old nodes last until the end of the
    // frame, so the new deal can start at once.
    for (Cell* c : AllCells()) c->DestroyAllCards();
    selectedCard = nullptr;
    freeCellNum = int(cellFrees.size());
    tableNum = int(cellTables.size());
    finish = false;
    if (IsWholePack(order)) {
        Deal(order);
    } else {
        platform::Log::Error("FreeCell: a deal must hold each of the 52 cards once; dealing at random");
        Deal(RandomOrder(GameContext::Rng()));
    }
}

void Game::Deal(const std::vector<CardId>& order) {
    std::array<Card*, 52> dealt{};
    for (size_t i = 0; i < order.size(); ++i) {
        CellTable* column = cellTables[i % 8];
        // The first eight cards lie on the columns, each later one on the card dealt eight before:
        // card 8 goes on card 0. As 52 = 6 * 8 + 4, the first four columns get seven cards and the
        // others six.
        platform::Node* parent = i < 8 ? (column ? column->GetNode() : nullptr) : dealt[i - 8]->GetNode();
        if (!parent) return;
        platform::Node* node = SceneNodeUtil::Load(cardObj, parent);
        Card* card = node ? node->GetComponent<Card>() : nullptr;
        if (!card) {
            if (node) node->Destroy();
            platform::Log::Error("FreeCell: the card template " + cardObj + " makes no card");
            return;
        }
        // Offsets are relative to the parent card and add up: a column's seventh card lies 6 * 0.5
        // = 3 units below its first.
        node->SetLocalPosition({0, i < 8 ? 0.f : -TableOffset, -5});
        node->SetLocalScale({1, 1, 1});
        node->SetName(Card::PictureName(order[i].suit, order[i].value));
        card->SetPicture(atlas + "/" + node->Name());
        card->value = order[i].value;
        card->suit = order[i].suit;
        card->cardPosition = GamePosition::Table;
        column->AddCardToStarck(card);
        dealt[i] = card;
    }
}

// [SECTION] Selection

bool Game::checkChildrenRecursive(const Card* card) {
    if (!card) return false;
    // Checks neighbouring pairs upwards: Club06 on Heart07 passes, Diamond06 on Heart07 fails as
    // both suits are even. A card with nothing on it passes.
    for (const Card *below = card, *above = card->Child(); above; below = above, above = above->Child())
        if (above->value != below->value - 1 || above->SameColour(*below)) return false;
    return true;
}

void Game::colorChildrenRecursive(Card* card, platform::Color colour) {
    for (Card* c = card; c; c = c->Child()) c->SetTint(colour);
}

void Game::ClearSelection() {
    if (Card* selected = selectedCard.Get()) colorChildrenRecursive(selected, NormalTint);
    selectedCard = nullptr;
}

// [SECTION] Finishing by itself

float Game::NextAutoDelay() {
    uint64_t frame = platform::Engine::Get().GetTime().frameCount;
    // The first step in a frame waits 0 s, the second 0.035, the third 0.07; a new frame starts
    // again at 0.
    autoIndex_ = frame == autoFrame_ ? autoIndex_ + 1 : 0;
    autoFrame_ = frame;
    return autoIndex_ * AutoStepDelay;
}

bool Game::AutoFinishOnce() {
    // The next value each suit needs, indexed by suit with slot 0 unused; Club05 on top of a goal
    // pile makes needed[1] 6.
    int needed[5] = {0, 1, 1, 1, 1};
    for (CellGoal* goal : cellGoals)
        if (Card* top = goal ? goal->Top() : nullptr) needed[top->suit] = top->value + 1;
    std::vector<Card*> uncovered;
    for (CellTable* t : cellTables)
        if (Card* top = t ? t->Top() : nullptr) uncovered.push_back(top);
    for (CellFree* f : cellFrees)
        if (Card* top = f ? f->Top() : nullptr) uncovered.push_back(top);
    // Columns were collected before free cells, so a fitting table card goes first.
    for (Card* card : uncovered) {
        if (card->suit < 1 || card->suit > 4 || card->value != needed[card->suit]) continue;
        CellGoal* target = nullptr;
        for (CellGoal* goal : cellGoals) {
            Card* top = goal ? goal->Top() : nullptr;
            // An ace takes the first empty pile; a higher card needs the pile whose top has its
            // suit, its value being checked above.
            if (card->value > 1 ? top && top->suit == card->suit : !top) {
                target = goal;
                break;
            }
        }
        if (!target) continue;
        target->MoveCardToCell(card, NextAutoDelay());
        return true;
    }
    return false;
}

void Game::AutoFinish() {
    // Each pass may uncover the next fitting card; cards only go to the goals here, so the loop
    // ends.
    while (AutoFinishOnce()) {
    }
}

void Game::OnStep() {
    if (ui) ui->OnStep();
    // A missing goal pile counts as unfilled, so the game is not won.
    for (CellGoal* goal : cellGoals)
        if (!goal || goal->cardStack.size() != 13) return;
    Finish();
}

void Game::Finish() {
    // From here Cell::OnTouch ignores touches until a reset clears the flag.
    finish = true;
    if (ui) ui->OnFinish();
}

void Game::Rules() {
    platform::Links::Open(platform::BuildSettings::GetString("FreeCellRulesUrl"));
}

// [SECTION] Checks and dump

std::string Game::CheckWhole() const {
    bool seen[5][14] = {};
    int cards = 0;
    for (const Cell* cell : AllCells()) {
        const auto& stack = cell->cardStack;
        for (size_t i = 0; i < stack.size(); ++i) {
            const Card* c = stack[i];
            std::string where = c->Name() + " in " + cell->GetNode()->Name();
            if (c->suit < 1 || c->suit > 4 || c->value < 1 || c->value > 13) return where + ": no such card";
            if (seen[c->suit][c->value]) return where + ": twice";
            seen[c->suit][c->value] = true;
            ++cards;
            if (c->cell != cell || c->cardPosition != cell->GetPosition()) return where + ": another cell";
            // The bottom card must hang on the cell's node, each other card on the one before it
            // in the stack.
            const platform::Node* below = i == 0 ? cell->GetNode() : stack[i - 1]->GetNode();
            if (c->GetNode()->Parent() != below) return where + ": lies elsewhere";
            if (cell->GetPosition() == GamePosition::Goal &&
                (c->suit != stack[0]->suit || c->value != int(i) + 1))
                return where + ": out of order";
        }
    }
    // Repeats have already returned, so a count of 52 means the full pack.
    return cards == 52 ? "" : fmt::format("{} cards", cards);
}

std::string Game::Summary() const {
    auto counts = [](const auto& cells) {
        std::string out;
        // A missing cell prints 0, so the later counts keep their places.
        for (const Cell* c : cells) out += fmt::format(" {}", c ? c->cardStack.size() : 0);
        return out;
    };
    const Card* selected = selectedCard.Get();
    return fmt::format("table{} free{} goal{} selected {} won {}", counts(cellTables), counts(cellFrees),
                       counts(cellGoals), selected ? selected->Name() : "none", finish ? "yes" : "no");
}

void Game::Describe(nlohmann::json& out) const {
    out["text"] = Summary();
}

}  // namespace MiniGame::FreeCell

REGISTER_COMPONENT(FreeCellGame, MiniGame::FreeCell::Game) {
    type.Handler("Rules", &MiniGame::FreeCell::Game::Rules);
}
