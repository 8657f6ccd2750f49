// The node of the search trees (unit B_Tree): a data record and, for trees that keep them in
// the node, its links.
#pragma once

#include "search/Data.h"
#include "search/NodeId.h"

#include <cstdint>

class TNode {
  public:
    TData Data;

    // Depth: 0 for a root, otherwise the parent's depth + 1.
    int32_t Tag() const { return FTag; }

  private:
    friend class TCustTree;
    friend class TPairStore;
    TNode(TNodeId parent, int32_t tag) : FParent(parent), FTag(tag) {}

    TNodeId FParent;
    TNodeId FLastChild = kNoNode;
    // Siblings form a ring: each child names the next younger one, the last child the first.
    TNodeId FNextSibling = kNoNode;
    int32_t FTag;
};

static_assert(sizeof(TNode) == 32, "a node with its data record is meant to fit 32 bytes");
