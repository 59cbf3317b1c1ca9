#pragma once
// The system calls through which the safe writer reaches the disk once its
// temporary file is open. Tests replace one of them to make the disk fail at
// a chosen step (a write, the flush to the disk, the close, the rename)
// on any machine; the program never changes them.

#include <sys/types.h>

namespace lignovar {

struct SafeFileSystemCalls {
    ssize_t (*write)(int fd, const void* bytes, size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The calls in use (the POSIX ones unless a test replaced them).
SafeFileSystemCalls& safeFileSystemCalls();

} // namespace lignovar
