#include "search/B_Tree.h"

#include "platform/core/Errors.h"

#include <stdexcept>

TNodeId TCustTree::Checked(TNodeId id) const {
    if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(NodeCount())) {
        RaiseListIndexError(id);
    }
    return id;
}

TNodeId TCustTree::OwnerFor(TNodeId parent) const {
    if (FDeleting) {
        throw std::logic_error("AddNode while a node is being deleted");
    }
    // The first node is a root whatever parent is given.
    return NodeCount() > 0 && parent != kNoNode ? Checked(parent) : kNoNode;
}

TNodeId TCustTree::AddPlainPair(TNodeId parent) {
    if (!FPairs) {
        throw std::logic_error("AddPlainPair on a tree without sibling-pair storage");
    }
    return FPairs->AddPair(OwnerFor(parent));
}

TNodeId TCustTree::AddNode(TNodeId parent) {
    const TNodeId owner = OwnerFor(parent);
    if (FPairs) {
        const TNodeId id = FPairs->Add(owner);
        if (!OnNewNode.Plain()) { // a plain handler would give the fresh record it has
            OnNewNode(FPairs->Node(id));
        }
        return id;
    }
    const int32_t tag = owner == kNoNode ? 0 : At(owner).FTag + 1;
    const TNodeId id = NodeCount();
    if (FHeapShaped && id > 0 && owner != (id - 1) / 2) {
        KeepLinks();
    }
    ::new (FNodes.Grow()) TNode(owner, tag);
    ++FLinked;
    if (owner != kNoNode && !FHeapShaped) {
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
    if (!OnNewNode.Plain()) { // the node was made with a fresh record
        OnNewNode(At(id));
    }
    return id;
}

void TCustTree::KeepLinks() {
    const TNodeId count = FLinked;
    for (TNodeId id = 0; id < count; ++id) {
        TNode& node = At(id);
        node.FLastChild = LastChildOf(id);
        const TNodeId first = FirstChildOf(id);
        if (first != kNoNode) {
            // The ring: the first child names the second, the last names the first.
            At(first).FNextSibling = node.FLastChild;
            At(node.FLastChild).FNextSibling = first;
        }
    }
    FHeapShaped = false;
}

void TCustTree::DeleteLast() {
    if (NodeCount() == 0) {
        return;
    }
    const TNodeId id = NodeCount() - 1;
    // Plain handlers would clear a record that goes with its node: nothing to fire.
    const bool fire = !OnDeleteNode.Plain() || !OnFree.Plain();
    TNode* node = !fire ? nullptr : FPairs ? &FPairs->Node(id) : &At(id);
    if (FPairs) {
        FPairs->Unregister();
    } else {
        FNodes.Shrink();
    }
    // The node is destroyed after its events even when a handler throws.
    struct TDestroy {
        TCustTree& Tree;
        TNodeId Id;
        ~TDestroy() {
            Tree.FDeleting = false;
            if (Tree.FPairs) {
                Tree.FPairs->Unlink();
            } else {
                Tree.Unlink(Id);
            }
        }
    } destroy{*this, id};
    if (fire) {
        FDeleting = true;
        OnDeleteNode(*node);
        OnFree(*node);
    }
}

void TCustTree::Unlink(TNodeId id) {
    --FLinked;
    if (id == 0) {
        FHeapShaped = true; // an empty tree has every shape
    }
    // The newest node is its parent's last child; its predecessor in the sibling ring
    // becomes the last child. Derived links need nothing.
    const TNode& node = At(id);
    if (node.FParent == kNoNode || FHeapShaped) {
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
    if (!FPairs && OnDeleteNode.Plain() && OnFree.Plain()) {
        // Nothing to fire and every link goes: the storage is emptied at once.
        FNodes.Clear();
        FLinked = 0;
        FHeapShaped = true;
        return;
    }
    for (int32_t n = NodeCount(); n > 0; --n) {
        DeleteLast();
    }
}

int32_t TCustTree::ChildCount(TNodeId id) const {
    if (FPairs) {
        return FPairs->ChildCount(Checked(id));
    }
    int32_t count = 0;
    for (TNodeId c = FirstChildOf(Checked(id)); c != kNoNode; c = NextChildOf(id, c)) {
        ++count;
    }
    return count;
}

TNodeId TCustTree::Child(TNodeId id, int32_t index) const {
    if (FPairs) {
        if (index < 0 || index >= FPairs->ChildCount(Checked(id))) {
            RaiseListIndexError(index);
        }
        return FPairs->FirstChild(id) + index;
    }
    int32_t i = 0;
    for (TNodeId c = FirstChildOf(Checked(id)); c != kNoNode; c = NextChildOf(id, c), ++i) {
        if (i == index) {
            return c;
        }
    }
    RaiseListIndexError(index);
}
