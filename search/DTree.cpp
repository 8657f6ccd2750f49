#include "search/DTree.h"

TDTree::TDTree(TComponent* owner, int chunkShift) : TCustTree(owner, chunkShift) {
    OnNewNode = [this](TNode& node) { CreateData(node); };
    OnDeleteNode = [this](TNode& node) { FreeData(node); };
    OnFree = [this](TNode& node) { NodeFreed(node); };
}
