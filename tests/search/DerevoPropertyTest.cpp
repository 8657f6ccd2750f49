// The trie against a brute-force model: stored vectors as a map from bit strings to values,
// trie nodes as the prefixes of stored vectors, and the best-first walk with a plain
// array heap that follows the same tie rules.
#include "SearchFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
struct TOracleResult {
    std::string Leaf; // the prefix where the walk ends
    uint64_t Pops = 0;
};

// Array max-heap of (cost, prefix): equal entries move up past their parent; on the way
// down the later of equal children wins and an entry equal to it moves below it.
class TOracleHeap {
  public:
    void Push(float cost, std::string prefix) {
        FItems.emplace_back(cost, std::move(prefix));
        for (std::size_t i = FItems.size() - 1;
             i > 0 && FItems[i].first >= FItems[(i - 1) / 2].first; i = (i - 1) / 2) {
            std::swap(FItems[i], FItems[(i - 1) / 2]);
        }
    }
    std::pair<float, std::string> Pop() {
        std::swap(FItems.front(), FItems.back());
        auto top = std::move(FItems.back());
        FItems.pop_back();
        std::size_t i = 0;
        while (2 * i + 1 < FItems.size()) {
            std::size_t child = 2 * i + 1;
            float best = -1e20F;
            for (std::size_t c = 2 * i + 1; c <= 2 * i + 2 && c < FItems.size(); ++c) {
                if (FItems[c].first >= best) {
                    best = FItems[c].first;
                    child = c;
                }
            }
            if (!(FItems[i].first <= FItems[child].first)) {
                break;
            }
            std::swap(FItems[i], FItems[child]);
            i = child;
        }
        return top;
    }
    bool Empty() const { return FItems.empty(); }

  private:
    std::vector<std::pair<float, std::string>> FItems;
};

TOracleResult OracleSearch(const std::set<std::string>& prefixes, const std::string& query,
                           const TCostEvent& score) {
    TOracleHeap heap;
    TOracleResult result;
    heap.Push(0.0F, "");
    while (result.Leaf.size() != query.size()) {
        ++result.Pops;
        const auto [cost, prefix] = heap.Pop();
        result.Leaf = prefix;
        for (const char bit : {'0', '1'}) {
            const std::string child = prefix + bit;
            if (prefixes.count(child) != 0) {
                const bool match = bit == query[prefix.size()];
                const float childCost =
                    static_cast<float>(static_cast<long double>(
                                           score(match, static_cast<int32_t>(child.size()), cost)) +
                                       cost);
                heap.Push(childCost, child);
            }
        }
    }
    return result;
}

std::string RandomBits(std::mt19937& random, std::size_t length) {
    std::string bits;
    for (std::size_t i = 0; i < length; ++i) {
        bits.push_back(random() % 2 != 0 ? '1' : '0');
    }
    return bits;
}

// Many equal costs, so that the tie rules decide.
float FlatScore(bool match, int32_t /*level*/, float /*score*/) {
    return match ? 0.0F : -1.0F;
}
} // namespace

TEST(TrieProperty, MatchesTheModelOnRandomVectorSets) {
    TMessageRecorder messages;
    std::mt19937 random(2024);
    for (int round = 0; round < 150; ++round) {
        const std::size_t length = 1 + random() % 10;
        const std::size_t offered = 1 + random() % 40;
        const TCostEvent score = round % 2 == 0 ? TCostEvent(MatchScore) : TCostEvent(FlatScore);
        TDerevo trie(nullptr);
        trie.OnCost = score;
        std::map<std::string, int32_t> stored;
        std::set<std::string> prefixes; // every non-empty node of the trie but the root
        for (std::size_t i = 0; i < offered; ++i) {
            const std::string bits = RandomBits(random, length);
            const auto value = static_cast<int32_t>(random() % 1000);
            const bool fresh = stored.emplace(bits, value).second;
            ASSERT_EQ(trie.AddVector(Bits(bits), value), fresh);
            for (std::size_t k = 1; k <= length; ++k) {
                prefixes.insert(bits.substr(0, k));
            }
        }
        // Two children for every branch: the distinct proper prefixes, the empty one included.
        std::size_t branches = 1;
        for (const auto& p : prefixes) {
            branches += p.size() < length ? 1 : 0;
        }
        ASSERT_EQ(trie.NodeCount(), static_cast<int32_t>(1 + 2 * branches));
        ASSERT_EQ(trie.VectorCount(), static_cast<int32_t>(stored.size()));

        for (const auto& [bits, value] : stored) {
            const uint64_t before = trie.Heap().PopCount();
            const TNode* leaf = trie.Search(Bits(bits));
            ASSERT_NE(leaf, nullptr);
            if (round % 2 == 0) { // with the system's score a stored vector is found exactly
                EXPECT_EQ(leaf, &trie.Node(Walk(trie, Bits(bits))));
                EXPECT_EQ(trie.Heap().PopCount() - before, length + 1);
            }
        }
        for (int q = 0; q < 20; ++q) {
            const std::string query = RandomBits(random, length);
            const TOracleResult expected = OracleSearch(prefixes, query, score);
            const uint64_t before = trie.Heap().PopCount();
            const TNode* leaf = trie.Search(Bits(query));
            ASSERT_NE(leaf, nullptr);
            ASSERT_EQ(leaf, &trie.Node(Walk(trie, Bits(expected.Leaf)))) << query;
            EXPECT_EQ(leaf->Data.Value, stored.at(expected.Leaf));
            EXPECT_EQ(trie.Heap().PopCount() - before, expected.Pops);
            EXPECT_EQ(trie.Heap().NodeCount(), 0);
        }
    }
    EXPECT_TRUE(messages.Shown.empty());
}

// Long vectors: the trie spreads over several storage chunks.
TEST(TrieProperty, EveryStoredHundredBitVectorIsFoundAtItsLeaf) {
    std::mt19937 random(77);
    TDerevo trie(nullptr);
    trie.OnCost = MatchScore;
    std::vector<std::string> vectors;
    for (int i = 0; i < 1500; ++i) {
        vectors.push_back(RandomBits(random, 100));
        ASSERT_TRUE(trie.AddVector(Bits(vectors.back()), i));
    }
    ASSERT_GT(trie.NodeCount(), 200000);
    const int32_t nodes = trie.NodeCount();
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        const uint64_t before = trie.Heap().PopCount();
        const TNode* leaf = trie.Search(Bits(vectors[i]));
        ASSERT_NE(leaf, nullptr);
        ASSERT_EQ(leaf->Data.Value, static_cast<int32_t>(i));
        ASSERT_EQ(trie.Heap().PopCount() - before, 101U);
    }
    EXPECT_EQ(trie.NodeCount(), nodes);
}
