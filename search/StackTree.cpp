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

void TStackTree::Push(TData record, TNodeId id) {
    TData entry = record;
    entry.Ref = id;
    const TNodeId count = NodeCount();
    if (count == 0) {
        FPushAdds = AddCount(); // an empty heap has its shape whatever was added before
    }
    const TNodeId parent = count == 0 ? kNoNode : (count - 1) / 2;
    const TNodeId added = AddNode(parent);
    ++FPushAdds;
    Rise(added, entry);
}

void TStackTree::SiftUp(TNodeId id) {
    TData entry;
    Move(entry, Node(id).Data);
    Rise(id, entry);
}

namespace {
// The heap walks for a heap of its own shape (node i's parent (i - 1) / 2, children 2i + 1 and
// 2i + 2), over an accessor from node id to node: the exchanges made as moves, each record
// that the moving entry passes moving one level and the entry written once where it stops.
template <class TAt> TNode* RiseFrom(TAt at, TNodeId id, const TData& entry) {
    TNode* hole = &at(id);
    while (id > 0) {
        id = (id - 1) / 2;
        TNode& up = at(id);
        if (!(entry.Cost >= up.Data.Cost)) {
            break;
        }
        Move(hole->Data, up.Data);
        hole = &up;
    }
    return hole;
}
template <class TAt> TNode* SinkFrom(TAt at, TNodeId count, const TData& entry) {
    TNode* hole = &at(0);
    for (TNodeId id = 0; 2 * id + 1 < count;) {
        // The children's scan from a best of -1e20: the first child unless the second is at
        // least max(first, -1e20).
        TNodeId chosen = 2 * id + 1;
        float best = -1e20F;
        if (at(chosen).Data.Cost >= best) {
            best = at(chosen).Data.Cost;
        }
        if (chosen + 1 < count && at(chosen + 1).Data.Cost >= best) {
            ++chosen;
        }
        TNode& down = at(chosen);
        if (!(entry.Cost <= down.Data.Cost)) {
            break;
        }
        Move(hole->Data, down.Data);
        hole = &down;
        id = chosen;
    }
    return hole;
}
} // namespace

// The exchanges of SiftUp, made as moves: each parent that the entry passes moves down one
// level and the entry is written once where it stops.
void TStackTree::Rise(TNodeId id, const TData& entry) {
    TNode* hole = &At(id);
    if (OwnShape()) {
        TNode* run = Contiguous(id + 1);
        hole = run != nullptr ? RiseFrom([run](TNodeId i) -> TNode& { return run[i]; }, id, entry)
                              : RiseFrom([this](TNodeId i) -> TNode& { return At(i); }, id, entry);
        Move(hole->Data, entry);
        return;
    }
    const float cost = entry.Cost;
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
    if (OwnShape()) {
        const TNodeId count = NodeCount();
        TNode* run = Contiguous(count);
        hole = run != nullptr
                   ? SinkFrom([run](TNodeId i) -> TNode& { return run[i]; }, count, entry)
                   : SinkFrom([this](TNodeId i) -> TNode& { return At(i); }, count, entry);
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
