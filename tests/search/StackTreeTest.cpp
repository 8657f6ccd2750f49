#include "search/StackTree.h"
#include "platform/core/Message.h"
#include "search/DTree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {
// A source tree of childless roots, one per cost, and a heap over them.
class THeapFixture : public ::testing::Test {
  protected:
    THeapFixture()
        : Messages([this](const std::string& text) { Shown.push_back(text); }), Source(nullptr),
          Heap(nullptr) {}

    // Value is set to 100 + id so that it differs from the id, and a mix-up of Value and Ref in
    // the copied entry would show.
    TNodeId AddEntry(float cost) {
        const TNodeId id = Source.AddNode(kNoNode);
        Source.Node(id).Data.Cost = cost;
        Source.Node(id).Data.Value = 100 + id;
        return id;
    }
    void PushAll(const std::vector<float>& costs) {
        for (const float cost : costs) {
            Heap.Push(Source, AddEntry(cost));
        }
    }
    // Stops on the count rather than on kNoNode, because popping an empty heap shows a message and
    // would break the checks that Shown is empty.
    std::vector<TNodeId> PopAll() {
        std::vector<TNodeId> order;
        while (Heap.NodeCount() > 0) {
            order.push_back(Heap.Pop());
        }
        return order;
    }

    // Must stay declared before Messages: the handler appends to it, and members are destroyed in
    // reverse order, so the handler goes first.
    std::vector<std::string> Shown;
    TScopedMessageHandler Messages;
    TDTree Source;
    TStackTree Heap;
};

struct TPopCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* Name;
    std::vector<float> Costs;   // pushed in this order; entry i is source node i
    std::vector<TNodeId> Order; // the order in which they pop
};

void PrintTo(const TPopCase& c, std::ostream* os) {
    *os << c.Name;
}

class THeapOrder : public THeapFixture, public ::testing::WithParamInterface<TPopCase> {};

// Takes a heap off its array: a second root made by hand breaks the heap's shape, and the
// heap keeps its links written out from then on, also once that node is gone again.
void LeaveTheArray(TStackTree& heap) {
    heap.AddNode(kNoNode);
    heap.DeleteLast();
}
} // namespace

TEST_P(THeapOrder, PopsInTheOrderOfTheTieRules) {
    PushAll(GetParam().Costs);
    EXPECT_EQ(PopAll(), GetParam().Order);
    EXPECT_TRUE(Shown.empty());
}

// The same rules where the heap works along its links (a heap that outgrew its first chunk,
// or one given a node by hand).
TEST_P(THeapOrder, PopsInTheOrderOfTheTieRulesAlongItsLinks) {
    const std::vector<float>& costs = GetParam().Costs;
    Heap.Push(Source, AddEntry(costs.front()));
    LeaveTheArray(Heap);
    ASSERT_EQ(Heap.NodeCount(), 1);
    PushAll(std::vector<float>(costs.begin() + 1, costs.end()));
    EXPECT_EQ(PopAll(), GetParam().Order);
    EXPECT_TRUE(Shown.empty());
}

// With {7, 7, 7} each push rises past its equal parent, giving 1, 0 and then 2, 0, 1. Popping 2
// moves 1 to the top, where it sinks below the equal 0, so the order is 2, 0, 1.
INSTANTIATE_TEST_SUITE_P(
    Heap, THeapOrder,
    ::testing::Values(
        TPopCase{"Ascending", {1, 2, 3}, {2, 1, 0}},
        TPopCase{"TwoEqualPopNewestFirst", {5, 5}, {1, 0}},
        TPopCase{"ThreeEqualPopAsCAB", {7, 7, 7}, {2, 0, 1}},
        // After the first pop the moved entry equals its only child and goes below it.
        TPopCase{"EqualToLargerChildMovesBelow", {5, 4, 4}, {0, 1, 2}},
        // Of two equal children the later one rises.
        TPopCase{"LaterOfEqualChildrenWins", {9, 3, 3, 1}, {0, 2, 1, 3}},
        // Children below the starting best score of -1e20: the first child is taken even
        // when the second is greater.
        TPopCase{"BelowStartScoreFirstChildIsTaken", {0, -3e30F, -2e30F, -5e30F}, {0, 1, 2, 3}},
        TPopCase{"Mixed", {2, 8, -1, 8, 3, 0.5F, 3}, {3, 1, 6, 4, 0, 5, 2}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(THeapFixture, EntryCopiesTheRecordAndHeapLinksAreRealParents) {
    const TNodeId id = AddEntry(4);
    Source.Node(id).Data.State = 2;
    Source.Node(id).Data.Flag = 1;
    PushAll({1, 9, 3, 2, 6});
    ASSERT_EQ(Heap.NodeCount(), 5);
    for (TNodeId i = 1; i < Heap.NodeCount(); ++i) {
        EXPECT_EQ(Heap.Parent(i), (i - 1) / 2);
    }
    Heap.Push(Source, id);
    bool found = false;
    for (TNodeId i = 0; i < Heap.NodeCount(); ++i) {
        const TData& entry = Heap.Node(i).Data;
        if (entry.Ref == id) {
            found = true;
            EXPECT_EQ(entry.Cost, 4.0F);
            EXPECT_EQ(entry.Value, 100 + id);
            EXPECT_EQ(entry.State, 2);
            EXPECT_EQ(entry.Flag, 1);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(Heap.Node(0).Data.Ref, 2); // cost 9
}

TEST_F(THeapFixture, OnlyEntryPopsAndResetStartsAgainFromARoot) {
    PushAll({1.5F});
    EXPECT_EQ(Heap.Pop(), 0);
    EXPECT_EQ(Heap.NodeCount(), 0);
    PushAll({1, 2, 3});
    Heap.Reset();
    EXPECT_EQ(Heap.NodeCount(), 0);
    EXPECT_EQ(Heap.Root(), kNoNode);
    // Reset clears the heap but not Source, which already holds nodes 0 to 3, so this entry is
    // source node 4 at heap node 0.
    Heap.Push(Source, AddEntry(0));
    EXPECT_EQ(Heap.Root(), 0);
    EXPECT_EQ(Heap.Node(0).Data.Ref, 4);
    EXPECT_TRUE(Shown.empty());
}

TEST_F(THeapFixture, PopOfAnEmptyHeapSaysSoAndReturnsNoNode) {
    const uint64_t before = Heap.PopCount();
    EXPECT_EQ(Heap.Pop(), kNoNode);
    EXPECT_EQ(Shown, (std::vector<std::string>{"stack is empty"}));
    // A pop that finds nothing still counts.
    EXPECT_EQ(Heap.PopCount(), before + 1);
    EXPECT_EQ(Heap.NodeCount(), 0);
}

// Past its first chunk of 1,024 nodes the heap is no longer one array: 1,030 entries of
// distinct costs, read node by node, are each held once and no node's cost is above its
// parent's; they pop from the greatest down.
TEST_F(THeapFixture, PastItsFirstChunkItStillPopsTheGreatestFirst) {
    constexpr int count = 1030;
    for (int i = 0; i < count; ++i) {
        Heap.Push(Source, AddEntry(static_cast<float>((i * 37) % count))); // 37 is prime to 1030
    }
    ASSERT_EQ(Heap.NodeCount(), count);
    std::vector<int> held(count, 0);
    for (TNodeId i = 0; i < count; ++i) {
        const TData& entry = Heap.Node(i).Data;
        ASSERT_GE(entry.Ref, 0) << "node " << i;
        ASSERT_LT(entry.Ref, count) << "node " << i;
        ++held[static_cast<std::size_t>(entry.Ref)];
        EXPECT_EQ(entry.Cost, Source.Node(entry.Ref).Data.Cost) << "node " << i;
        if (i > 0) {
            EXPECT_LE(entry.Cost, Heap.Node(Heap.Parent(i)).Data.Cost) << "node " << i;
        }
    }
    EXPECT_EQ(held, std::vector<int>(count, 1));
    const std::vector<TNodeId> order = PopAll();
    ASSERT_EQ(order.size(), std::size_t{count});
    for (int rank = 0; rank < count; ++rank) {
        EXPECT_EQ(Source.Node(order[static_cast<std::size_t>(rank)]).Data.Cost,
                  static_cast<float>(count - 1 - rank))
            << "pop " << rank;
    }
    EXPECT_TRUE(Shown.empty());
}

TEST_F(THeapFixture, RepeatedSearchSizedRoundsReuseTheirStorage) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            // 37 and 101 share no factor, so the costs run through 0 to 100 in scattered order,
            // each two or three times; hence the check below allows equal neighbours.
            Heap.Push(Source, AddEntry(static_cast<float>((i * 37) % 101)));
        }
        float previous = 1e30F;
        for (int i = 0; i < 150; ++i) {
            const float cost = Source.Node(Heap.Pop()).Data.Cost;
            EXPECT_LE(cost, previous);
            previous = cost;
        }
        Heap.Reset();
    }
    // Every round peaked at 300 entries, so pushing 300 more must fit in what is already reserved.
    const std::size_t reserved = Heap.ReservedBytes();
    for (int i = 0; i < 300; ++i) {
        Heap.Push(Source, AddEntry(1));
    }
    EXPECT_EQ(Heap.ReservedBytes(), reserved);
}
