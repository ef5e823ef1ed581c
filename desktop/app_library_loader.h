// Finding and loading the application library for the program `varn`.
//
// The library is looked for, in this order: beside the program; in the installed library folder
// relative to the program (VARN_BIN_TO_LIB, e.g. "../lib"), also in its multiarch sub-folder;
// in the build tree's "../app". The first file that exists is loaded (dlopen, RTLD_NOW |
// RTLD_LOCAL); there is no search of LD_LIBRARY_PATH or the system folders, so the program never
// picks up some other "libapp.so".
#pragma once

#include <string>
#include <vector>

namespace AppLibraryLoader {

// The library names to try, most preferred first, for a program in `programFolder`.
std::vector<std::string> candidates(const std::string& programFolder);

// The folder of the running program (from /proc/self/exe).
std::string programFolder();

// The entry point's signature.
using EntryPoint = int (*)(int argc, char** argv);

// Loads the library and finds its entry point "varn_app_main". On failure returns null and
// writes what went wrong into `error`. The library stays loaded for the rest of the process.
EntryPoint load(std::string& error);

}  // namespace AppLibraryLoader
