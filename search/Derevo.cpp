#include "search/Derevo.h"

#include "platform/core/Message.h"

#include <limits>
#include <stdexcept>

namespace {
// Trie nodes come by the hundred thousand: 2 MiB chunks of 65,536 nodes.
constexpr int kTrieChunkShift = 16;

int32_t LengthOf(const TArrayBOL& bits) {
    if (bits.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("bit vector too long");
    }
    return static_cast<int32_t>(bits.size());
}
} // namespace

TDerevo::TDerevo(TComponent* owner) : TDTree(owner, kTrieChunkShift) {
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
    TNodeId id = Root();
    for (const bool bit : bits) {
        if (At(id).Data.State == 0) {
            At(id).Data.State = 2;
            AddNode(id);
            AddNode(id);
        }
        const TNode& node = At(id);
        id = bit ? LastChildOf(node) : FirstChildOf(node);
    }
    TData& data = At(id).Data;
    if (data.State == 1) {
        return false;
    }
    data.Value = value;
    data.State = 1;
    return true;
}

void TDerevo::ScoreBranch(TNodeId child, bool queryBit) {
    const TNodeId parent = Parent(child);
    const bool match = (child == LastChild(parent)) == queryBit;
    const float parentCost = At(parent).Data.Cost;
    const long double sum =
        static_cast<long double>(OnCost(match, At(child).Tag(), parentCost)) + parentCost;
    At(child).Data.Cost = static_cast<float>(sum);
}

const TNode* TDerevo::Search(const TArrayBOL& query) {
    const int32_t length = LengthOf(query);
    if (length > 0 && FVectorCount > 0 && length < FVectorLength) {
        return nullptr; // its last branches would want bits past the query's end
    }
    TNodeId id = kNoNode;
    try {
        id = Walk(query, length);
    } catch (...) {
        FHeap->Reset();
        throw;
    }
    FHeap->Reset();
    return id == kNoNode ? nullptr : &At(id);
}

TNodeId TDerevo::Walk(const TArrayBOL& query, int32_t length) {
    TNodeId id = Root();
    At(id).Data.Cost = 0.0F;
    FHeap->Push(*this, id);
    int32_t budget = std::numeric_limits<int32_t>::max();
    while (At(id).Tag() != length) {
        id = FHeap->Pop();
        if (id == kNoNode) {
            return kNoNode; // the heap ran dry and said so
        }
        // Only branches have children, and a branch lies above the stored length, which is
        // at most the query's: the bit read is inside the query. (at() still guards against
        // a trie whose public nodes were altered by hand.)
        const TNode& node = At(id);
        for (TNodeId c = FirstChildOf(node); c != kNoNode; c = NextChildOf(node, c)) {
            const int16_t state = At(c).Data.State;
            if (state == 1 || state == 2) {
                ScoreBranch(c, query.at(static_cast<std::size_t>(node.Tag())));
                FHeap->Push(*this, c);
            }
        }
        if (--budget == 0) {
            break;
        }
    }
    return id;
}
