// Counts every call of the global operator new in the program that links
// AllocationCounter.cpp (which replaces the global allocation functions).
#pragma once

#include <cstdint>

uint64_t AllocationCount();
