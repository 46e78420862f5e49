// cupzoo-bundle-pack SRC_DIR OUT.zip: packs the resource bundle's source folder.
#include "bundle_packer.hpp"

#include <exception>
#include <iostream>

// Exits with 2 for a wrong argument count, 1 when packing fails, with the reason on standard
// error, and 0 once the archive is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cupzoo-bundle-pack SRC_DIR OUT.zip\n";
        return 2;
    }
    try {
        cupzoo::bundle::packFolder(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "cupzoo-bundle-pack: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
