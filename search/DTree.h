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
    TDTree(TComponent* owner, TSiblingPairs pairs);

  private:
    // The event handlers the constructor assigns, as plain ones: the storage gives every new
    // node a fresh record, and a removed node's record goes with it.
    struct TCreateData {
        TDTree* Tree;
        void operator()(TNode& node) const { Tree->CreateData(node); }
    };
    struct TFreeData {
        TDTree* Tree;
        void operator()(TNode& node) const { Tree->FreeData(node); }
    };
    struct TNodeFreed {
        TDTree* Tree;
        void operator()(TNode& node) const { Tree->NodeFreed(node); }
    };
    void AssignEvents();

    static constexpr int kDefaultShift = 10;
    static constexpr TData kFreshData{};
};
