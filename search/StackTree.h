// Priority heap (unit B_DerVectA): a binary max-heap on Data.Cost whose array is the tree's
// registration order. Node i (i >= 1) is a child of node (i - 1) / 2; entries move by
// exchanging the Data records of heap nodes, the nodes themselves stay in place.
//
// Ties: an entry equal to its parent moves above it on the way up; on the way down the later
// of two equal children wins and an entry equal to its larger child moves below it. Costs are
// compared as 32-bit floats.
//
// A search pushes and pops a few hundred times: while the heap has its own shape and fits its
// first storage chunk, Push and Pop work on the nodes as one array, inline.
#pragma once

#include "search/DTree.h"

#include <cstdint>
#include <cstring>

class TStackTree : public TDTree {
  public:
    explicit TStackTree(TComponent* owner);

    // Adds an entry for node `id` of `tree`: a copy of its Data with Ref := id.
    void Push(const TCustTree& tree, TNodeId id) { Push(tree.Record(id), id); }
    // The same with the node's record given: an entry that copies `record`, with Ref := id.
    void Push(TData record, TNodeId id) {
        record.Ref = id;
        Rise(AddHeapNode(), record);
    }
    // Removes the entry of greatest cost and returns its Ref. On an empty heap shows
    // "stack is empty" and returns kNoNode.
    TNodeId Pop();
    // Restores the order upwards from heap node `id`.
    void SiftUp(TNodeId id);
    // Restores the order downwards from the root.
    void SiftDown();
    // Removes every entry.
    void Reset() { DeleteAll(); }

    // Number of Pop calls since the heap was made, for tests and measurements.
    uint64_t PopCount() const { return FPopCount; }

  private:
    // Records move as whole 16-byte blocks (see TData): a record written in parts and then
    // read whole stalls the processor.
    static void Move(TData& to, const TData& from) { std::memcpy(&to, &from, sizeof(TData)); }
    static void Exchange(TData& a, TData& b) {
        TData saved;
        Move(saved, a);
        Move(a, b);
        Move(b, saved);
    }

    // Moves `entry` up from node `id` (whose record it replaces) while it is at least its
    // parent.
    void Rise(TNodeId id, const TData& entry) {
        TNode* run = HeapShaped() ? Contiguous(id + 1) : nullptr;
        if (run == nullptr) {
            RiseAlongLinks(id, entry);
            return;
        }
        // Each parent that the entry passes moves down one level; the entry is written once
        // where it stops.
        TNode* hole = run + id;
        while (id > 0) {
            id = (id - 1) / 2;
            if (!(entry.Cost >= run[id].Data.Cost)) {
                break;
            }
            Move(hole->Data, run[id].Data);
            hole = run + id;
        }
        Move(hole->Data, entry);
    }
    // Sinks the root's entry through nodes 0 .. count - 1 of a heap of its own shape given as
    // one array: each child that it passes moves up one level, and it is written once where
    // it stops.
    static void Sink(TNode* run, TNodeId count) {
        TData entry;
        Move(entry, run[0].Data);
        TNode* hole = run;
        for (TNodeId id = 0; 2 * id + 1 < count;) {
            // The children's scan from a best of -1e20: the first child unless the second is
            // at least max(first, -1e20).
            TNodeId chosen = 2 * id + 1;
            float best = -1e20F;
            if (run[chosen].Data.Cost >= best) {
                best = run[chosen].Data.Cost;
            }
            if (chosen + 1 < count && run[chosen + 1].Data.Cost >= best) {
                ++chosen;
            }
            if (!(entry.Cost <= run[chosen].Data.Cost)) {
                break;
            }
            Move(hole->Data, run[chosen].Data);
            hole = run + chosen;
            id = chosen;
        }
        Move(hole->Data, entry);
    }
    // Rise and SiftDown over the tree's links, for a heap whose nodes were also added by hand
    // or that outgrew its first chunk.
    void RiseAlongLinks(TNodeId id, const TData& entry);
    void SinkAlongLinks();
    // Pop for a heap that is not one array, or whose events are not plain.
    TNodeId PopAlongLinks();

    uint64_t FPopCount = 0;
};

inline TNodeId TStackTree::Pop() {
    const TNodeId count = NodeCount();
    TNode* run = count > 0 && HeapShaped() ? Contiguous(count) : nullptr;
    if (run == nullptr || !OnDeleteNode.Plain() || !OnFree.Plain()) {
        return PopAlongLinks();
    }
    ++FPopCount;
    const TNodeId result = run[0].Data.Ref;
    if (count > 1) {
        Exchange(run[0].Data, run[count - 1].Data);
    }
    DeleteLastOfHeap();
    if (count - 1 >= 2) {
        Sink(run, count - 1);
    }
    return result;
}
