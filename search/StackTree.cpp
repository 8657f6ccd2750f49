#include "StackTree.h"

#include "Message.h"

#include <utility>

namespace {
// Heaps stay small (about a hundred entries per search): chunks of 256 nodes.
constexpr int kHeapChunkShift = 8;
} // namespace

TStackTree::TStackTree(TComponent* owner) : TDTree(owner, kHeapChunkShift) {}

void TStackTree::Exchange(TNodeId a, TNodeId b) {
    std::swap(At(a).Data, At(b).Data);
}

void TStackTree::Push(const TCustTree& tree, TNodeId id) {
    const TData& source = tree.Node(id).Data;
    const TNodeId parent = NodeCount() == 0 ? kNoNode : (NodeCount() - 1) / 2;
    const TNodeId entry = AddNode(parent);
    TData& data = At(entry).Data;
    data.Assign(source);
    data.Ref = id;
    SiftUp(entry);
}

void TStackTree::SiftUp(TNodeId id) {
    TNodeId parent = Parent(id);
    while (parent != kNoNode && At(id).Data.Cost >= At(parent).Data.Cost) {
        Exchange(id, parent);
        id = parent;
        parent = Parent(id);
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
        Exchange(root, last);
    }
    DeleteLast();
    if (NodeCount() >= 2) {
        SiftDown();
    }
    return result;
}

void TStackTree::SiftDown() {
    TNodeId id = Root();
    while (id != kNoNode && HasChildren(id)) {
        const TNode& node = At(id);
        TNodeId chosen = FirstChildOf(node);
        float best = -1e20F;
        for (TNodeId c = chosen; c != kNoNode; c = NextChildOf(node, c)) {
            if (At(c).Data.Cost >= best) {
                chosen = c;
                best = At(c).Data.Cost;
            }
        }
        if (!(node.Data.Cost <= At(chosen).Data.Cost)) {
            return;
        }
        Exchange(id, chosen);
        id = chosen;
    }
}
