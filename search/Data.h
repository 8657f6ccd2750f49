// The data record every search-tree node carries (unit B_DerVectA).
#pragma once

#include "search/NodeId.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// Kept to 16 bytes so that a node with its record fits 32 bytes; the record lives inline in
// its node and is (re)made by the tree's CreateData when the node is registered. Records are
// copied as whole 16-byte blocks (padding included): field-by-field copies make partial
// stores that stall a following whole-record load.
struct TData {
    int32_t Value = 0;     // the value stored at a trie leaf
    float Cost = 0.0F;     // the node's score during a search
    TNodeId Ref = kNoNode; // heap entry: the node it stands for, in the tree given to Push
    int16_t State = 0;     // trie use: 0 empty, 1 leaf holding a value, 2 branch
    uint8_t Flag = 0;      // never set by the system; only Assign copies it

    // Copies every field from the source record.
    void Assign(const TData& source) { std::memcpy(this, &source, sizeof(TData)); }
};

static_assert(sizeof(TData) == 16);
static_assert(std::is_trivially_copyable_v<TData>);
