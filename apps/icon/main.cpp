// catgame_icon: writes the game's icon as a PNG (for the install's icon theme).
#include <cstdlib>
#include <iostream>
#include <string>

#include "../catgame/Icon.h"
#include "runtime/Runtime.h"

// Draws the icon at the requested size with a runtime loaded from the given data folder and saves
// it as a PNG; bad arguments end with 2, a failed save with 1.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: catgame_icon DATA_DIR SIZE OUT.png\n";
        return 2;
    }
    // Text that isn't a number gives 0, which the range check refuses.
    int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::cerr << "catgame_icon: SIZE is from 16 to 1024\n";
        return 2;
    }
    rt::RuntimeOptions opts;
    opts.dataDir = argv[1];
    rt::Runtime runtime(opts);
    std::string why;
    if (!catgame::drawIcon(size).savePng(argv[3], &why)) {
        std::cerr << "catgame_icon: " << why << "\n";
        return 1;
    }
    return 0;
}
