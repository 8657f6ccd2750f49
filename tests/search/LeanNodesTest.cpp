// What the lean storage of trie nodes and the heap's computed links must keep: every record
// value set by hand, every event, and the links the tree was given.
#include "SearchFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

TEST(LeanTrie, RecordsSetByHandKeepEveryFieldAcrossLaterGrowth) {
    TDerevo trie(nullptr);
    ASSERT_TRUE(trie.AddVector(Bits("10"), 5));
    const TNodeId leaf = Walk(trie, Bits("10"));
    const TNodeId empty = Walk(trie, Bits("11"));
    TNode& node = trie.Node(empty);
    node.Data = TData{-8, 2.5F, 42, 7, 9};
    // A leaf that gets children by hand keeps its value beside them, and after them.
    trie.AddNode(leaf);
    trie.AddNode(leaf);
    EXPECT_EQ(trie.ChildCount(leaf), 2);
    EXPECT_EQ(trie.Depth(trie.LastChild(leaf)), 3);
    EXPECT_EQ(trie.Record(leaf).Value, 5);
    trie.DeleteLast();
    trie.DeleteLast();
    EXPECT_FALSE(trie.HasChildren(leaf));
    EXPECT_EQ(trie.Record(leaf).Value, 5);
    ASSERT_TRUE(trie.AddVector(Bits("01"), 6)); // the trie grows after the changes
    EXPECT_EQ(&trie.Node(empty), &node);
    const TData kept = trie.Record(empty);
    EXPECT_EQ(kept.Value, -8);
    EXPECT_EQ(kept.Cost, 2.5F);
    EXPECT_EQ(kept.Ref, 42);
    EXPECT_EQ(kept.State, 7);
    EXPECT_EQ(kept.Flag, 9);
    EXPECT_EQ(trie.Record(leaf).Value, 5);
    EXPECT_EQ(trie.Record(Walk(trie, Bits("01"))).Value, 6);
}

// A search for "1" scores both leaves: "1", the second slot of the root's pair, costs 1, "0"
// costs -3. Taken away and made again, that slot starts with a fresh record, as a new node does.
TEST(LeanTrie, ASlotMadeAgainAfterDeleteLastStartsWithAFreshRecord) {
    TDerevo trie(nullptr);
    trie.OnCost = MatchScore;
    ASSERT_TRUE(trie.AddVector(Bits("0"), 4));
    ASSERT_TRUE(trie.AddVector(Bits("1"), 5));
    const TNodeId leaf = Walk(trie, Bits("1"));
    ASSERT_EQ(leaf, 2);
    ASSERT_EQ(trie.SearchNode(Bits("1")), leaf);
    ASSERT_EQ(trie.Record(leaf).Cost, 1.0F);
    ASSERT_EQ(trie.Record(leaf).State, 1);
    trie.DeleteLast();
    EXPECT_EQ(trie.AddNode(trie.Root()), leaf);
    const TData fresh = trie.Record(leaf);
    EXPECT_EQ(fresh.Cost, 0.0F);
    EXPECT_EQ(fresh.State, 0);
    EXPECT_EQ(fresh.Value, 0);
    EXPECT_EQ(trie.Record(trie.FirstChild(trie.Root())).Cost, -3.0F); // its sibling keeps its own
}

TEST(LeanTrie, NodesComeInSiblingPairsOrNotAtAll) {
    TDerevo trie(nullptr);
    ASSERT_TRUE(trie.AddVector(Bits("1"), 1));
    const int32_t nodes = trie.NodeCount();
    // The root has its pair of children: a third one is refused and nothing is added.
    EXPECT_THROW(trie.AddNode(trie.Root()), std::logic_error);
    EXPECT_EQ(trie.NodeCount(), nodes);
    // A pair's second node must share the first one's parent.
    const TNodeId first = trie.AddNode(trie.FirstChild(trie.Root()));
    EXPECT_THROW(trie.AddNode(trie.LastChild(trie.Root())), std::logic_error);
    EXPECT_EQ(trie.AddNode(trie.FirstChild(trie.Root())), first + 1);
}

TEST(LeanTrie, AssignedNodeEventsFireForEveryNodeWithTheNodeItself) {
    TDerevo trie(nullptr);
    std::vector<const TNode*> made;
    trie.OnNewNode = [&made](TNode& node) {
        node.Data.Flag = 3;
        made.push_back(&node);
    };
    ASSERT_TRUE(trie.AddVector(Bits("01"), 4));
    ASSERT_EQ(made.size(), 4U);
    for (TNodeId id = 1; id <= 4; ++id) {
        EXPECT_EQ(made[static_cast<std::size_t>(id - 1)], &trie.Node(id));
        EXPECT_EQ(trie.Record(id).Flag, 3);
    }
    EXPECT_EQ(trie.Record(Walk(trie, Bits("01"))).Value, 4);
}

TEST(HeapShape, ANodeAddedByHandIsSiftedAlongItsOwnLinks) {
    TDTree source(nullptr);
    TStackTree heap(nullptr);
    for (const float cost : {5.0F, 3.0F}) {
        const TNodeId id = source.AddNode(kNoNode);
        source.Node(id).Data.Cost = cost;
        heap.Push(source, id);
    }
    // Node 2 made a child of node 1, not of the root as a pushed node would be.
    const TNodeId extra = heap.AddNode(1);
    heap.Node(extra).Data.Cost = 9.0F;
    heap.Node(extra).Data.Ref = 77;
    heap.SiftUp(extra);
    EXPECT_EQ(heap.Node(0).Data.Ref, 77);
    EXPECT_EQ(heap.Node(1).Data.Ref, 0); // the root's entry came down through node 1
    EXPECT_EQ(heap.Node(2).Data.Ref, 1);
}
