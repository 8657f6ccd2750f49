/*
 * Stores tree nodes two to a pair and keeps the packed bits, words and links consistent as nodes
 * come and go. Add and AddPair append at the end and make the new node its parent's last child;
 * Unlink undoes this for the node at index FSize, so Unregister must have lowered the count first.
 * The setters write the compact fields while these can hold the value, and otherwise go through
 * Node, which moves the record into FFull.
 */
#include "search/PairStore.h"

#include <stdexcept>

TNodeId TPairStore::Add(TNodeId parent) {
    const TNodeId id = FSize;
    if (id == INT32_MAX) {
        throw std::length_error("too many nodes in one tree");
    }
    // Node 0 sits alone in slot 1 of pair 0, so its slot does not show that it starts a pair.
    // After it, node 3 starts pair 2 and node 4 ends it.
    const bool starts = id == 0 || Slot(id) == 0;
    const bool regular =
        starts ? parent == kNoNode || !HasChildren(parent)
               : PairOf(id).Parent == parent && (parent == kNoNode || LastChild(parent) == id - 1);
    if (!regular) {
        throw std::logic_error("nodes of this tree are added in sibling pairs");
    }
    const int32_t depth = parent == kNoNode ? 0 : Depth(parent) + 1;
    if (depth > kMaxDepth) {
        throw std::length_error("tree too deep");
    }
    // A Value of 0 needs no full record, since Value() already reports 0 for a lean node with
    // children.
    if (starts && parent != kNoNode && (Bits(parent) & kFullBit) == 0 && Word(parent) != 0) {
        Node(parent); // its Value moves into a full record: the word now names children
    }
    if (starts) {
        ::new (FPairs.Grow())
            TPair{parent, static_cast<uint32_t>(depth) << kDepthShift, {0, 0}, {0.0F, 0.0F}};
    }
    ++FSize;
    if (parent != kNoNode) {
        SetBits(parent, Bits(parent) | kChildrenBit);
        Word(parent) = id;
    }
    return id;
}

TNodeId TPairStore::AddPair(TNodeId parent) {
    const TNodeId first = FSize;
    // Whatever fails here goes through Add, which makes all the checks and throws the errors.
    const bool oneStep = first > 0 && Slot(first) == 0 && first < INT32_MAX - 1 &&
                         parent != kNoNode && !HasChildren(parent) && Depth(parent) < kMaxDepth;
    if (!oneStep) {
        Add(parent);
        Add(parent);
        return first;
    }
    if ((Bits(parent) & kFullBit) == 0 && Word(parent) != 0) {
        Node(parent); // its Value moves into a full record: the word now names children
    }
    ::new (FPairs.Grow()) TPair{
        parent, static_cast<uint32_t>(Depth(parent) + 1) << kDepthShift, {0, 0}, {0.0F, 0.0F}};
    FSize += 2;
    SetBits(parent, Bits(parent) | kChildrenBit);
    Word(parent) = first + 1;
    return first;
}

void TPairStore::Unlink() {
    const TNodeId id = FSize;
    const TNodeId parent = Parent(id);
    if (parent != kNoNode) {
        if (Slot(id) == 1) {
            Word(parent) = id - 1;
        } else {
            // A lean parent had Value 0 when it got children; a full one keeps its own.
            SetBits(parent, Bits(parent) & ~kChildrenBit);
            Word(parent) = 0;
        }
    }
    FFull.erase(id);
    if (id == 0 || Slot(id) == 0) {
        FPairs.Shrink();
    } else {
        // The pair stays for the sibling in slot 0. Add does not initialise slot 1 when it ends a
        // pair, so the slot must be left zeroed here.
        SetBits(id, 0);
        Word(id) = 0;
        PairOf(id).Cost[1] = 0.0F;
    }
}

void TPairStore::SetState(TNodeId id, int16_t state) {
    const uint32_t bits = Bits(id);
    if ((bits & kFullBit) == 0 && state >= 0 && state <= 2) {
        SetBits(id, (bits & ~kStateMask) | static_cast<uint32_t>(state));
    } else {
        Node(id).Data.State = state;
    }
}

void TPairStore::SetValue(TNodeId id, int32_t value) {
    const uint32_t bits = Bits(id);
    if ((bits & (kFullBit | kChildrenBit)) == 0) {
        Word(id) = value;
    } else {
        Node(id).Data.Value = value;
    }
}

TNode& TPairStore::Node(TNodeId id) {
    const uint32_t bits = Bits(id);
    if ((bits & kFullBit) != 0) {
        return Full(id);
    }
    // Read before kFullBit is set, because Record would then look in FFull, where the node is not
    // yet present.
    const TData record = Record(id);
    auto node = std::unique_ptr<TNode>(new TNode(Parent(id), Depth(id)));
    node->Data.Assign(record);
    TNode& full = *FFull.emplace(id, std::move(node)).first->second;
    SetBits(id, bits | kFullBit);
    // With children the word is the last-child link and must survive the move.
    if ((bits & kChildrenBit) == 0) {
        Word(id) = 0;
    }
    return full;
}

std::size_t TPairStore::ReservedBytes() const {
    return FPairs.ReservedBytes() + FFull.size() * sizeof(TNode);
}
