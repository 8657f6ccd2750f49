#include "search/Derevo.h"

#include "platform/core/Errors.h"
#include "platform/core/Message.h"

#include <limits>
#include <stdexcept>

namespace {
// Trie nodes come by the hundred thousand: chunks of 8,192 pairs (192 KiB), small enough
// that the last, partly filled chunk of a trie costs little.
constexpr int kTriePairChunkShift = 13;

int32_t LengthOf(const TArrayBOL& bits) {
    if (bits.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("bit vector too long");
    }
    return static_cast<int32_t>(bits.size());
}
} // namespace

TDerevo::TDerevo(TComponent* owner) : TDTree(owner, TSiblingPairs{kTriePairChunkShift}) {
    AddNode(kNoNode);
    if (owner != nullptr) {
        FHeap = new TStackTree(owner); // owned and destroyed by owner
    } else {
        FOwnHeap = std::make_unique<TStackTree>(nullptr);
        FHeap = FOwnHeap.get();
    }
}

TDerevo::~TDerevo() = default;

bool TDerevo::AddVector(const TArrayBOL& bits, int32_t value) {
    const int32_t length = LengthOf(bits);
    if (FVectorCount >= 1 && length != FVectorLength) {
        ShowMessage("Proc_ADD:Size Vect=OFF");
        return false;
    }
    const bool ok = Insert(bits, value);
    if (ok) {
        ++FVectorCount;
    }
    if (FVectorCount == 1) {
        FVectorLength = length;
    }
    return ok;
}

bool TDerevo::Insert(const TArrayBOL& bits, int32_t value) {
    TPairStore& pairs = Pairs();
    TNodeId id = Root();
    for (const bool bit : bits) {
        if (pairs.State(id) == 0) {
            pairs.SetState(id, 2);
            if (OnNewNode.Plain()) {
                AddPlainPair(id);
            } else {
                AddNode(id);
                AddNode(id);
            }
        }
        id = bit ? pairs.LastChild(id) : pairs.FirstChild(id);
    }
    if (pairs.State(id) == 1) {
        return false;
    }
    pairs.SetValue(id, value);
    pairs.SetState(id, 1);
    return true;
}

// Inlined into the search loop, which scores two branches at every step.
[[gnu::always_inline]] inline void TDerevo::Score(TNodeId child, TNodeId parent, bool queryBit) {
    TPairStore& pairs = Pairs();
    const bool match = (child == pairs.LastChild(parent)) == queryBit;
    const float parentCost = pairs.Cost(parent);
    const long double sum =
        static_cast<long double>(OnCost(match, pairs.Depth(child), parentCost)) + parentCost;
    pairs.SetCost(child, static_cast<float>(sum));
}

void TDerevo::ScoreBranch(TNodeId child, bool queryBit) {
    const TNodeId parent = Parent(child);
    if (parent == kNoNode) {
        RaiseListIndexError(parent); // a root is no branch
    }
    Score(child, parent, queryBit);
}

const TNode* TDerevo::Search(const TArrayBOL& query) {
    const TNodeId id = SearchNode(query);
    return id == kNoNode ? nullptr : &Node(id);
}

TNodeId TDerevo::SearchNode(const TArrayBOL& query) {
    const int32_t length = LengthOf(query);
    if (length > 0 && FVectorCount > 0 && length < FVectorLength) {
        return kNoNode; // its last branches would want bits past the query's end
    }
    TNodeId id = kNoNode;
    try {
        id = Walk(query, length);
    } catch (...) {
        FHeap->Reset();
        throw;
    }
    FHeap->Reset();
    return id;
}

TNodeId TDerevo::Walk(const TArrayBOL& query, int32_t length) {
    TPairStore& pairs = Pairs();
    TNodeId id = Root();
    pairs.SetCost(id, 0.0F);
    FHeap->Push(pairs.Record(id), id);
    int32_t budget = std::numeric_limits<int32_t>::max();
    while (pairs.Depth(id) != length) {
        id = FHeap->Pop();
        if (id == kNoNode) {
            return kNoNode; // the heap ran dry and said so
        }
        // Only branches have children, and a branch lies above the stored length, which is
        // at most the query's: the bit read is inside the query. (at() still guards against
        // a trie whose public nodes were altered by hand.)
        for (TNodeId c = pairs.FirstChild(id); c != kNoNode; c = pairs.NextChild(id, c)) {
            const int16_t state = pairs.State(c);
            if (state == 1 || state == 2) {
                Score(c, id, query.at(static_cast<std::size_t>(pairs.Depth(id))));
                FHeap->Push(pairs.Record(c), c);
            }
        }
        if (--budget == 0) {
            break;
        }
    }
    return id;
}
