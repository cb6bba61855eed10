// Preloaded into the runner by the kill tests (LD_PRELOAD): the process
// kills itself with SIGKILL at the n-th call, counted from 1 over all of
// them, of rename, unlink, rmdir and fsync, where n is the environment's
// KELLERIX_KILL_AT. Without it every call goes through unchanged. The
// calls are the points where a file's bytes are on the disk, a file is
// put in place or a file is removed: the steps of writing a result set.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<long> callsLeft{-1};
std::atomic<bool> read{false};

void count()
{
    if (!read.exchange(true)) {
        const char* at = std::getenv("KELLERIX_KILL_AT");
        callsLeft = at ? std::atol(at) : 0;
    }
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
}
