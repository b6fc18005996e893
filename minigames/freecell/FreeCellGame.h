#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"

namespace MiniGame::FreeCell {

class Card;
class Cell;
class CellFree;
class CellGoal;
class CellTable;
class UIMiniGameFreeCell;

// A card by its suit (1 to 4) and value (1 to 13).
struct CardId {
    int suit = 0;
    int value = 0;
    friend bool operator==(CardId, CardId) = default;
};

// The FreeCell table and its rules: the deal, selecting and moving runs by two touches, auto finish and
// the win. Sits on the node that holds the cells; the cards are made from the card template.
class Game : public platform::Component {
public:
    // One game at a time: the live one, the selected card and whether it is won are shared by all code.
    static inline Game* Instance = nullptr;
    static inline platform::Ref<Card> selectedCard;
    static inline bool finish = false;

    int freeCellNum = 0;  // counted at each reset
    int tableNum = 0;
    std::string cardObj;               // the card template's resource path
    std::string atlas;                 // the atlas of the 52 faces (sprites Club01 ... Heart13)
    std::vector<CellFree*> cellFrees;  // the first four always in play; more after a rewarded ad
    std::array<CellGoal*, 4> cellGoals{};
    std::array<CellTable*, 8> cellTables{};
    UIMiniGameFreeCell* ui = nullptr;  // the window holding the game, if any; it outlives the game

    static constexpr int FirstExtraFreeCell = 4;
    // A card on a table card lies this much lower (design units).
    static constexpr float TableOffset = 0.5f;
    // Auto-finish moves made at once slide one after another, this many seconds apart.
    static constexpr float AutoStepDelay = 0.035f;
    static constexpr platform::Color SelectedTint{255, 235, 4, 255};
    static constexpr platform::Color NormalTint{255, 255, 255, 255};

    // Clears the table and deals a random hand.
    void Reset();
    // Clears the table and deals this order (52 different cards; a prepared game or a test), or a random
    // hand with one error line when the order is not a whole pack.
    void Reset(const std::vector<CardId>& order);
    // Moves one uncovered card that fits onto its goal pile; false when none fits.
    bool AutoFinishOnce();
    void AutoFinish();
    // After every move: tells the window, then ends the game when every goal pile is full.
    void OnStep();
    void Finish();
    // Opens the rules of FreeCell in the browser (setting "FreeCellRulesUrl").
    void Rules();
    // Tints the selected chain back and forgets it.
    static void ClearSelection();

    // Whether the card and the chain lying on it form a run: each one lower and of the other colour.
    static bool checkChildrenRecursive(const Card* card);
    // Tints the card and every card of the chain lying on it.
    static void colorChildrenRecursive(Card* card, platform::Color colour);

    // Every cell: free cells, goal piles, table columns.
    std::vector<Cell*> AllCells() const;
    // Some card's picture is still on its way to where the card now lies.
    bool CardsSliding() const;
    // A random order of the 52 cards, drawn card by card as the deal does.
    static std::vector<CardId> RandomOrder(platform::Random& random);
    static bool IsWholePack(const std::vector<CardId>& order);
    // What is wrong with the table, or "" when every one of the 52 cards lies once, on the stack its cell
    // names, on the card below it in that stack, with its pile's kind; goal piles built up by suit.
    std::string CheckWhole() const;
    // One line for the automation: cards per column, free cell and goal pile, the selection, the win.
    std::string Summary() const;

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Deal(const std::vector<CardId>& order);
    // Which auto-finish step of this frame the next one is: its slide waits for the ones before it.
    float NextAutoDelay();

    uint64_t autoFrame_ = ~uint64_t(0);
    int autoIndex_ = 0;
};

}  // namespace MiniGame::FreeCell
