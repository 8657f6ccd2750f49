// Unit B_DerVectA: data record, data tree, priority heap, vector trie.
#pragma once

#include "DTree.h"
#include "Data.h"
#include "Derevo.h"
#include "StackTree.h"
