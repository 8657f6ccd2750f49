#include "search/StackTree.h"

#include "platform/core/Message.h"

#include <cstring>

namespace {
// Heaps stay small (about a hundred entries per search): chunks of 256 nodes.
constexpr int kHeapChunkShift = 8;

// Records move as whole 16-byte blocks (see TData): a record written in parts and then read
// whole stalls the processor.
void Move(TData& to, const TData& from) {
    std::memcpy(&to, &from, sizeof(TData));
}
void Exchange(TData& a, TData& b) {
    TData saved;
    Move(saved, a);
    Move(a, b);
    Move(b, saved);
}
} // namespace

TStackTree::TStackTree(TComponent* owner) : TDTree(owner, kHeapChunkShift) {}

void TStackTree::Push(const TData& record, TNodeId id) {
    TData entry;
    Move(entry, record);
    entry.Ref = id;
    const TNodeId count = NodeCount();
    if (count == 0) {
        FPushAdds = AddCount(); // an empty heap has its shape whatever was added before
    }
    const TNodeId parent = count == 0 ? kNoNode : (count - 1) / 2;
    const TNodeId added = AddNode(parent);
    ++FPushAdds;
    Rise(At(added), entry);
}

void TStackTree::SiftUp(TNodeId id) {
    TNode& node = Node(id);
    TData entry;
    Move(entry, node.Data);
    Rise(node, entry);
}

// The exchanges of SiftUp, made as moves: each parent that the entry passes moves down one
// level and the entry is written once where it stops.
void TStackTree::Rise(TNode& start, const TData& entry) {
    TNode* hole = &start;
    const float cost = entry.Cost;
    if (OwnShape()) { // the same walk with the parents computed
        for (TNodeId id = ParentOf(*hole); id != kNoNode; id = id == 0 ? kNoNode : (id - 1) / 2) {
            TNode& up = At(id);
            if (!(cost >= up.Data.Cost)) {
                break;
            }
            Move(hole->Data, up.Data);
            hole = &up;
        }
        Move(hole->Data, entry);
        return;
    }
    for (TNodeId parent = ParentOf(*hole); parent != kNoNode; parent = ParentOf(*hole)) {
        TNode& up = At(parent);
        if (!(cost >= up.Data.Cost)) {
            break;
        }
        Move(hole->Data, up.Data);
        hole = &up;
    }
    Move(hole->Data, entry);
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

// The exchanges of the sinking entry, made as moves: each child that it passes moves up one
// level and the entry is written once where it stops.
void TStackTree::SiftDown() {
    if (NodeCount() == 0) {
        return;
    }
    TNode* hole = &At(Root());
    TData entry;
    Move(entry, hole->Data);
    const float cost = entry.Cost;
    if (OwnShape()) { // the same walk with the children computed
        const TNodeId count = NodeCount();
        for (TNodeId id = 0; 2 * id + 1 < count;) {
            TNodeId chosen = 2 * id + 1;
            float best = -1e20F;
            if (At(chosen).Data.Cost >= best) {
                best = At(chosen).Data.Cost;
            }
            if (chosen + 1 < count && At(chosen + 1).Data.Cost >= best) {
                ++chosen;
            }
            TNode& down = At(chosen);
            if (!(cost <= down.Data.Cost)) {
                break;
            }
            Move(hole->Data, down.Data);
            hole = &down;
            id = chosen;
        }
        Move(hole->Data, entry);
        return;
    }
    for (TNodeId first = FirstChildOf(*hole); first != kNoNode; first = FirstChildOf(*hole)) {
        TNodeId chosen = first;
        float best = -1e20F;
        for (TNodeId c = first; c != kNoNode; c = NextChildOf(*hole, c)) {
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
        Move(hole->Data, down.Data);
        hole = &down;
    }
    Move(hole->Data, entry);
}
