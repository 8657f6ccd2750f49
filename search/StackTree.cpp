#include "search/StackTree.h"

#include "platform/core/Message.h"

namespace {
// Heaps stay small (about a hundred entries per search): chunks of 256 nodes.
constexpr int kHeapChunkShift = 8;

// Exchanges two records as whole blocks (see TData).
void Exchange(TData& a, TData& b) {
    TData saved;
    saved.Assign(a);
    a.Assign(b);
    b.Assign(saved);
}
} // namespace

TStackTree::TStackTree(TComponent* owner) : TDTree(owner, kHeapChunkShift) {}

void TStackTree::Push(const TCustTree& tree, TNodeId id) {
    TData entry;
    entry.Assign(tree.Node(id).Data);
    entry.Ref = id;
    const TNodeId parent = NodeCount() == 0 ? kNoNode : (NodeCount() - 1) / 2;
    const TNodeId added = AddNode(parent);
    At(added).Data.Assign(entry);
    SiftUp(added);
}

void TStackTree::SiftUp(TNodeId id) {
    TNode* node = &Node(id);
    const float cost = node->Data.Cost; // the rising entry keeps its cost
    for (TNodeId parent = ParentOf(*node); parent != kNoNode; parent = ParentOf(*node)) {
        TNode& up = At(parent);
        if (!(cost >= up.Data.Cost)) {
            return;
        }
        Exchange(node->Data, up.Data);
        node = &up;
    }
}

TNodeId TStackTree::Pop() {
    ++FPopCount;
    if (NodeCount() == 0) {
        ShowMessage("stack is empty");
        return kNoNode;
    }
    const TNodeId root = Root();
    const TNodeId result = At(root).Data.Ref;
    const TNodeId last = NodeCount() - 1;
    if (last != root) {
        Exchange(At(root).Data, At(last).Data);
    }
    DeleteLast();
    if (NodeCount() >= 2) {
        SiftDown();
    }
    return result;
}

void TStackTree::SiftDown() {
    if (NodeCount() == 0) {
        return;
    }
    TNode* node = &At(Root());
    const float cost = node->Data.Cost; // the sinking entry keeps its cost
    for (TNodeId first = FirstChildOf(*node); first != kNoNode; first = FirstChildOf(*node)) {
        TNodeId chosen = first;
        float best = -1e20F;
        for (TNodeId c = first; c != kNoNode; c = NextChildOf(*node, c)) {
            const float childCost = At(c).Data.Cost;
            if (childCost >= best) {
                chosen = c;
                best = childCost;
            }
        }
        TNode& down = At(chosen);
        if (!(cost <= down.Data.Cost)) {
            return;
        }
        Exchange(node->Data, down.Data);
        node = &down;
    }
}
