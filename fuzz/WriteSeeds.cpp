// Writes the valid and malformed bitmaps of the tests into a folder, as the fuzz seeds.
#include "BmpCases.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const bmp::TBytes& bytes) {
        std::ofstream out(dir / (name + ".bmp"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    };
    for (const bmp::TCase& c : bmp::ValidCases()) {
        write("valid_" + c.Name, c.Bytes);
    }
    for (const bmp::TBadCase& c : bmp::MalformedCases()) {
        write("bad_" + c.Name, c.Bytes);
    }
    return 0;
}
