/*
 * Installs a tree's record-keeping events during construction, before any derived constructor body
 * can add nodes.
 */
#include "search/DTree.h"

TDTree::TDTree(TComponent* owner, int chunkShift) : TCustTree(owner, chunkShift) {
    AssignEvents();
}

TDTree::TDTree(TComponent* owner, TSiblingPairs pairs) : TCustTree(owner, pairs) {
    AssignEvents();
}

void TDTree::AssignEvents() {
    // Plain assignment, unlike =, keeps AddHeapNode's in-place path open.
    OnNewNode.AssignPlain(TCreateData{this});
    OnDeleteNode.AssignPlain(TFreeData{this});
    OnFree.AssignPlain(TNodeFreed{this});
}
