// FNV-1a, 64 bits: a fingerprint fed value by value, each value's bytes the least significant
// first. Map pictures are hashed with it for the records, and the trials' worlds to tell them
// apart.
#pragma once

#include <cstdint>

class TFnv1a64 {
  public:
    // The `bytes` lowest bytes of value (1 to 8).
    void Add(uint64_t value, int bytes = 8) {
        for (int byte = 0; byte < bytes; ++byte) {
            FValue = (FValue ^ ((value >> (8 * byte)) & 0xFFU)) * 0x100000001b3ULL;
        }
    }
    uint64_t Value() const { return FValue; }

  private:
    uint64_t FValue = 0xcbf29ce484222325ULL;
};
