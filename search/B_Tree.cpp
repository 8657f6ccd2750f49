#include "search/B_Tree.h"

#include "platform/core/Errors.h"

#include <stdexcept>

TNodeId TCustTree::Checked(TNodeId id) const {
    if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(NodeCount())) {
        RaiseListIndexError(id);
    }
    return id;
}

TNodeId TCustTree::AddNode(TNodeId parent) {
    if (FDeleting) {
        throw std::logic_error("AddNode while a node is being deleted");
    }
    // The first node is a root whatever parent is given.
    const TNodeId owner = NodeCount() > 0 && parent != kNoNode ? Checked(parent) : kNoNode;
    const int32_t tag = owner == kNoNode ? 0 : At(owner).FTag + 1;
    const TNodeId id = NodeCount();
    ::new (FNodes.Grow()) TNode(owner, tag);
    if (owner != kNoNode) {
        TNode& up = At(owner);
        TNode& node = At(id);
        if (up.FLastChild == kNoNode) {
            node.FNextSibling = id;
        } else {
            TNode& last = At(up.FLastChild);
            node.FNextSibling = last.FNextSibling;
            last.FNextSibling = id;
        }
        up.FLastChild = id;
    }
    OnNewNode(At(id));
    return id;
}

void TCustTree::DeleteLast() {
    if (NodeCount() == 0) {
        return;
    }
    const TNodeId id = NodeCount() - 1;
    FNodes.Shrink();
    // The node is destroyed after its events even when a handler throws.
    struct TDestroy {
        TCustTree& Tree;
        TNodeId Id;
        ~TDestroy() {
            Tree.FDeleting = false;
            Tree.Unlink(Id);
        }
    } destroy{*this, id};
    FDeleting = true;
    TNode& node = At(id);
    OnDeleteNode(node);
    OnFree(node);
}

void TCustTree::Unlink(TNodeId id) {
    // The newest node is its parent's last child; its predecessor in the sibling ring
    // becomes the last child.
    const TNode& node = At(id);
    if (node.FParent == kNoNode) {
        return;
    }
    TNode& up = At(node.FParent);
    const TNodeId first = node.FNextSibling;
    if (first == id) {
        up.FLastChild = kNoNode;
        return;
    }
    TNodeId before = first;
    while (At(before).FNextSibling != id) {
        before = At(before).FNextSibling;
    }
    At(before).FNextSibling = first;
    up.FLastChild = before;
}

void TCustTree::DeleteAll() {
    for (int32_t n = NodeCount(); n > 0; --n) {
        DeleteLast();
    }
}

int32_t TCustTree::ChildCount(TNodeId id) const {
    const TNode& node = Node(id);
    int32_t count = 0;
    for (TNodeId c = FirstChildOf(node); c != kNoNode; c = NextChildOf(node, c)) {
        ++count;
    }
    return count;
}

TNodeId TCustTree::Child(TNodeId id, int32_t index) const {
    const TNode& node = Node(id);
    int32_t i = 0;
    for (TNodeId c = FirstChildOf(node); c != kNoNode; c = NextChildOf(node, c), ++i) {
        if (i == index) {
            return c;
        }
    }
    RaiseListIndexError(index);
}
