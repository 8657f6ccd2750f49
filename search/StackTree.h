// Priority heap (unit B_DerVectA): a binary max-heap on Data.Cost whose array is the tree's
// registration order. Node i (i >= 1) is a child of node (i - 1) / 2; entries move by
// exchanging the Data records of heap nodes, the nodes themselves stay in place.
//
// Ties: an entry equal to its parent moves above it on the way up; on the way down the later
// of two equal children wins and an entry equal to its larger child moves below it. Costs are
// compared as 32-bit floats.
#pragma once

#include "search/DTree.h"

#include <cstdint>

class TStackTree : public TDTree {
  public:
    explicit TStackTree(TComponent* owner);

    // Adds an entry for node `id` of `tree`: a copy of its Data with Ref := id.
    void Push(const TCustTree& tree, TNodeId id) { Push(tree.Record(id), id); }
    // The same with the node's record given: an entry that copies `record`, with Ref := id.
    void Push(TData record, TNodeId id);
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
    // True while every node came from Push (nothing was added by hand since the heap was last
    // empty): then node i's parent is (i - 1) / 2 and its children 2i + 1 and 2i + 2.
    bool OwnShape() const { return FPushAdds == AddCount(); }
    // Moves `entry` up from node `id` (whose record it replaces) while it is at least its
    // parent.
    void Rise(TNodeId id, const TData& entry);

    uint64_t FPopCount = 0;
    uint64_t FPushAdds = 0; // AddCount() as Push left it
};
