/*
 * Checks a doubly linked list that owns its entries: which operations delete an entry, which hand
 * it over and which move it to another list. Items count their destructions through a pointer to a
 * shared counter, so each test can tell a deletion from a mere unlinking. valuesOf reads the
 * contents and verifies links, count and both ends on the way.
 */
#include "base/OwnedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item : ListLinks<Item> {
    Item(int value, int* destroyed = nullptr) : value(value), destroyed(destroyed) {}
    // A copy keeps the pointer to the counter, so the destruction of copied entries is counted
    // too.
    Item(const Item& other) = default;
    ~Item()
    {
        if (destroyed)
            ++*destroyed;
    }
    int value;
    int* destroyed;
};

// Walks both directions and checks the invariants on the way.
std::vector<int> valuesOf(const OwnedList<Item>& list)
{
    std::vector<int> forward;
    const Item* previous = nullptr;
    // Walks by the list's iterator, while the way back follows the prev links; both must give the
    // same values.
    for (const Item& item : list) {
        EXPECT_EQ(item.prev, previous);
        forward.push_back(item.value);
        previous = &item;
    }
    EXPECT_EQ(previous, list.last());
    EXPECT_EQ(forward.size(), list.count());
    EXPECT_EQ(list.empty(), forward.empty());
    std::vector<int> backward;
    for (const Item* item = list.last(); item; item = item->prev)
        backward.insert(backward.begin(), item->value);
    EXPECT_EQ(forward, backward);
    return forward;
}

class OwnedListTest : public ::testing::Test {
protected:
    Item* add(int value) { return list.append(new Item(value, &destroyed)); }

    // Declared before the list and so destroyed after it: the list's destructor deletes its
    // entries, and each of them still increments this counter.
    int destroyed = 0;
    OwnedList<Item> list;
};

TEST_F(OwnedListTest, EmptyListHasNoEntries)
{
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    EXPECT_EQ(list.at(0), nullptr);
    Item outsider(9);
    // An entry that is not in the list gives the count as its index, which is 0 for an empty list.
    EXPECT_EQ(list.indexOf(&outsider), 0u);
    list.clear();
    EXPECT_TRUE(valuesOf(list).empty());
}

TEST_F(OwnedListTest, AppendKeepsOrderAndLinks)
{
    add(1);
    add(2);
    Item* three = add(3);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(three->next, nullptr);
}

TEST_F(OwnedListTest, AtAndIndexOfCountFromFirst)
{
    Item* one = add(1);
    Item* two = add(2);
    Item* three = add(3);
    EXPECT_EQ(list.at(0), one);
    EXPECT_EQ(list.at(1), two);
    EXPECT_EQ(list.at(list.count() - 1), three);
    // One past the last index gives null and is not an error, matching the index that indexOf
    // returns for an outsider.
    EXPECT_EQ(list.at(list.count()), nullptr);
    EXPECT_EQ(list.indexOf(one), 0u);
    EXPECT_EQ(list.indexOf(three), 2u);
    Item outsider(9);
    EXPECT_EQ(list.indexOf(&outsider), list.count());
}

TEST_F(OwnedListTest, InsertBeforeFirstBecomesFirstAndKeepsLast)
{
    Item* one = add(1);
    Item* two = add(2);
    // Inserting before the first entry has to move the list's start; the insertion before `two`
    // changes inner links alone, so the last entry stays.
    list.insertBefore(new Item(0, &destroyed), one);
    list.insertBefore(new Item(5, &destroyed), two);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{0, 1, 5, 2}));
    EXPECT_EQ(list.last(), two);
}

TEST_F(OwnedListTest, UnlinkFromEveryPositionHandsTheEntryOver)
{
    Item* one = add(1);
    Item* two = add(2);
    Item* three = add(3);
    EXPECT_EQ(list.unlink(two), two);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 3}));
    list.unlink(one);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{3}));
    list.unlink(three);
    EXPECT_TRUE(valuesOf(list).empty());
    EXPECT_EQ(destroyed, 0) << "unlink must not delete";
    // The links are cleared on the way out, so an entry handed over does not point into the list
    // it left.
    EXPECT_EQ(two->next, nullptr);
    EXPECT_EQ(two->prev, nullptr);
    // Unlinking passed the ownership to the test; the list no longer deletes these.
    delete one;
    delete two;
    delete three;
}

TEST_F(OwnedListTest, RemoveAndReplaceDeleteTheEntryThatLeaves)
{
    add(1);
    Item* two = add(2);
    Item* three = add(3);
    // The new entry takes the place of the old one, which is deleted at once: the counter goes to
    // 1 here and to 2 with the removal below.
    list.replace(two, new Item(20, &destroyed));
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 20, 3}));
    EXPECT_EQ(destroyed, 1);
    list.remove(three);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 20}));
    EXPECT_EQ(destroyed, 2);
}

TEST_F(OwnedListTest, ClearAndTheEndOfTheListRunEveryDestructorOnce)
{
    for (int i = 0; i < 5; ++i)
        add(i);
    list.clear();
    EXPECT_EQ(destroyed, 5);
    EXPECT_TRUE(valuesOf(list).empty());
    {
        // Leaving the block destroys the list with two entries in it, which brings the counter
        // from 5 to 7.
        OwnedList<Item> scoped;
        scoped.append(new Item(1, &destroyed));
        scoped.append(new Item(2, &destroyed));
    }
    EXPECT_EQ(destroyed, 7);
}

TEST_F(OwnedListTest, ACopyHoldsCopiesAndAppendAllMovesEveryEntryInOrder)
{
    Item* one = add(1);
    add(2);
    OwnedList<Item> copy(list);
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{1, 2}));
    EXPECT_NE(copy.first(), one) << "a copy of each entry, not the entry";
    // Appends copies of 1 and 2 behind those already there and leaves the source list as it was.
    copy.appendCopies(list);
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{1, 2, 1, 2}));

    OwnedList<Item> other;
    other.append(new Item(7, &destroyed));
    // Takes the entries themselves, so `other` ends up empty and its destructor has nothing to
    // delete.
    list.appendAll(other);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 7}));
    EXPECT_TRUE(valuesOf(other).empty());
    EXPECT_EQ(list.first(), one) << "the entries keep their addresses";
    // Still 0, as moving deletes nothing and the copies live until the end of the test.
    EXPECT_EQ(destroyed, 0);
}

TEST_F(OwnedListTest, AdvanceStopsAtTheLastEntry)
{
    Item* one = add(1);
    Item* two = add(2);
    Item* three = add(3);
    struct Case {
        Item* from;
        unsigned steps;
        Item* expected;
    };
    // Two steps from `one` reach `three`; five steps from `three` stay there, since there is no
    // next entry. Starting from null gives null.
    const Case cases[] = {{two, 0, two}, {one, 2, three}, {three, 5, three}, {nullptr, 1, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(advance(c.from, c.steps), c.expected) << "steps " << c.steps;
}

TEST(ListLinksTest, CopyStartsUnlinked)
{
    Item a(1), b(2);
    a.next = &b;
    b.prev = &a;
    // The copy takes the value but not the links; with them it would point at neighbours that do
    // not know it.
    Item copy(a);
    EXPECT_EQ(copy.next, nullptr);
    EXPECT_EQ(copy.prev, nullptr);
    EXPECT_EQ(copy.value, 1);
}

} // namespace
