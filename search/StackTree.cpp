#include "search/StackTree.h"

#include "platform/core/Message.h"

namespace {
// Heaps stay small (one to three hundred entries per search): chunks of 1,024 nodes, the
// first of which holds a search's heap as one array.
constexpr int kHeapChunkShift = 10;
} // namespace

TStackTree::TStackTree(TComponent* owner) : TDTree(owner, kHeapChunkShift) {}

void TStackTree::SiftUp(TNodeId id) {
    TData entry;
    Move(entry, Node(id).Data);
    Rise(id, entry);
}

// The exchanges of SiftUp, made as moves: each parent that the entry passes moves down one
// level and the entry is written once where it stops.
void TStackTree::RiseAlongLinks(TNodeId id, const TData& entry) {
    const float cost = entry.Cost;
    TNodeId hole = id;
    for (TNodeId parent = ParentOf(hole); parent != kNoNode; parent = ParentOf(hole)) {
        TNode& up = At(parent);
        if (!(cost >= up.Data.Cost)) {
            break;
        }
        Move(At(hole).Data, up.Data);
        hole = parent;
    }
    Move(At(hole).Data, entry);
}

TNodeId TStackTree::PopAlongLinks() {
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
    TNode* run = HeapShaped() ? Contiguous(NodeCount()) : nullptr;
    if (run != nullptr) {
        Sink(run, NodeCount());
    } else {
        SinkAlongLinks();
    }
}

// The exchanges of the sinking entry, made as moves: each child that it passes moves up one
// level and the entry is written once where it stops.
void TStackTree::SinkAlongLinks() {
    TData entry;
    Move(entry, At(Root()).Data);
    const float cost = entry.Cost;
    TNodeId hole = Root();
    for (TNodeId first = FirstChildOf(hole); first != kNoNode; first = FirstChildOf(hole)) {
        TNodeId chosen = first;
        float best = -1e20F;
        for (TNodeId c = first; c != kNoNode; c = NextChildOf(hole, c)) {
            const float childCost = At(c).Data.Cost;
            if (childCost >= best) {
                chosen = c;
                best = childCost;
            }
        }
        TNode& down = At(chosen);
        if (!(cost <= down.Data.Cost)) {
            break;
        }
        Move(At(hole).Data, down.Data);
        hole = chosen;
    }
    Move(At(hole).Data, entry);
}
