// Node tree (unit B_Tree): lean nodes carrying a data record, kept by the tree that creates,
// registers and destroys them, with events for registration and removal.
//
// Nodes are not components of their own. A tree keeps its nodes in registration order and
// names them by TNodeId, their index there; the links stand for component ownership: a node's
// parent is its owner, its children are the nodes created with it as parent, in creation
// order, and its depth is its Tag. A node's address never changes while its tree lives, so
// `TNode&` and `TNode*` obtained from the tree stay valid until the node is deleted. Deleted
// nodes leave their storage to the next nodes, so a tree that shrinks and grows again (a heap)
// allocates nothing. Destroying a tree releases its nodes and their records at once, without
// events.
//
// A tree keeps its nodes in one of two ways, chosen by the derived class: whole 32-byte nodes
// in a chunked pool (any shape), or sibling pairs (TPairStore: 12 bytes a node, for a tree
// whose nodes come two by two under a parent without children, as a trie's do); there a
// node handed out as `TNode&` is made in full when first asked for.
//
// Whole nodes keep their parent and depth. Their children links are derived while the tree has
// the shape of a binary heap (node i >= 1 made under node (i - 1) / 2, as a heap's pushes make
// them); the first node made under another parent writes them out, and from then on they are
// kept until the tree is empty again.
#pragma once

#include "platform/core/Component.h"
#include "search/ChunkPool.h"
#include "search/Data.h"
#include "search/Node.h"
#include "search/NodeEvent.h"
#include "search/NodeId.h"
#include "search/PairStore.h"

#include <cstdint>
#include <memory>

class TCustTree : public TComponent {
  public:
    explicit TCustTree(TComponent* owner) : TCustTree(owner, kDefaultChunkShift) {}

    // Fired after a node has been unregistered, before it is destroyed.
    TNodeEvent OnDeleteNode;
    // Fired after a node has been created and registered.
    TNodeEvent OnNewNode;
    // Fired by DeleteLast just before a node is destroyed, after OnDeleteNode. Every node of
    // a tree gets the same handler, so the tree keeps one for all of them.
    TNodeEvent OnFree;

    // Creates a node as the last child of `parent`, appends it to the registration order and
    // fires OnNewNode. The first node of an empty tree is a root whatever parent is given.
    // `parent` is kNoNode or a registered node (EListError otherwise). A tree of sibling pairs
    // refuses a node that neither starts a pair under a parent without children nor ends the
    // pair of the node before it (std::logic_error, nothing added). A plain handler (see
    // TNodeEvent) is not called: the node has the record it would give.
    TNodeId AddNode(TNodeId parent);
    // Unregisters the newest node, fires OnDeleteNode and OnFree with it, then destroys it,
    // which takes it out of its parent's children (in time proportional to its number of
    // siblings). The node is destroyed even when a handler throws; a handler must not add
    // nodes (std::logic_error). Nothing on an empty tree.
    void DeleteLast();
    // DeleteLast for every node, newest first.
    void DeleteAll();

    TNodeId Root() const { return NodeCount() > 0 ? 0 : kNoNode; }
    int32_t NodeCount() const { return FPairs ? FPairs->Size() : FNodes.Size(); }

    // A registered node (EListError otherwise).
    TNode& Node(TNodeId id) { return FPairs ? FPairs->Node(Checked(id)) : FNodes[Checked(id)]; }
    const TNode& Node(TNodeId id) const {
        return FPairs ? FPairs->Node(Checked(id)) : FNodes[Checked(id)];
    }
    // A copy of a registered node's record (EListError otherwise).
    TData Record(TNodeId id) const {
        return FPairs ? FPairs->Record(Checked(id)) : FNodes[Checked(id)].Data;
    }

    // Node operations, each given a registered node (EListError otherwise).
    TNodeId Parent(TNodeId id) const {
        return FPairs ? FPairs->Parent(Checked(id)) : At(Checked(id)).FParent;
    }
    int32_t Depth(TNodeId id) const { return FPairs ? FPairs->Depth(Checked(id)) : Node(id).FTag; }
    bool HasChildren(TNodeId id) const { return LastChild(id) != kNoNode; }
    int32_t ChildCount(TNodeId id) const;
    // Child `index` in creation order (EListError when out of range).
    TNodeId Child(TNodeId id, int32_t index) const;
    TNodeId FirstChild(TNodeId id) const {
        return FPairs ? FPairs->FirstChild(Checked(id)) : FirstChildOf(Checked(id));
    }
    TNodeId LastChild(TNodeId id) const {
        return FPairs ? FPairs->LastChild(Checked(id)) : LastChildOf(Checked(id));
    }

    // Bytes held by the node storage, for measurements.
    std::size_t ReservedBytes() const {
        return FPairs ? FPairs->ReservedBytes() : FNodes.ReservedBytes();
    }

  protected:
    // Whole nodes stored in chunks of 2^chunkShift; large trees want large chunks.
    TCustTree(TComponent* owner, int chunkShift) : TComponent(owner), FNodes(chunkShift) {}
    // Sibling pairs stored in chunks of 2^pairChunkShift pairs.
    struct TSiblingPairs {
        int PairChunkShift;
    };
    TCustTree(TComponent* owner, TSiblingPairs pairs)
        : TComponent(owner), FNodes(1), FPairs(std::make_unique<TPairStore>(pairs.PairChunkShift)) {
    }

    // The pair storage of a tree made with TSiblingPairs, for unchecked access by id.
    TPairStore& Pairs() { return *FPairs; }
    const TPairStore& Pairs() const { return *FPairs; }
    // Nodes 0 .. count - 1 as one array when they lie in one run of whole-node storage,
    // otherwise nullptr.
    TNode* Contiguous(int32_t count) { return FNodes.Run(count); }
    // Whole-node storage in the shape of a binary heap: node i's parent is (i - 1) / 2, its
    // children 2i + 1 and 2i + 2 (those that exist).
    bool HeapShaped() const { return FHeapShaped && !FPairs; }
    // AddNode((NodeCount() - 1) / 2), or AddNode(kNoNode) on an empty tree: the next node of a
    // heap. Made in place where the tree is heap shaped and its OnNewNode plain.
    TNodeId AddHeapNode() {
        const TNodeId id = NodeCount();
        if (!HeapShaped() || !OnNewNode.Plain() || FDeleting) {
            return AddNodeAtHeapPlace();
        }
        const TNodeId parent = id == 0 ? kNoNode : (id - 1) / 2;
        ::new (FNodes.Grow()) TNode(parent, parent == kNoNode ? 0 : At(parent).FTag + 1);
        ++FLinked;
        return id;
    }
    // DeleteLast, done in place where the tree is heap shaped and its deletion events plain.
    void DeleteLastOfHeap() {
        if (!HeapShaped() || !OnDeleteNode.Plain() || !OnFree.Plain() || NodeCount() == 0) {
            DeleteLast();
            return;
        }
        FNodes.Shrink();
        --FLinked;
    }
    // AddNode(parent) twice, for a tree of sibling pairs whose OnNewNode is plain: both nodes
    // made in one step. Returns the first.
    TNodeId AddPlainPair(TNodeId parent);

    // Unchecked access to whole nodes (trees made with a chunk shift), for ids taken from the
    // tree's own links.
    TNode& At(TNodeId id) { return FNodes[id]; }
    const TNode& At(TNodeId id) const { return FNodes[id]; }
    TNodeId ParentOf(TNodeId id) const { return At(id).FParent; }
    TNodeId LastChildOf(TNodeId id) const {
        if (!FHeapShaped) {
            return At(id).FLastChild;
        }
        const int64_t second = 2 * int64_t{id} + 2;
        return second < FLinked       ? static_cast<TNodeId>(second)
               : second - 1 < FLinked ? static_cast<TNodeId>(second - 1)
                                      : kNoNode;
    }
    TNodeId FirstChildOf(TNodeId id) const {
        if (FHeapShaped) {
            const int64_t first = 2 * int64_t{id} + 1;
            return first < FLinked ? static_cast<TNodeId>(first) : kNoNode;
        }
        const TNodeId last = At(id).FLastChild;
        return last == kNoNode ? kNoNode : At(last).FNextSibling;
    }
    // The child after `child` of node `id` in creation order, or kNoNode after the last.
    TNodeId NextChildOf(TNodeId id, TNodeId child) const {
        return child == LastChildOf(id) ? kNoNode
               : FHeapShaped            ? child + 1
                                        : At(child).FNextSibling;
    }

  private:
    static constexpr int kDefaultChunkShift = 10;

    TNodeId Checked(TNodeId id) const;
    // Takes a just unregistered node out of its parent's children.
    void Unlink(TNodeId id);
    // AddHeapNode through AddNode.
    [[gnu::noinline]] TNodeId AddNodeAtHeapPlace() {
        const TNodeId id = NodeCount();
        return AddNode(id == 0 ? kNoNode : (id - 1) / 2);
    }
    // Writes out the children links that the heap shape gave, for a node about to break it.
    void KeepLinks();

    // The parent AddNode attaches to: none for the first node.
    TNodeId OwnerFor(TNodeId parent) const;

    TChunkPool<TNode> FNodes;
    std::unique_ptr<TPairStore> FPairs; // set for a tree of sibling pairs, FNodes unused then
    bool FDeleting = false;
    bool FHeapShaped = true; // whole nodes: children links derived, not stored
    // Whole nodes among their parents' children: the registered ones, and while its events
    // run, the node being deleted.
    TNodeId FLinked = 0;
};
