// Writing pictures as the built-in maps are stored: uncompressed 24-bit BMP, rows bottom-up.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// The bytes of a BMP file of width x height pixels, given as 0x00BBGGRR row-major with the top
// row first.
std::string EncodeBmp24(int width, int height, std::span<const int32_t> pixels);
