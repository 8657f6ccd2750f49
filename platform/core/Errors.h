// Error types raised by the platform layer.
#pragma once

#include <stdexcept>
#include <string>

// Input/output failure: a file that cannot be created, opened, read or written.
class EInOutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Index outside a list.
class EListError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

// Raises EListError for an index outside a list.
[[noreturn]] void RaiseListIndexError(long long index);

// Raises EListError unless 0 <= index < count.
inline void CheckListIndex(long long index, long long count) {
    if (index < 0 || index >= count) {
        RaiseListIndexError(index);
    }
}
