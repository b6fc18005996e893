/*
 * Plays FreeCell through its touch handlers on a running table and checks the outcome after each
 * step. A test usually lays a known deal with Reset, using an order built by Columns or Sorted,
 * then touches a card to select it and a second target to move it. The stacks, the selection and
 * the finish flag are then read directly, and ExpectWhole confirms that stacks, card fields and
 * scene nodes still agree. The selection and the finish flag are reached as statics of Game, so
 * they don't belong to one deal and Reset has to clear them.
 */
#include <functional>
#include <map>

#include "platform/twod/SpriteRenderer.h"

#include "tests/minigames/freecell/FreeCellFixture.h"

namespace FreeCellTest {
namespace {

// Lets tests name their touches as strings. The first touch of Move is meant to select and the
// second to name the target, so a selection left over from earlier would turn the first touch into
// a target.
class FreeCellGameTest : public FreeCellFixture {
protected:
    // Selects `from` and touches `to`: a card by name or a cell ("T3", "G0", "F1").
    void Move(const std::string& from, const std::string& to) {
        Touch(from);
        Touch(to);
    }
    // Two characters starting with T, G or F mean a cell. Card names can't be mistaken for one,
    // since even the shortest, such as "Club07", has six. A failed ASSERT in here leaves only this
    // helper, and the calling test runs on.
    void Touch(const std::string& target) {
        if (target.size() == 2 && (target[0] == 'T' || target[0] == 'G' || target[0] == 'F')) {
            // Takes a single digit and does no range check: the caller must keep to T0 to T7, G0
            // to G3 and the free cells that exist.
            int i = target[1] - '0';
            // The casts give the branches a common type. Pointers to two different derived cell
            // classes have none of their own in a conditional expression.
            Cell* cell = target[0] == 'T'   ? static_cast<Cell*>(T(i))
                         : target[0] == 'G' ? static_cast<Cell*>(G(i))
                                            : F(i);
            cell->OnTouch();
            return;
        }
        Card* card = C(target);
        ASSERT_NE(card, nullptr) << target;
        card->OnTouch();
    }
};

TEST_F(FreeCellGameTest, EveryDealIsTheWholePackInColumnsOfSevenAndSix) {
    // Holds the first column of each deal. A set drops duplicates, so 25 entries at the end prove
    // that no two seeds gave the same column 0.
    std::set<std::vector<std::string>> firstColumns;
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        engine->GetRandom().Seed(seed);
        game->Reset();
        Frames(1);
        // Four columns of seven and four of six make 28 + 24 = 52, so the goals and free cells
        // have to be empty.
        const size_t sizes[8] = {7, 7, 7, 7, 6, 6, 6, 6};
        for (int c = 0; c < 8; ++c) ASSERT_EQ(T(c)->cardStack.size(), sizes[c]) << "seed " << seed;
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(G(i)->cardStack.empty());
        for (CellFree* f : game->cellFrees) ASSERT_TRUE(f->cardStack.empty());
        ExpectWhole();
        firstColumns.insert(Names(T(0)));
        // Dealt row by row: card i of the deal lies in column i mod 8, on card i - 8.
        EXPECT_EQ(game->cellTables[3]->cardStack[2]->GetNode()->Parent(), T(3)->cardStack[1]->GetNode());
    }
    EXPECT_EQ(firstColumns.size(), 25u) << "deals repeat";
    // Old cards leave the scene with the deal that replaced them.
    EXPECT_EQ(game->GetNode()->GetComponentsInChildren<Card>().size(), 52u);
    EXPECT_EQ(game->freeCellNum, 6);
    EXPECT_EQ(game->tableNum, 8);
}

TEST_F(FreeCellGameTest, TheSameSeedDealsTheSameHand) {
    engine->GetRandom().Seed(7);
    auto a = Game::RandomOrder(engine->GetRandom());
    // Drawing an order advances the generator, so it needs the seed again before the second draw.
    engine->GetRandom().Seed(7);
    auto b = Game::RandomOrder(engine->GetRandom());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(Game::IsWholePack(a));
}

TEST_F(FreeCellGameTest, ADealThatIsNotAWholePackIsReplacedByARandomOne) {
    auto order = Sorted();
    // Position 5 of the sorted order is Diamond12 and position 6 is Spade12. The copy leaves
    // Spade12 twice and Diamond12 missing while the length stays 52, so a check of the size alone
    // would not notice.
    order[5] = order[6];
    game->Reset(order);
    // Compares the whole list of errors, so a second message would fail the test as well.
    EXPECT_EQ(errors, std::vector<std::string>{
                          "FreeCell: a deal must hold each of the 52 cards once; dealing at random"});
    ExpectWhole();
}

TEST_F(FreeCellGameTest, PicturesAreNamedAfterSuitAndValue) {
    // Values are padded to two digits, and suits count from 1 in the order Club, Diamond, Spade,
    // Heart.
    EXPECT_EQ(Card::PictureName(1, 1), "Club01");
    EXPECT_EQ(Card::PictureName(2, 10), "Diamond10");
    EXPECT_EQ(Card::PictureName(3, 12), "Spade12");
    EXPECT_EQ(Card::PictureName(4, 13), "Heart13");
    game->Reset(Sorted());
    for (Cell* cell : game->AllCells())
        for (Card* card : cell->cardStack) {
            auto* face = card->GetNode()->FindChild("face")->GetComponent<platform::SpriteRenderer>();
            EXPECT_EQ(face->sprite, "FreeCell/" + card->Name());
        }
}

// The deal of the move table: the columns end as listed (uncovered card last).
std::array<std::vector<std::string>, 8> MoveTableDeal() {
    // Columns puts fillers under the listed cards, kings first. Column 0 has room for 7 - 3 = 4 of
    // them, the four kings, so Spade09 lies on Heart13 and the run of three starts at Spade09. The
    // ten on Diamond10, Club10 and Heart10 give it one good target, one of the wrong colour and
    // one that is covered by Club04.
    return {{{"Spade09", "Heart08", "Club07"},
             {"Diamond10"},
             {"Club10"},
             {"Heart09"},
             {"Heart01"},
             {"Heart10", "Club04"},
             {"Heart02", "Club01"},
             {"Spade02", "Diamond02"}}};
}

// One row of the move table. Rows for refused moves leave the last two fields at their defaults,
// because the test then compares the old stack with itself before and after.
struct MoveCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;  // moves that must go through first
    std::string selected, target;
    bool moves;
    std::vector<std::string> after = {};  // when it moves: how the stack it joined then ends
    std::string afterCell = {};
};

// The base fixture is already a gtest test class, so only the parameter interface is mixed in.
// TestWithParam would bring in a second Test base.
class FreeCellMoveTest : public FreeCellGameTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FreeCellMoveTest, MovesOrDropsTheSelection) {
    const MoveCase& m = GetParam();
    game->Reset(Columns(MoveTableDeal()));
    for (auto& [from, to] : m.before) {
        Card* c = C(from);
        ASSERT_NE(c, nullptr);
        Cell* was = c->cell;
        Move(from, to);
        // A refused preparation would leave the case testing a different position, so it stops
        // here instead of reporting a misleading result.
        ASSERT_NE(C(from)->cell, was) << "setting up: " << from << " to " << to;
    }
    Card* selected = C(m.selected);
    Cell* was = selected->cell;
    // Copied before the first touch, so that a refused move can be shown to have left the order of
    // the stack unchanged, not just the card's cell.
    std::vector<std::string> wasNames = Names(was);
    Touch(m.selected);
    ASSERT_EQ(Selected(), selected) << "a run is selected by a touch";
    Touch(m.target);
    EXPECT_EQ(Selected(), nullptr) << "a second touch always drops the selection";
    if (m.moves) {
        Cell* now = selected->cell;
        EXPECT_NE(now, was);
        std::string cellName = now->GetNode()->Name();
        EXPECT_EQ(cellName, m.afterCell);
        std::vector<std::string> names = Names(now);
        ASSERT_GE(names.size(), m.after.size());
        // Compares only the tail of the stack, as fillers may lie beneath. The size check above
        // keeps the start iterator from falling before the beginning.
        EXPECT_EQ(std::vector<std::string>(names.end() - m.after.size(), names.end()), m.after);
    } else {
        EXPECT_EQ(selected->cell, was);
        EXPECT_EQ(Names(was), wasNames);
    }
    ExpectWhole();
}

// Many rows differ from an allowed move in one respect. Heart10 has the right value and colour for
// Spade09 but is covered; Heart09 has the right colour but the same value. Heart02 is refused on
// its ace while it carries Club01, and accepted once Club01 has gone to G1. Cards may also leave a
// goal again: Club01 comes down onto the red Diamond02. The names become part of the gtest test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, FreeCellMoveTest,
    ::testing::Values(
        MoveCase{"RunOfThreeOntoARedTen",
                 {},
                 "Spade09",
                 "Diamond10",
                 true,
                 {"Diamond10", "Spade09", "Heart08", "Club07"},
                 "cellTable1"},
        MoveCase{"OntoTheSameColour", {}, "Spade09", "Club10", false},
        MoveCase{"OntoACardNotOneHigher", {}, "Spade09", "Heart09", false},
        MoveCase{"OntoACoveredCard", {}, "Spade09", "Heart10", false},
        MoveCase{"OntoACardOfTheSelectedRun", {}, "Spade09", "Club07", false},
        MoveCase{"TheSelectedCardAgain", {}, "Club07", "Club07", false},
        MoveCase{"RunIntoAFreeCell", {}, "Heart08", "F0", false},
        MoveCase{"SingleCardIntoAFreeCell", {}, "Club07", "F0", true, {"Club07"}, "cellFree0"},
        MoveCase{
            "IntoTheSecondFreeCell", {{"Club07", "F0"}}, "Heart08", "F1", true, {"Heart08"}, "cellFree1"},
        MoveCase{"OntoAFreeCellCard", {{"Club07", "F0"}}, "Heart08", "Club07", false},
        MoveCase{"FreeCellCardSelectedAgain", {{"Club07", "F0"}}, "Club07", "Club07", false},
        MoveCase{"FreeCellCardBackOntoTheColumnBelow",
                 {{"Club07", "F0"}},
                 "Club07",
                 "Heart08",
                 true,
                 {"Spade09", "Heart08", "Club07"},
                 "cellTable0"},
        MoveCase{"AceOntoAnEmptyGoal", {}, "Heart01", "G0", true, {"Heart01"}, "cellGoal0"},
        MoveCase{"TwoOntoAnEmptyGoal", {}, "Diamond02", "G0", false},
        MoveCase{"RunOntoAnEmptyGoal", {}, "Heart02", "G0", false},
        MoveCase{"TwoCardRunOntoItsAce", {{"Heart01", "G0"}}, "Heart02", "Heart01", false},
        MoveCase{"SingleTwoOntoItsAce",
                 {{"Heart01", "G0"}, {"Club01", "G1"}},
                 "Heart02",
                 "Heart01",
                 true,
                 {"Heart01", "Heart02"},
                 "cellGoal0"},
        MoveCase{"TwoOntoAnAceOfAnotherSuit", {{"Club01", "G0"}}, "Diamond02", "Club01", false},
        MoveCase{"GoalCardSelectedAgain", {{"Heart01", "G0"}}, "Heart01", "Heart01", false},
        MoveCase{"GoalCardBackOntoATableCard",
                 {{"Club01", "G0"}},
                 "Club01",
                 "Diamond02",
                 true,
                 {"Spade02", "Diamond02", "Club01"},
                 "cellTable7"},
        MoveCase{"GoalCardIntoAFreeCell", {{"Club01", "G0"}}, "Club01", "F2", true, {"Club01"}, "cellFree2"},
        MoveCase{"FreeCellCardOntoAnEmptyGoal",
                 {{"Club01", "F3"}},
                 "Club01",
                 "G2",
                 true,
                 {"Club01"},
                 "cellGoal2"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(FreeCellGameTest, AnEmptyColumnTakesTheWholeRun) {
    game->Reset(Columns(MoveTableDeal()));
    // Clear column 4 by hand, onto column 5.
    while (Card* top = T(4)->Top()) T(5)->MoveCardToCell(top);
    ExpectWhole();
    Move("Spade09", "T4");
    EXPECT_EQ(Names(T(4)), (std::vector<std::string>{"Spade09", "Heart08", "Club07"}));
    EXPECT_EQ(C("Spade09")->GetNode()->Parent(), T(4)->GetNode());
    ExpectWhole();
}

TEST_F(FreeCellGameTest, ARunOfAnyLengthMovesWhatTheFreeCellsHold) {
    // Column 0 is exactly the seven listed cards, with no filler beneath, so moving the run must
    // leave it empty. Column 1 gets six fillers under its king.
    game->Reset(Columns({{{"Diamond12", "Spade11", "Heart10", "Club09", "Diamond08", "Spade07", "Heart06"},
                          {"Club13"},
                          {},
                          {},
                          {"Diamond01"},
                          {"Spade01"},
                          {"Heart01"},
                          {"Club01"}}}));
    // Every free cell full: the common rule would allow a single card only.
    Move("Diamond01", "F0");
    Move("Spade01", "F1");
    Move("Heart01", "F2");
    Move("Club01", "F3");
    Touch("Diamond12");
    ASSERT_EQ(Selected(), C("Diamond12"));
    EXPECT_EQ(C("Heart06")->Tint(), Game::SelectedTint);
    Touch("Club13");
    EXPECT_TRUE(T(0)->cardStack.empty());
    // Six fillers, the king and the seven cards of the run: 6 + 1 + 7 = 14.
    EXPECT_EQ(Names(T(1)).size(), 14u);
    EXPECT_EQ(Names(T(1)).back(), "Heart06");
    // Each card of the run lies half a card lower than the one it is on.
    EXPECT_FLOAT_EQ(C("Heart06")->PositionInGame().y - C("Diamond12")->PositionInGame().y,
                    -6 * Game::TableOffset);
    ExpectWhole();
}

TEST_F(FreeCellGameTest, ANonRunSelectsNothingAndATouchOnANonRunTargetSelectsNothingEither) {
    game->Reset(Columns({{{"Spade09", "Heart08", "Club06"}, {"Diamond10"}, {}, {}, {}, {}, {}, {}}}));
    Touch("Heart08");  // Club06 on it: not one lower
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(C("Heart08")->Tint(), Game::NormalTint);
    // An uncovered card has nothing on it that could break the order, so it can be selected even
    // where the card beneath it can't.
    Touch("Club06");
    ASSERT_EQ(Selected(), C("Club06"));
    Touch("Spade09");  // not a target, though it would start a run of its own
    EXPECT_EQ(Selected(), nullptr);
    ExpectWhole();
}

TEST_F(FreeCellGameTest, TouchingACellWithNothingSelectedDoesNothing) {
    // Nothing is selected, so neither the empty cells nor those under a column have a card to
    // receive.
    for (Cell* cell : game->AllCells()) cell->OnTouch();
    EXPECT_EQ(Selected(), nullptr);
    ExpectWhole();
}

TEST_F(FreeCellGameTest, AutoFinishTakesAcesInColumnOrderThenWhatBecomesUncovered) {
    game->Reset(Columns(
        {{{}, {"Club03", "Heart02", "Club01"}, {}, {"Heart03", "Club02", "Heart01"}, {}, {}, {}, {}}}));
    // The fillers leave the other aces and twos at the end of column 7.
    ASSERT_EQ(Names(T(7)), (std::vector<std::string>{"Diamond03", "Spade03", "Diamond02", "Spade02",
                                                     "Diamond01", "Spade01"}));
    int onGoals = 0;
    // Each successful pass must raise the goal total by exactly one, and the table is checked
    // between passes, not just at the end.
    while (game->AutoFinishOnce()) {
        int now = 0;
        for (int i = 0; i < 4; ++i) now += int(G(i)->cardStack.size());
        ASSERT_EQ(now, onGoals + 1) << "one card per pass";
        onGoals = now;
        ExpectWhole();
    }
    // Only the start of each pile is compared, because more cards follow: the four fours end
    // column 6 and go up once the threes are there. The min keeps resize from padding a shorter
    // pile with blank names.
    auto first = [this](int goal, size_t n) {
        auto names = Names(G(goal));
        names.resize(std::min(n, names.size()));
        return names;
    };
    EXPECT_EQ(first(0, 3), (std::vector<std::string>{"Club01", "Club02", "Club03"}));
    EXPECT_EQ(first(1, 3), (std::vector<std::string>{"Heart01", "Heart02", "Heart03"}));
    EXPECT_EQ(first(2, 3), (std::vector<std::string>{"Spade01", "Spade02", "Spade03"}));
    EXPECT_EQ(first(3, 3), (std::vector<std::string>{"Diamond01", "Diamond02", "Diamond03"}));
    // Nothing uncovered fits any more.
    std::map<int, int> needed{{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    // Works out the next value each suit wants. A suit without a pile still wants its ace, and a
    // finished suit wants 14, which no card has.
    for (int i = 0; i < 4; ++i)
        if (Card* top = G(i)->Top()) needed[top->suit] = top->value + 1;
    for (Cell* cell : game->AllCells())
        if (Card* top = cell->Top(); top && cell->GetPosition() != GamePosition::Goal) {
            EXPECT_NE(top->value, needed[top->suit]) << top->Name() << " was left behind";
        }
}

TEST_F(FreeCellGameTest, AutoFinishTakesCardsFromFreeCellsAfterTheColumns) {
    // Every ace and two listed, so that no filler fits before its suit's two is up.
    game->Reset(Columns({{{"Diamond01", "Club01", "Diamond02", "Club02", "Club13", "Heart02", "Spade01"},
                          {"Spade02"},
                          {},
                          {},
                          {},
                          {},
                          {},
                          {"Spade13", "Heart13", "Diamond13", "Spade12", "Heart12", "Heart01"}}}));
    // With both aces parked, no column ends in an ace: Club01 and Diamond01 are buried in column
    // 0. Spade01 goes to F3 and Heart01 to F1, so the order of the cells, not of the moves,
    // decides which goes up first.
    Move("Spade01", "F3");
    Move("Heart01", "F1");
    ASSERT_TRUE(game->AutoFinishOnce());
    EXPECT_EQ(Names(G(0)), std::vector<std::string>{"Heart01"})
        << "no column card fits: the first free cell's";
    // Both Heart02, now at the end of column 0, and Spade01 in F3 would fit, so this pass shows
    // which source is tried first.
    ASSERT_TRUE(game->AutoFinishOnce());
    EXPECT_EQ(Names(G(0)), (std::vector<std::string>{"Heart01", "Heart02"}))
        << "columns come before free cells";
    game->AutoFinish();
    // Spade01 starts the second pile, as hearts already hold the first.
    EXPECT_EQ(Names(G(1)).front(), "Spade01");
    EXPECT_TRUE(F(3)->cardStack.empty());
    ExpectWhole();
}

TEST_F(FreeCellGameTest, TheSortedDealFinishesAndThenIgnoresEveryTouch) {
    game->Reset(Sorted());
    game->AutoFinish();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(G(i)->cardStack.size(), 13u);
    EXPECT_FALSE(Game::finish) << "the win is decided by the step that follows";
    // Calls the step by hand, so the flag can be seen on both sides of it without running a frame.
    game->OnStep();
    EXPECT_TRUE(Game::finish);
    Card* king = G(0)->Top();
    king->OnTouch();
    EXPECT_EQ(Selected(), nullptr);
    F(0)->OnTouch();
    EXPECT_TRUE(F(0)->cardStack.empty());
    ExpectWhole();
    game->Reset();
    EXPECT_FALSE(Game::finish);
    ExpectWhole();
}

TEST_F(FreeCellGameTest, ResetDropsTheSelection) {
    game->Reset(Columns(MoveTableDeal()));
    // Leaves a card of the old deal selected. After Reset that card is replaced, so the selection
    // must not carry over.
    Touch("Spade09");
    ASSERT_NE(Selected(), nullptr);
    game->Reset();
    EXPECT_EQ(Selected(), nullptr);
    ExpectWhole();
}

// A card can't be laid on a card of its own column, which the rules tell by horizontal position: no free
// cell or goal pile may stand exactly above a column, or its card could not come down onto that column.
TEST_F(FreeCellGameTest, NoFreeCellOrGoalPileSharesAColumnsPlace) {
    // Collects both kinds as plain cells so that one loop can compare them with every column. The
    // comparison of x is exact.
    std::vector<Cell*> tops(game->cellFrees.begin(), game->cellFrees.end());
    tops.insert(tops.end(), game->cellGoals.begin(), game->cellGoals.end());
    for (Cell* top : tops)
        for (CellTable* column : game->cellTables)
            EXPECT_NE(top->GetNode()->LocalPosition().x, column->GetNode()->LocalPosition().x)
                << top->GetNode()->Name() << " above " << column->GetNode()->Name();
}

// The check that scripts run on the real binary tells a broken table from a whole one.
TEST_F(FreeCellGameTest, TheWholenessCheckFindsACardOutOfPlace) {
    EXPECT_EQ(game->CheckWhole(), "");
    Card* top = T(0)->Top();
    T(1)->cardStack.push_back(top);  // listed twice, and lying elsewhere than the stack says
    EXPECT_EQ(game->CheckWhole(), top->Name() + " in cellTable1: twice");
    // Each damage is undone or extended by hand before the next check. Here the duplicate goes
    // first, then the card's own entry, which leaves it in no stack at all: 51 cards.
    T(1)->cardStack.pop_back();
    T(0)->cardStack.pop_back();
    EXPECT_EQ(game->CheckWhole(), "51 cards");
    T(0)->cardStack.push_back(top);
    // Changes only the card's own field. Its stack still lists it in column 0, so the disagreement
    // is reported under cellTable0.
    top->cell = T(2);
    EXPECT_EQ(game->CheckWhole(), top->Name() + " in cellTable0: another cell");
    top->cell = T(0);
    EXPECT_EQ(game->CheckWhole(), "");
}

// Thousands of touches on seeded deals, most of them refused: on any card (covered ones too), on any cell
// (covered ones too), the auto button, new deals. After each the pack is whole and every card where its
// stack says.
TEST_F(FreeCellGameTest, RandomTouchesKeepThePackWhole) {
    // The touches have their own generator, apart from the engine's that deals the cards, so both
    // repeat from run to run.
    platform::Random rng(20261224);
    int moves = 0, autoMoves = 0;
    for (uint64_t deal = 1; deal <= 12; ++deal) {
        engine->GetRandom().Seed(deal);
        game->Reset();
        for (int i = 0; i < 400; ++i) {
            std::vector<Card*> all, uncovered;
            std::vector<Cell*> cells = game->AllCells();
            for (Cell* c : cells) {
                all.insert(all.end(), c->cardStack.begin(), c->cardStack.end());
                if (c->Top()) uncovered.push_back(c->Top());
            }
            size_t before = 0;
            for (Cell* c : game->cellGoals) before += c->cardStack.size();
            std::vector<size_t> sizes;
            for (Cell* c : cells) sizes.push_back(c->cardStack.size());
            // Range leaves out its upper end, so kind runs from 0 to 99: 30 in 100 steps play a
            // legal move, 15 touch any card, 30 an uncovered one, 22 a cell, and 3 run auto
            // finish. With no legal move left, the first group falls through to touching any card.
            int kind = rng.Range(0, 100);
            auto legal = LegalMoves(*game);
            if (kind < 30 && !legal.empty()) {
                LegalMove m = legal[rng.Range(0, int(legal.size()))];
                // An earlier random touch may have left a card selected, and then touching m.card
                // would count as choosing a target.
                Game::ClearSelection();
                m.card->OnTouch();
                ASSERT_EQ(Game::selectedCard.Get(), m.card);
                if (m.onto)
                    m.onto->OnTouch();
                else
                    m.into->OnTouch();
                ASSERT_EQ(m.card->cell, m.onto ? m.onto->cell : m.into) << "a legal move was refused";
            } else if (kind < 45) {
                all[rng.Range(0, int(all.size()))]->OnTouch();
            } else if (kind < 75) {
                uncovered[rng.Range(0, int(uncovered.size()))]->OnTouch();
            } else if (kind < 97) {
                cells[rng.Range(0, int(cells.size()))]->OnTouch();
            } else {
                Game::ClearSelection();
                game->AutoFinish();
                size_t after = 0;
                for (Cell* c : game->cellGoals) after += c->cardStack.size();
                autoMoves += int(after - before);
            }
            std::vector<size_t> now;
            for (Cell* c : cells) now.push_back(c->cardStack.size());
            // Counts steps, not cards: a move between cells changes two stack sizes, and an auto
            // finish adds at most one here however many cards it takes.
            moves += now != sizes;
            ExpectWhole();
            ASSERT_EQ(game->CheckWhole(), "");
            // A failed ASSERT inside ExpectWhole returns only from the helper, so the loop has to
            // be left here or it would go on with a broken table.
            if (HasFatalFailure()) return;
            if (i % 16 == 0) Frames(1);
        }
    }
    // The touches found real moves, not only refusals.
    EXPECT_GT(moves, 1000);
    EXPECT_GT(autoMoves, 0);
}

}  // namespace
}  // namespace FreeCellTest
