/*
 * Wraps the file operations the store uses, with a Win32 branch and a POSIX branch chosen at
 * compile time. Both branches read and write at explicit offsets, looping until every byte is
 * done. Each failure becomes a StoreError through fail, which adds the path and the system's
 * message for the error code. The path-only operations (exists, remove, createFolders) use
 * std::filesystem on both platforms, and u8path reads each path as UTF-8.
 */
#include "app/repositories/local/store/platform_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/repositories/local/store/store_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform_file {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int code) {
    // std::system_category turns both errno values and GetLastError codes into text, so one helper
    // serves both branches.
    throw StoreError(what + " " + path + ": " + std::system_category().message(code));
}

#ifdef _WIN32
// Paths arrive as UTF-8, and the wide Win32 calls need UTF-16, which u8path converts to.
std::wstring wide(const std::string& path) {
    return std::filesystem::u8path(path).wstring();
}
#endif

}  // namespace

#ifdef _WIN32

Handle openReadWrite(const std::string& path, bool create) {
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) fail("cannot open", path, static_cast<int>(GetLastError()));
    return h;
}

void close(Handle handle) {
    CloseHandle(handle);
}

uint64_t size(Handle handle) {
    LARGE_INTEGER value;
    if (!GetFileSizeEx(handle, &value))
        fail("cannot read the length of", "a data file", static_cast<int>(GetLastError()));
    return static_cast<uint64_t>(value.QuadPart);
}

std::string readAll(Handle handle, const std::string& path) {
    std::string data(size(handle), '\0');
    size_t done = 0;
    while (done < data.size()) {
        OVERLAPPED at{};
        // Each read names its own offset, split into low and high 32 bits, so the handle's file
        // pointer plays no part.
        at.Offset = static_cast<DWORD>(done);
        at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(done) >> 32);
        DWORD got = 0;
        // ReadFile takes a DWORD count, so each call asks for at most 2^30 bytes.
        const DWORD want = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 30));
        if (!ReadFile(handle, data.data() + done, want, &got, &at))
            fail("cannot read", path, static_cast<int>(GetLastError()));
        // A zero-byte read means the file ended before the size taken earlier. The result is cut
        // down to what was read.
        if (got == 0) break;
        done += got;
    }
    data.resize(done);
    return data;
}

void writeAt(Handle handle, uint64_t offset, const char* data, size_t length,
             const std::string& path) {
    size_t done = 0;
    while (done < length) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + done);
        at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
        DWORD wrote = 0;
        const DWORD want = static_cast<DWORD>(std::min<size_t>(length - done, 1u << 30));
        if (!WriteFile(handle, data + done, want, &wrote, &at))
            fail("cannot write", path, static_cast<int>(GetLastError()));
        done += wrote;
    }
}

void truncate(Handle handle, uint64_t length, const std::string& path) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(length);
    // SetEndOfFile cuts the file at the file pointer, so the pointer is moved to `length` first.
    if (!SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) || !SetEndOfFile(handle))
        fail("cannot truncate", path, static_cast<int>(GetLastError()));
}

void flush(Handle handle, const std::string& path) {
    if (!FlushFileBuffers(handle)) fail("cannot flush", path, static_cast<int>(GetLastError()));
}

bool tryLock(Handle handle) {
    OVERLAPPED at{};
    // Both halves of the range are MAXDWORD, so the lock covers the whole file.
    // LOCKFILE_FAIL_IMMEDIATELY makes a lock held elsewhere return false instead of waiting.
    return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                      MAXDWORD, &at) != 0;
}

void rename(const std::string& from, const std::string& to) {
    if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("cannot rename", from, static_cast<int>(GetLastError()));
}

void flushFolder(const std::string&) {
    // MOVEFILE_WRITE_THROUGH already waits until the rename is on disk.
}

#else

Handle openReadWrite(const std::string& path, bool create) {
    // O_CLOEXEC keeps the descriptor out of child processes. The mode 0644 applies only when the
    // file is created.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
    if (fd < 0) fail("cannot open", path, errno);
    return fd;
}

void close(Handle handle) {
    ::close(handle);
}

uint64_t size(Handle handle) {
    struct stat info {};
    // Never guess a length: an empty answer would make the box overwrite its file.
    if (fstat(handle, &info) != 0) fail("cannot read the length of", "a data file", errno);
    return static_cast<uint64_t>(info.st_size);
}

std::string readAll(Handle handle, const std::string& path) {
    std::string data(size(handle), '\0');
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t got =
            ::pread(handle, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("cannot read", path, errno);
        }
        // The file ended before the expected size, so the data is cut down to the bytes actually
        // read.
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    data.resize(done);
    return data;
}

void writeAt(Handle handle, uint64_t offset, const char* data, size_t length,
             const std::string& path) {
    size_t done = 0;
    while (done < length) {
        const ssize_t wrote =
            ::pwrite(handle, data + done, length - done, static_cast<off_t>(offset + done));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", path, errno);
        }
        done += static_cast<size_t>(wrote);
    }
}

void truncate(Handle handle, uint64_t length, const std::string& path) {
    // The call is retried while a signal interrupts it; any other error raises.
    while (::ftruncate(handle, static_cast<off_t>(length)) != 0)
        if (errno != EINTR) fail("cannot truncate", path, errno);
}

void flush(Handle handle, const std::string& path) {
    if (::fsync(handle) != 0) fail("cannot flush", path, errno);
}

bool tryLock(Handle handle) {
    // fcntl locks belong to the process. F_SETLK returns at once with an error when another
    // process holds a conflicting lock, and closing any of this process's descriptors for the file
    // releases the lock.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // the whole file
    return ::fcntl(handle, F_SETLK, &lock) == 0;
}

void rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) fail("cannot rename", from, errno);
}

void flushFolder(const std::string& folder) {
    // fsync on the folder makes a rename inside it durable. The folder has to be opened as a
    // directory for this.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail("cannot open folder", folder, errno);
    const int result = ::fsync(fd);
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    ::close(fd);
    if (result != 0) fail("cannot flush folder", folder, error);
}

#endif

bool exists(const std::string& path) {
    std::error_code error;
    // The error_code overload returns false instead of throwing when the check itself fails.
    return std::filesystem::exists(std::filesystem::u8path(path), error);
}

void remove(const std::string& path) {
    std::error_code error;
    // std::filesystem::remove reports no error for a missing path, so deleting an absent file
    // succeeds.
    std::filesystem::remove(std::filesystem::u8path(path), error);
    if (error) throw StoreError("cannot delete " + path + ": " + error.message());
}

void createFolders(const std::string& folder) {
    std::error_code error;
    // create_directories makes each missing parent and succeeds when the folder already exists.
    std::filesystem::create_directories(std::filesystem::u8path(folder), error);
    if (error) throw StoreError("cannot create folder " + folder + ": " + error.message());
}

}  // namespace platform_file
