// ReadErrorShim: a library loaded with LD_PRELOAD into a process under test that makes
// every read of chosen files fail with EIO, as a failing disk or a bad sector does. The
// files are named by their file name in ZIPRUN_TEST_READ_ERRORS ("progress.db:events.db");
// every other read passes through untouched. It covers the calls through which SQLite and
// the C++ library read (read, pread, pread64, readv), so a whole run meets the error.
// The checked inline forms of read would clash with the definitions below.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace
{
constexpr const char* kVariable = "ZIPRUN_TEST_READ_ERRORS";

// Whether `name` is one of the colon-separated names of the variable.
bool Listed(const char* name)
{
    const char* list = getenv(kVariable);
    if (list == nullptr || *name == '\0')
        return false;
    const size_t length = strlen(name);
    for (const char* at = list; *at != '\0';)
    {
        const char* end = strchr(at, ':');
        const size_t size = end ? size_t(end - at) : strlen(at);
        if (size == length && strncmp(at, name, length) == 0)
            return true;
        if (end == nullptr)
            break;
        at = end + 1;
    }
    return false;
}

bool Fails(int fd)
{
    struct stat info
    {
    };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t size = readlink(link, path, sizeof path - 1);
    if (size <= 0)
        return false;
    path[size] = '\0';
    const char* slash = strrchr(path, '/');
    return Listed(slash ? slash + 1 : path);
}

template <class Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C"
{
    ssize_t read(int fd, void* buffer, size_t count)
    {
        static auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
        if (Fails(fd))
        {
            errno = EIO;
            return -1;
        }
        return next(fd, buffer, count);
    }

    ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
    {
        static auto next = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
        if (Fails(fd))
        {
            errno = EIO;
            return -1;
        }
        return next(fd, buffer, count, offset);
    }

    ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset)
    {
        static auto next = Next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
        if (Fails(fd))
        {
            errno = EIO;
            return -1;
        }
        return next(fd, buffer, count, offset);
    }

    ssize_t readv(int fd, const struct iovec* vectors, int count)
    {
        static auto next = Next<ssize_t (*)(int, const struct iovec*, int)>("readv");
        if (Fails(fd))
        {
            errno = EIO;
            return -1;
        }
        return next(fd, vectors, count);
    }
}
