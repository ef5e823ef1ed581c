/*
 * Builds a fixed list of paths from the running program's folder and loads the first one that is a
 * regular file, returning its varn_app_main entry point. programFolder feeds candidates, and load
 * walks that list in order. The first existing file decides the outcome: if it fails to load or
 * lacks the symbol, load reports that and does not try the later paths. If no file exists, the
 * error text lists every path tried.
 */
#include "app_library_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <sys/stat.h>

namespace AppLibraryLoader {

namespace {

constexpr const char* kLibrary = "libapp.so";

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> candidates(const std::string& folder) {
    const std::string installed = folder + "/" + VARN_BIN_TO_LIB;
    return {folder + "/" + kLibrary, installed + "/" + kLibrary,
            installed + "/" + VARN_LIB_ARCH + "/" + kLibrary, folder + "/../app/" + kLibrary};
}

std::string programFolder() {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length, and
    // one byte of the buffer is held back; a failure falls back to ".".
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return ".";
    const std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

EntryPoint load(std::string& error) {
    const std::vector<std::string> paths = candidates(programFolder());
    for (const std::string& path : paths) {
        if (!isFile(path)) continue;
        // RTLD_NOW resolves every symbol at once, so a missing dependency fails here rather than
        // later, during the run.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* reason = dlerror();
            error = reason ? reason : "cannot load " + path;
            return nullptr;
        }
        void* symbol = dlsym(library, "varn_app_main");
        if (!symbol) {
            error = path + " has no entry point varn_app_main";
            return nullptr;
        }
        return reinterpret_cast<EntryPoint>(symbol);
    }
    error = "the application library was not found; looked for:";
    for (const std::string& path : paths) error += "\n  " + path;
    return nullptr;
}

}  // namespace AppLibraryLoader
