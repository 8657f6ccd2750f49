// Node storage for trees that grow in sibling pairs (a trie: every branch gets its two
// children at once). Two nodes made together share one 24-byte pair that keeps their parent
// and depth once; each node keeps one word and its cost, 12 bytes a node.
//
// A node's word is its last child while it has children, otherwise its Value. What a lean
// node cannot hold (a Ref or Flag of its own, a State above 2, a Value beside children) moves
// with the whole record into a full TNode made on demand, which keeps the record from then on
// and whose address stays valid until the node is removed; the links stay in the pair.
//
// Node n lives in pair (n + 1) / 2, slot (n + 1) % 2: node 0 alone in pair 0, then nodes
// 2k - 1 and 2k in pair k. Children of one node are always the two slots of one pair (or the
// first slot alone), so the first child and the next sibling are derived.
#pragma once

#include "search/ChunkPool.h"
#include "search/Data.h"
#include "search/Node.h"
#include "search/NodeId.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class TPairStore {
  public:
    // Pairs are stored in chunks of 2^chunkShift.
    explicit TPairStore(int chunkShift) : FPairs(chunkShift) {}

    int32_t Size() const { return FSize; }

    // Appends a node under `parent` (kNoNode: a root) with a fresh record. Nodes must come in
    // sibling pairs: a node that starts a pair needs a parent without children, a node that
    // ends one the parent of the node before it (std::logic_error otherwise, nothing added).
    TNodeId Add(TNodeId parent);
    // Add(parent) twice, made as one step where it starts a pair; returns the first node.
    TNodeId AddPair(TNodeId parent);
    // Takes the last node out of the count; its links stay until Unlink(). Size() > 0.
    void Unregister() { --FSize; }
    // Removes the node just unregistered from its parent's children and drops its storage.
    void Unlink();

    TNodeId Parent(TNodeId id) const { return PairOf(id).Parent; }
    int32_t Depth(TNodeId id) const { return static_cast<int32_t>(PairOf(id).Meta >> kDepthShift); }
    bool HasChildren(TNodeId id) const { return (Bits(id) & kChildrenBit) != 0; }
    TNodeId LastChild(TNodeId id) const { return HasChildren(id) ? Word(id) : kNoNode; }
    TNodeId FirstChild(TNodeId id) const {
        const TNodeId last = LastChild(id);
        return last == kNoNode || Slot(last) == 0 ? last : last - 1;
    }
    TNodeId NextChild(TNodeId parent, TNodeId child) const {
        return child == LastChild(parent) ? kNoNode : child + 1;
    }
    int32_t ChildCount(TNodeId id) const {
        const TNodeId last = LastChild(id);
        return last == kNoNode ? 0 : 1 + Slot(last);
    }

    // The record's fields; a full node's come from its record.
    int16_t State(TNodeId id) const {
        const uint32_t bits = Bits(id);
        return (bits & kFullBit) != 0 ? Full(id).Data.State
                                      : static_cast<int16_t>(bits & kStateMask);
    }
    int32_t Value(TNodeId id) const {
        const uint32_t bits = Bits(id);
        return (bits & kFullBit) != 0       ? Full(id).Data.Value
               : (bits & kChildrenBit) != 0 ? 0
                                            : Word(id);
    }
    float Cost(TNodeId id) const {
        return (Bits(id) & kFullBit) != 0 ? Full(id).Data.Cost : PairOf(id).Cost[Slot(id)];
    }
    void SetState(TNodeId id, int16_t state);
    void SetValue(TNodeId id, int32_t value);
    void SetCost(TNodeId id, float cost) {
        if ((Bits(id) & kFullBit) != 0) {
            Full(id).Data.Cost = cost;
        } else {
            PairOf(id).Cost[Slot(id)] = cost;
        }
    }
    TData Record(TNodeId id) const {
        const TPair& pair = PairOf(id);
        const int slot = Slot(id);
        const uint32_t bits = (pair.Meta >> (4 * slot)) & 15U;
        if ((bits & kFullBit) != 0) {
            return Full(id).Data;
        }
        TData record;
        record.Value = (bits & kChildrenBit) != 0 ? 0 : pair.Word[slot];
        record.Cost = pair.Cost[slot];
        record.State = static_cast<int16_t>(bits & kStateMask);
        return record;
    }

    // The node as a full TNode (made now if need be); valid until the node is removed.
    TNode& Node(TNodeId id);

    std::size_t ReservedBytes() const;

  private:
    struct TPair {
        TNodeId Parent;  // of both nodes
        uint32_t Meta;   // depth << 8 | slot 1 bits << 4 | slot 0 bits
        int32_t Word[2]; // last child while the node has children, otherwise Value
        float Cost[2];
    };
    static_assert(sizeof(TPair) == 24);

    // Per-slot bits: State 0..2, has children, record kept in a full node.
    static constexpr uint32_t kStateMask = 3;
    static constexpr uint32_t kChildrenBit = 4;
    static constexpr uint32_t kFullBit = 8;
    static constexpr int kDepthShift = 8;
    static constexpr int32_t kMaxDepth = (int32_t{1} << (32 - kDepthShift)) - 1;

    static int Slot(TNodeId id) { return static_cast<int>((static_cast<uint32_t>(id) + 1) & 1); }
    static int32_t PairIndex(TNodeId id) {
        return static_cast<int32_t>((static_cast<uint32_t>(id) + 1) >> 1);
    }
    TPair& PairOf(TNodeId id) { return FPairs[PairIndex(id)]; }
    const TPair& PairOf(TNodeId id) const { return FPairs[PairIndex(id)]; }
    uint32_t Bits(TNodeId id) const { return (PairOf(id).Meta >> (4 * Slot(id))) & 15U; }
    void SetBits(TNodeId id, uint32_t bits) {
        TPair& pair = PairOf(id);
        const int shift = 4 * Slot(id);
        pair.Meta = (pair.Meta & ~(15U << shift)) | (bits << shift);
    }
    int32_t Word(TNodeId id) const { return PairOf(id).Word[Slot(id)]; }
    int32_t& Word(TNodeId id) { return PairOf(id).Word[Slot(id)]; }
    TNode& Full(TNodeId id) const { return *FFull.at(id); }

    TChunkPool<TPair> FPairs;
    int32_t FSize = 0;
    std::unordered_map<TNodeId, std::unique_ptr<TNode>> FFull;
};
