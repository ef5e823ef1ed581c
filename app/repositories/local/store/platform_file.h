// The few file operations the store needs, with the durability it relies on: positioned writes,
// truncation, flushing a file and a folder entry to disk, an atomic rename over an existing file,
// and an exclusive lock that does not wait. POSIX on Linux; the Windows branch uses the Win32
// equivalents (LockFileEx, MoveFileEx with write-through).
#pragma once

#include <cstdint>
#include <string>

namespace platform_file {

#ifdef _WIN32
using Handle = void*;
#else
using Handle = int;
#endif

// Every function raises StoreError naming the path and the system's reason when it fails.
Handle openReadWrite(const std::string& path, bool create);
void close(Handle handle);
uint64_t size(Handle handle);
std::string readAll(Handle handle, const std::string& path);
void writeAt(Handle handle, uint64_t offset, const char* data, size_t size,
             const std::string& path);
void truncate(Handle handle, uint64_t size, const std::string& path);
void flush(Handle handle, const std::string& path);
// Takes an exclusive lock on the whole file without waiting; false when another process holds it.
bool tryLock(Handle handle);

bool exists(const std::string& path);
void remove(const std::string& path);  // no error when the file is already gone
void rename(const std::string& from, const std::string& to);  // replaces `to` atomically
void flushFolder(const std::string& folder);
void createFolders(const std::string& folder);

}  // namespace platform_file
