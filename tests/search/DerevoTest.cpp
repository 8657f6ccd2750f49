/*
 * Checks a binary trie that stores bit vectors with their values, and the best-first search over
 * it. AddVector lays a path of nodes bit by bit, and the first vector fixes the length that later
 * ones must have. Search takes nodes from a heap by cost, scores their non-empty children through
 * OnCost and goes on until it reaches a node as deep as the query is long, or the heap runs dry.
 * OnCost therefore has to be set before a search, which the fixture does. The tests count pops to
 * pin down the path taken, and look for an empty heap afterwards because the next search uses the
 * same one.
 */
#include "SearchFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {
class TTrie : public ::testing::Test {
  protected:
    TTrie() : Trie(nullptr) { Trie.OnCost = MatchScore; }

    // Searches and returns the leaf's value (or -1 for no node) and the number of pops.
    std::pair<int32_t, uint64_t> Find(const std::string& query) {
        // The heap's count runs on from search to search, so only the difference belongs to this
        // one.
        const uint64_t before = Trie.Heap().PopCount();
        const TNode* leaf = Trie.Search(Bits(query));
        return {leaf ? leaf->Data.Value : -1, Trie.Heap().PopCount() - before};
    }

    // Declared before the trie, so it is built first and destroyed last, and is there for the
    // trie's whole life.
    TMessageRecorder Messages;
    TDerevo Trie;
};
} // namespace

TEST_F(TTrie, StoresEachVectorOnceAlongItsBitPath) {
    EXPECT_EQ(Trie.NodeCount(), 1);
    EXPECT_EQ(Trie.Node(Trie.Root()).Data.State, 0);
    ASSERT_TRUE(Trie.AddVector(Bits("010"), 7));
    // Each branch has two children, so the count is 1 + 2 x branches. 010 makes branches of the
    // root, 0 and 01, giving 7; 110 below adds 1 and 11, giving 11.
    EXPECT_EQ(Trie.NodeCount(), 7);
    ASSERT_TRUE(Trie.AddVector(Bits("011"), 9));
    EXPECT_EQ(Trie.NodeCount(), 7); // shares the first two levels, the last level exists
    ASSERT_TRUE(Trie.AddVector(Bits("110"), 4));
    EXPECT_EQ(Trie.NodeCount(), 11);
    EXPECT_EQ(Trie.VectorCount(), 3);
    EXPECT_EQ(Trie.VectorLength(), 3);

    const TNodeId leaf = Walk(Trie, Bits("011"));
    ASSERT_NE(leaf, kNoNode);
    EXPECT_EQ(Trie.Depth(leaf), 3);
    // State tells the kinds of node apart: 0 is empty, 1 a leaf and 2 a branch.
    EXPECT_EQ(Trie.Node(leaf).Data.State, 1);
    EXPECT_EQ(Trie.Node(leaf).Data.Value, 9);
    EXPECT_EQ(Trie.Node(Trie.Parent(leaf)).Data.State, 2);
    // 00 exists only as the sibling of 01; no vector passes through it, so it stays empty.
    EXPECT_EQ(Trie.Node(Walk(Trie, Bits("00"))).Data.State, 0);
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(TTrie, DuplicateIsRefusedSilentlyAndKeepsTheFirstValue) {
    ASSERT_TRUE(Trie.AddVector(Bits("101"), 1));
    const int32_t nodes = Trie.NodeCount();
    // A repeated vector is an ordinary outcome told by the result alone, unlike a wrong length,
    // which also shows a message.
    EXPECT_FALSE(Trie.AddVector(Bits("101"), 2));
    EXPECT_EQ(Trie.VectorCount(), 1);
    EXPECT_EQ(Trie.NodeCount(), nodes);
    EXPECT_EQ(Trie.Node(Walk(Trie, Bits("101"))).Data.Value, 1);
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(TTrie, WrongLengthIsRefusedWithAMessageAndLeavesTheTrieAlone) {
    ASSERT_TRUE(Trie.AddVector(TArrayBOL(100, true), 1));
    const int32_t nodes = Trie.NodeCount();
    EXPECT_FALSE(Trie.AddVector(TArrayBOL(99, false), 2));
    EXPECT_FALSE(Trie.AddVector(TArrayBOL(101, false), 3));
    EXPECT_EQ(Messages.Shown,
              (std::vector<std::string>{"Proc_ADD:Size Vect=OFF", "Proc_ADD:Size Vect=OFF"}));
    EXPECT_EQ(Trie.NodeCount(), nodes);
    EXPECT_EQ(Trie.VectorCount(), 1);
    EXPECT_EQ(Trie.VectorLength(), 100);
}

// Length 0 counts as a length that has been set, not as one still open. The second empty vector is
// thus a silent duplicate, while the one-bit vector has the wrong length and gives the single
// message.
TEST_F(TTrie, EmptyFirstVectorMakesTheRootALeaf) {
    ASSERT_TRUE(Trie.AddVector({}, 42));
    EXPECT_EQ(Trie.NodeCount(), 1);
    EXPECT_EQ(Trie.Node(Trie.Root()).Data.State, 1);
    EXPECT_EQ(Trie.VectorLength(), 0);
    EXPECT_FALSE(Trie.AddVector({}, 43));
    EXPECT_FALSE(Trie.AddVector(Bits("1"), 44));
    // The root is already as deep as the empty query is long, so it is returned without a pop.
    EXPECT_EQ(Find(""), std::make_pair(42, uint64_t{0}));
    EXPECT_EQ(Messages.Shown, (std::vector<std::string>{"Proc_ADD:Size Vect=OFF"}));
}

namespace {
struct TSearchCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    std::vector<std::pair<const char*, int32_t>> Stored;
    const char* Query;
    int32_t Value;
    // Counts every node taken from the heap, the root and the final leaf included.
    uint64_t Pops;
};

class TSearch : public TTrie, public ::testing::WithParamInterface<TSearchCase> {};
} // namespace

TEST_P(TSearch, FindsTheLeafOfTheGreedyWalk) {
    for (const auto& [bits, value] : GetParam().Stored) {
        ASSERT_TRUE(Trie.AddVector(Bits(bits), value));
    }
    const int32_t nodes = Trie.NodeCount();
    EXPECT_EQ(Find(GetParam().Query), std::make_pair(GetParam().Value, GetParam().Pops));
    // Branches that lost are still in the heap when the leaf is found, so the search has to clear
    // them. It must not add nodes to the trie either.
    EXPECT_EQ(Trie.Heap().NodeCount(), 0);
    EXPECT_EQ(Trie.NodeCount(), nodes);
    EXPECT_TRUE(Messages.Shown.empty());
}

// For 001 the pops are the root, 0, 00 and 000, which makes 4. For 011, at +1 a match and -3 a
// mismatch, the walk pops the root, 0 (1) and 00 (-2); 000 would cost -5, so 1 (-3) goes first,
// then 11 (-2) and 111 (-1), which makes 6.
INSTANTIATE_TEST_SUITE_P(
    Trie, TSearch,
    ::testing::Values(
        TSearchCase{"OneMismatchAtTheEnd", {{"000", 7}, {"111", 9}}, "001", 7, 4},
        // The path through 00 falls to -2 and -5 while the true-bit branch climbs to -1.
        TSearchCase{"OtherBranchOvertakes", {{"000", 7}, {"111", 9}}, "011", 9, 6},
        TSearchCase{"FirstBitMismatch", {{"000", 7}, {"111", 9}}, "100", 7, 6},
        TSearchCase{"SingleBit", {{"0", 1}, {"1", 2}}, "1", 2, 2},
        // Greedy: 101100 differs in its first bit only, but its branch (-3) never leaves the
        // heap once the other path reaches a leaf at -2.
        TSearchCase{"GreedyNotBest", {{"001001", 0}, {"101100", 5}}, "001100", 0, 7},
        TSearchCase{"StoredQuery", {{"0110", 3}, {"0111", 4}, {"1110", 5}}, "0111", 4, 5},
        TSearchCase{"EmptyQueryGivesTheRootAtOnce", {{"01", 3}}, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TTrie, ScoreSeesMatchDepthAndParentCost) {
    ASSERT_TRUE(Trie.AddVector(Bits("00"), 1));
    std::vector<std::tuple<bool, int32_t, float>> calls;
    Trie.OnCost = [&calls](bool match, int32_t level, float score) {
        // The level is the child's own depth, counted from 1, and the score is the total cost of
        // its parent, not the last step's gain.
        calls.emplace_back(match, level, score);
        return match ? 0.25F : -3.0F;
    };
    const TNode* leaf = Trie.Search(Bits("01"));
    ASSERT_NE(leaf, nullptr);
    // Costs add up along the path: 0 + 0.25 - 3 = -2.75. These values are exact in a float, so
    // plain equality holds.
    EXPECT_EQ(leaf->Data.Cost, -2.75F);
    // The true-bit children are empty and not scored.
    EXPECT_EQ(calls,
              (std::vector<std::tuple<bool, int32_t, float>>{{true, 1, 0.0F}, {false, 2, 0.25F}}));
}

// Stored vectors of two bits have no node at depth 3, so nothing can end the walk for a three-bit
// query. It must stop at the first pop from the empty heap, with one message and no node.
TEST_F(TTrie, EmptyTrieOrLongerQueryRunsTheHeapDryOnce) {
    EXPECT_EQ(Find("1").first, -1);
    EXPECT_EQ(Messages.Shown, (std::vector<std::string>{"stack is empty"}));
    ASSERT_TRUE(Trie.AddVector(Bits("01"), 3));
    ASSERT_TRUE(Trie.AddVector(Bits("10"), 4));
    const int32_t nodes = Trie.NodeCount();
    // Drops the message of the first search, so that the comparison below sees only the second
    // one's.
    Messages.Shown.clear();
    // Every non-empty node is popped once (root, 2 branches, 2 leaves), then the empty pop.
    EXPECT_EQ(Find("011"), std::make_pair(-1, uint64_t{6}));
    EXPECT_EQ(Messages.Shown, (std::vector<std::string>{"stack is empty"}));
    EXPECT_EQ(Trie.Heap().NodeCount(), 0);
    EXPECT_EQ(Trie.NodeCount(), nodes);
}

// A query shorter than the stored vectors is turned down before the heap is touched: no pops and
// no message, unlike a longer one. The empty query is the exception, as it gives the root.
TEST_F(TTrie, ShorterQueryFindsNothingWithoutSearching) {
    ASSERT_TRUE(Trie.AddVector(Bits("0110"), 3));
    EXPECT_EQ(Find("011"), std::make_pair(-1, uint64_t{0}));
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(Trie.Heap().NodeCount(), 0);
}

// The score fails below the first level: the root's two branches were pushed, the better one
// popped, and the other is still in the heap when the failure comes.
TEST_F(TTrie, FailingScoreLeavesTheHeapEmpty) {
    ASSERT_TRUE(Trie.AddVector(Bits("01"), 3));
    ASSERT_TRUE(Trie.AddVector(Bits("10"), 4));
    int32_t scored = 0;
    Trie.OnCost = [&scored](bool match, int32_t level, float score) {
        if (level == 2) {
            throw std::bad_function_call();
        }
        ++scored;
        return MatchScore(match, level, score);
    };
    EXPECT_THROW(Trie.Search(Bits("01")), std::bad_function_call);
    // Only the root's two children were scored; the call that threw did not reach the counter.
    EXPECT_EQ(scored, 2);
    EXPECT_EQ(Trie.Heap().NodeCount(), 0);
}

TEST_F(TTrie, HandAlteredTrieCannotReadPastTheQuery) {
    ASSERT_TRUE(Trie.AddVector(Bits("0"), 1));
    const TNodeId leaf = Walk(Trie, Bits("0"));
    Trie.Node(leaf).Data.State = 2; // a "branch" at the query's full length
    // A branch has two children, so both are added, but only the first is made non-empty. Scoring
    // it, at depth 2, needs the bit at index 1 of a query that has only index 0, and this must
    // throw instead of reading on.
    Trie.Node(Trie.AddNode(leaf)).Data.State = 1;
    Trie.AddNode(leaf);
    EXPECT_THROW(Trie.Search(Bits("0")), std::out_of_range);
    EXPECT_EQ(Trie.Heap().NodeCount(), 0);
}

TEST(TrieOwnership, HeapBelongsToTheTriesOwner) {
    TComponent owner(nullptr);
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the owner destroys it
    auto* trie = new TDerevo(&owner);
    // Making one trie adds two components to the owner, the trie first and then its heap. The heap
    // is registered with the owner and not with the trie, so code that walks the owner's
    // components meets both.
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), trie);
    EXPECT_EQ(owner.Components(1), &trie->Heap());
    trie->OnCost = MatchScore;
    ASSERT_TRUE(trie->AddVector(Bits("10"), 5));
    const TNode* leaf = trie->Search(Bits("10"));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Data.Value, 5);
}
