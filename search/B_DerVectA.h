// Unit B_DerVectA: data record, data tree, priority heap, vector trie.
#pragma once

#include "search/DTree.h"
#include "search/Data.h"
#include "search/Derevo.h"
#include "search/StackTree.h"
