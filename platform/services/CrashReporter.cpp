#include "platform/services/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "platform/core/RoutineScheduler.h"

#if defined(__GLIBC__) && __has_include(<execinfo.h>)
#include <execinfo.h>

// Index of this file:
// [SECTION] Writing a report
// [SECTION] Signal and terminate handlers
// [SECTION] Public entry points
#define SITTER_HAVE_BACKTRACE 1
#endif

// ==== Everything below the signal handler's entry runs without allocating or locking. ====

namespace platform::CrashReporter {
namespace {

constexpr size_t kPathMax = 4096;
// Both paths are built at install time, so that a handler only copies bytes.
char g_reportPath[kPathMax];
char g_tempPath[kPathMax];
std::atomic<bool> g_installed{false};
std::atomic<bool> g_fatal{false};
volatile std::sig_atomic_t g_crashing = 0;

// A fixed-size text buffer filled without the heap.
struct Buffer {
    char data[2048];
    size_t size = 0;
    void Add(const char* s) {
        while (*s && size < sizeof data) data[size++] = *s++;
    }
    void Add(std::string_view s) {
        for (char c : s)
            if (size < sizeof data) data[size++] = c;
    }
    void AddNumber(long long v, int width = 0) {
        char digits[24];
        int n = 0;
        bool negative = v < 0;
        unsigned long long u =
            negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        do digits[n++] = char('0' + u % 10), u /= 10;
        while (u && n < 24);
        while (n < width && n < 24) digits[n++] = '0';
        if (negative) Add("-");
        while (n > 0 && size < sizeof data) data[size++] = digits[--n];
    }
};

// [SECTION] Writing a report

// UTC "2026-01-01T12:00:00Z" from the system clock, by arithmetic only (days to civil date).
void AddUtcNow(Buffer& b) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    long long secs = ts.tv_sec;
    long long days = secs / 86400, rem = secs % 86400;
    if (rem < 0) rem += 86400, --days;
    long long z = days + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    b.AddNumber(y, 4), b.Add("-"), b.AddNumber(m, 2), b.Add("-"), b.AddNumber(d, 2), b.Add("T");
    b.AddNumber(rem / 3600, 2), b.Add(":"), b.AddNumber(rem / 60 % 60, 2), b.Add(":"),
        b.AddNumber(rem % 60, 2);
    b.Add("Z");
}

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= size_t(n);
    }
}

// Writes the report atomically (temporary file, flush, rename); safe inside a signal handler.
void WriteReport(const Buffer& b, bool withBacktrace) {
    if (!g_installed.load()) return;
    // Created exclusively, never through a planted link: whatever is at this process's temporary name is
    // removed first (unlink removes a link itself).
    int fd = ::open(g_tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        ::unlink(g_tempPath);
        fd = ::open(g_tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    if (fd < 0) return;
    WriteAll(fd, b.data, b.size);
#ifdef SITTER_HAVE_BACKTRACE
    if (withBacktrace) {
        void* frames[64];
        int n = backtrace(frames, 64);
        static const char header[] = "backtrace:\n";
        WriteAll(fd, header, sizeof header - 1);
        backtrace_symbols_fd(frames, n, fd);
    }
#else
    (void)withBacktrace;
#endif
    ::fsync(fd);
    ::close(fd);
    ::rename(g_tempPath, g_reportPath);
}

// [SECTION] Signal and terminate handlers

#ifndef __EMSCRIPTEN__
// A page has no fatal signals to catch.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGBUS:
            return "SIGBUS (bus error)";
    }
    return "unknown signal";
}

void OnSignal(int sig) {
    if (g_crashing == 0) {
        g_crashing = 1;
        Buffer b;
        b.Add("Server Sitter crash report\nkind: fatal signal\nsignal: ");
        b.Add(SignalName(sig));
        b.Add("\ntime: ");
        AddUtcNow(b);
        b.Add("\n");
        WriteReport(b, true);
    }
    // Die of the same signal, so that the system and a debugger see the real cause.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

void OnTerminate() {
    if (g_crashing == 0) {
        g_crashing = 1;
        Buffer b;
        b.Add("Server Sitter crash report\nkind: uncaught exception\n");
        if (std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                b.Add("error: ");
                b.Add(ex.what());
                b.Add("\n");
            } catch (...) {
                b.Add("error: (not a standard exception)\n");
            }
        } else {
            b.Add("error: terminate called without an active exception\n");
        }
        b.Add("time: ");
        AddUtcNow(b);
        b.Add("\n");
        WriteReport(b, true);
    }
    // The abort that follows must not write a second report over this one.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

bool CopyPath(char (&out)[kPathMax], const std::string& s) {
    if (s.size() + 1 > kPathMax) return false;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

}  // namespace

// [SECTION] Public entry points

void Install(const std::filesystem::path& folder) {
    g_installed = false;
    // A routine that throws is survived by the game; it is reported like any other uncaught error.
    RoutineScheduler::SetFailureHook([](std::string_view what) { ReportUncaught(what); });
    if (!CopyPath(g_reportPath, (folder / kReportFile).string()) ||
        !CopyPath(
            g_tempPath,
            (folder / (std::string(".") + kReportFile + "." + std::to_string(::getpid()) + ".tmp")).string()))
        return;
#ifdef SITTER_HAVE_BACKTRACE
    // The first backtrace loads its unwinder, which allocates: do that now, not inside a handler.
    void* frame[1];
    backtrace(frame, 1);
#endif
#ifndef __EMSCRIPTEN__
    // A page has no fatal signals to catch; the browser build keeps the rest of the reporter.
    // A stack overflow leaves no stack for the handler: it runs on one of its own.
    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, nullptr);
    for (int sig : kSignals) {
        struct sigaction sa {};
        sa.sa_handler = &OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
        sigaction(sig, &sa, nullptr);
    }
#endif
    std::set_terminate(&OnTerminate);
    g_installed = true;
}

void SetReportUncaughtAsFatal(bool fatal) {
    g_fatal = fatal;
}
bool ReportsUncaughtAsFatal() {
    return g_fatal.load();
}

bool ReportUncaught(std::string_view what) {
    if (!g_fatal.load() || !g_installed.load()) return false;
    Buffer b;
    b.Add("Server Sitter crash report\nkind: uncaught error (reported as fatal)\nerror: ");
    b.Add(what);
    b.Add("\ntime: ");
    AddUtcNow(b);
    b.Add("\n");
    WriteReport(b, false);
    return true;
}

}  // namespace platform::CrashReporter
