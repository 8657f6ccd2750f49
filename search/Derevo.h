// Vector trie with best-first search (unit B_DerVectA). Stores bit vectors of one length,
// each with a value, and finds for a query the leaf that a greedy best-first walk reaches
// under a caller-supplied branch score.
//
// Node states: 0 empty (no children), 2 branch (two children made together, the first for a
// false bit, the last for a true bit), 1 leaf (at depth = vector length, holding Data.Value).
//
// Typical use:
//     auto* trie = new TDerevo(owner);               // owner destroys it (and its heap)
//     trie->OnCost = [](bool match, int32_t, float) { return match ? 1.0F : -3.0F; };
//     trie->AddVector(bits, code);
//     const TNode* leaf = trie->Search(query);
//     if (leaf) code = leaf->Data.Value;             // nullptr: no node (see Search)
#pragma once

#include "platform/core/Types.h"
#include "search/DTree.h"
#include "search/StackTree.h"

#include <cstdint>
#include <functional>
#include <memory>

// Branch score: (the branch's bit equals the query's bit, depth of the branch node, cost of
// its parent) -> score added to the parent's cost.
using TCostEvent = std::function<float(bool match, int32_t level, float score)>;

class TDerevo : public TDTree {
  public:
    // Makes the root (an empty node) and the search heap. The heap is created with the same
    // owner; with no owner the trie keeps the heap itself.
    explicit TDerevo(TComponent* owner);
    ~TDerevo() override;

    // Assigned by the user before the first search; fired without a test (empty: throws
    // std::bad_function_call).
    TCostEvent OnCost;

    // Stores the vector with its value; true when stored. A vector of another length than the
    // stored ones is refused with the message "Proc_ADD:Size Vect=OFF"; a vector stored already
    // is refused silently and keeps its first value. The first vector fixes the length.
    bool AddVector(const TArrayBOL& bits, int32_t value);

    // Best-first search for the query; returns the node where it ends, normally a leaf, whose
    // Data.Value the caller reads. The node stays valid as long as the trie.
    //  - empty query: the root, at once;
    //  - query as long as the stored vectors: a leaf, never nullptr;
    //  - non-empty query on a trie without vectors, or longer than the stored vectors: the heap
    //    runs dry, "stack is empty" is shown once and the result is nullptr;
    //  - non-empty query shorter than the stored vectors: nullptr, no search.
    // The heap is empty afterwards; the costs of scored nodes are overwritten.
    const TNode* Search(const TArrayBOL& query);
    // Search giving the node's id (kNoNode for nullptr), for callers that read its record
    // through the trie.
    TNodeId SearchNode(const TArrayBOL& query);

    // Sets the cost of `child` from its parent's cost and the query bit for it.
    void ScoreBranch(TNodeId child, bool queryBit);

    int32_t VectorCount() const { return FVectorCount; }
    int32_t VectorLength() const { return FVectorLength; }
    TStackTree& Heap() { return *FHeap; }
    const TStackTree& Heap() const { return *FHeap; }

  private:
    // The trie walk behind AddVector; the length has been checked there.
    bool Insert(const TArrayBOL& bits, int32_t value);
    // The best-first loop of Search; leaves entries in the heap.
    TNodeId Walk(const TArrayBOL& query, int32_t length);
    // ScoreBranch for a child whose parent is known.
    void Score(TNodeId child, TNodeId parent, bool queryBit);

    int32_t FVectorCount = 0;
    int32_t FVectorLength = 0;
    TStackTree* FHeap = nullptr;
    std::unique_ptr<TStackTree> FOwnHeap; // only when there is no owner
};
