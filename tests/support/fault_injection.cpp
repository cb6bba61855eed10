// Preloaded into the runner by tests (LD_PRELOAD) to make it fail where a
// machine can make it fail, set by the environment:
//   KELLERIX_KILL_AT=n       the process kills itself with SIGKILL at the
//                            n-th call, counted from 1 over all of them, of
//                            rename, unlink, rmdir and fsync: the points
//                            where a file's bytes are on the disk, a file
//                            is put in place or removed;
//   KELLERIX_THREADS_LEFT=n  after n threads, creating one fails with
//                            EAGAIN, as under a limit of processes;
//   KELLERIX_FREE_BYTES=n    every disk has n bytes free (statvfs).
// Without them every call goes through unchanged.
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

long fromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    return text ? std::atol(text) : -1;
}

std::atomic<long> callsLeft{fromEnvironment("KELLERIX_KILL_AT")};
const long freeBytes = fromEnvironment("KELLERIX_FREE_BYTES");
const bool threadsLimited = fromEnvironment("KELLERIX_THREADS_LEFT") >= 0;
std::atomic<long> threadsLeft{fromEnvironment("KELLERIX_THREADS_LEFT")};

void count()
{
    if (callsLeft.load() > 0 && --callsLeft == 0) ::kill(::getpid(), SIGKILL);
}

template <class F>
F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) noexcept
{
    count();
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

int unlink(const char* path) noexcept
{
    count();
    static const auto next = real<int (*)(const char*)>("unlink");
    return next(path);
}

int rmdir(const char* path) noexcept
{
    count();
    static const auto next = real<int (*)(const char*)>("rmdir");
    return next(path);
}

int fsync(int fd)
{
    count();
    static const auto next = real<int (*)(int)>("fsync");
    return next(fd);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument) noexcept
{
    if (threadsLimited && threadsLeft.fetch_sub(1) <= 0) return EAGAIN;
    static const auto next =
        real<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    return next(thread, attributes, start, argument);
}

int statvfs(const char* path, struct statvfs* status) noexcept
{
    static const auto next = real<int (*)(const char*, struct statvfs*)>("statvfs");
    const int result = next(path, status);
    if (result == 0 && freeBytes >= 0) {
        status->f_frsize = 1;
        status->f_bavail = static_cast<fsblkcnt_t>(freeBytes);
    }
    return result;
}
}
