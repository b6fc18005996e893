#pragma once
#include <filesystem>
#include <string_view>

namespace platform {

// Writes "crash.txt" (the last crash report) into a folder when the process dies of an uncaught exception
// or a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS). The report names the cause and the UTC time.
namespace CrashReporter {
// Installs the handlers; call once the data folder exists. Installing again moves the report's folder.
void Install(const std::filesystem::path& folder);
// From now on, uncaught errors that the engine survives (a routine that threw) are reported as fatal too.
void SetReportUncaughtAsFatal(bool fatal);
bool ReportsUncaughtAsFatal();
// An uncaught error that the engine caught and survived; written as a report only when reported as fatal.
// Returns whether a report was written.
bool ReportUncaught(std::string_view what);
// The report's file name.
inline constexpr const char* kReportFile = "crash.txt";
}  // namespace CrashReporter

}  // namespace platform
