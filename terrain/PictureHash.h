// A map picture's fingerprint: FNV-1a 64 over its size and its pixels, so that a recorded run
// can tell whether it is played back over the same maps.
#pragma once

#include "terrain/Raster.h"

#include <cstdint>
#include <string>

// FNV-1a 64 over the width and the height (each as 4 bytes, least significant first), then
// every pixel's 0x00BBGGRR value (4 bytes, least significant first), row by row from the top,
// each row from the left.
uint64_t PictureHash(int32_t width, int32_t height, const TPixelReader& pixel);
// The hash as the record writes it: "fnv1a64:" and 16 lower-case hexadecimal digits.
std::string PictureHashText(uint64_t hash);
