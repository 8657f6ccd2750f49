/*
 * Throws EListError with the offending index in its text, as in "(-1)".
 */
#include "platform/core/Errors.h"

void RaiseListIndexError(long long index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
