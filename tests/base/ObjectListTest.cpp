/*
 * Checks a doubly linked list that links nodes but does not own them. Items count their
 * destructions in a shared counter, which shows whether the list deleted anything, and valuesOf
 * verifies the links each time it reads the contents.
 */
#include "base/ObjectList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item : ListNode {
    Item(int value, int* destroyed = nullptr) : value(value), destroyed(destroyed) {}
    ~Item() override
    {
        if (destroyed)
            ++*destroyed;
    }
    int value;
    int* destroyed;
};

// Walks both directions and checks the invariants on the way.
std::vector<int> valuesOf(const ObjectList& list)
{
    std::vector<int> forward;
    const ListNode* previous = nullptr;
    for (ListNode* node = list.first(); node; node = node->next) {
        EXPECT_EQ(node->prev, previous);
        forward.push_back(static_cast<Item*>(node)->value);
        previous = node;
    }
    // After the walk `previous` is the last node reached, or null for an empty list, and has to
    // agree with the list's own end.
    EXPECT_EQ(previous, list.last());
    EXPECT_EQ(forward.size(), list.count());
    std::vector<int> backward;
    for (ListNode* node = list.last(); node; node = node->prev)
        backward.insert(backward.begin(), static_cast<Item*>(node)->value);
    EXPECT_EQ(forward, backward);
    return forward;
}

class ObjectListTest : public ::testing::Test {
protected:
    ~ObjectListTest() override
    {
        // The list does not delete its nodes, so what a test leaves in it is freed here. Each node
        // is unlinked first, because the loop takes the first node again.
        while (ListNode* node = list.first()) {
            list.unlink(node);
            delete node;
        }
    }
    Item* add(int value)
    {
        auto* item = new Item(value, &destroyed);
        list.append(item);
        return item;
    }
    ObjectList list;
    int destroyed = 0;
};

TEST_F(ObjectListTest, EmptyListHasNoMembers)
{
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(valuesOf(list).empty());
}

TEST_F(ObjectListTest, AppendKeepsOrderAndLinks)
{
    add(1);
    add(2);
    Item* three = add(3);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(three->next, nullptr);
}

TEST_F(ObjectListTest, UnlinkFromEveryPosition)
{
    Item* one = add(1);
    Item* two = add(2);
    Item* three = add(3);
    // Middle, first and then the sole remaining node: each case updates different neighbours and
    // ends of the list.
    list.unlink(two);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 3}));
    list.unlink(one);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{3}));
    list.unlink(three);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(destroyed, 0) << "unlink must not delete";
    delete one;
    delete two;
    delete three;
}

TEST(ListNodeTest, CopyStartsUnlinked)
{
    Item a(1), b(2);
    // Linked by hand, without a list, so that the copy has something it could wrongly take over.
    a.next = &b;
    b.prev = &a;
    Item copy(a);
    EXPECT_EQ(copy.next, nullptr);
    EXPECT_EQ(copy.prev, nullptr);
    EXPECT_EQ(copy.value, 1);
}

} // namespace
