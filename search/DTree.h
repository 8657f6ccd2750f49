// A node tree whose nodes each carry a data record (unit B_DerVectA).
#pragma once

#include "search/B_Tree.h"

class TDTree : public TCustTree {
  public:
    // Assigns the events: OnNewNode := CreateData, OnDeleteNode := FreeData and, for every
    // node, OnFree := NodeFreed.
    explicit TDTree(TComponent* owner) : TDTree(owner, kDefaultShift) {}

    // Gives a newly registered node a fresh record (all fields zero, Ref none).
    void CreateData(TNode& node) { node.Data.Assign(kFreshData); }
    // Ends a node's record: it is cleared, and its storage goes with the node.
    void FreeData(TNode& node) { node.Data.Assign(kFreshData); }
    // A node's OnFree: nothing to do.
    void NodeFreed(TNode& /*node*/) {}

  protected:
    TDTree(TComponent* owner, int chunkShift);

  private:
    static constexpr int kDefaultShift = 10;
    static constexpr TData kFreshData{};
};
