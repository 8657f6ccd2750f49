// Handle of a node inside its tree: its index in the tree's registration order.
#pragma once

#include <cstdint>

using TNodeId = int32_t;

// "No node": the parent of a root, the child of a leaf, the result of a failed search step.
inline constexpr TNodeId kNoNode = -1;
