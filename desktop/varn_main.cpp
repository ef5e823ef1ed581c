// varn: the program. Loads the application library and hands it the command line.
#include <cstdio>
#include <string>

#include "app_library_loader.h"

int main(int argc, char** argv) {
    std::string error;
    const AppLibraryLoader::EntryPoint entry = AppLibraryLoader::load(error);
    if (!entry) {
        std::fprintf(stderr, "varn: %s\n", error.c_str());
        return 1;
    }
    return entry(argc, argv);
}
