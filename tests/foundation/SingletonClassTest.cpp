/*
 * Checks that a singleton class builds its object on first access and returns that same object
 * through both accessors.
 */
#include <gtest/gtest.h>

#include "foundation/SingletonClass.h"

namespace {
int constructed = 0;
class Counter : public SingletonClass<Counter> {
public:
    Counter() { ++constructed; }
};
}  // namespace

TEST(SingletonClassTest, BothNamesShareOneLazilyMadeInstance) {
    // An instance left by an earlier test would make the count and HasInstance wrong.
    Counter::ResetInstanceForTests();
    constructed = 0;
    EXPECT_FALSE(Counter::HasInstance());
    Counter& a = Counter::Singleton();
    Counter& b = Counter::Instance();
    EXPECT_EQ(&a, &b);
    Counter::CheckInstance();
    EXPECT_EQ(constructed, 1);
}
