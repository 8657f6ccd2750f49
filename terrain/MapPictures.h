// The four map pictures as BMP files, for the programs that build the map index without the
// GUI.
#pragma once

#include "terrain/BmpPicture.h"

#include <filesystem>
#include <vector>

// Loads map1.bmp .. map4.bmp (the pictures of Image1 .. Image4) from the folder in raster
// order: Image1, Image4, Image2, Image3, the order in which the main window walks them.
std::vector<TBmpPicture> LoadMapPictures(const std::filesystem::path& folder);
