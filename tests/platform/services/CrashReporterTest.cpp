/*
 * Crashes child processes on purpose and reads the report they leave behind. Each test installs
 * the reporter on its own temporary folder inside a death test, lets the child die or exit, and
 * then has the parent check the file's text. The folder is the only channel for that text, so
 * parent and child must arrive at the same path. Covered are fatal signals, an uncaught exception,
 * and errors the engine survives.
 */
#include "platform/services/CrashReporter.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace {

// Each case crashes (or reports) in a child process, so the handlers never touch the test runner itself.
class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This style starts the test binary again for the child and runs the test up to its
        // EXPECT_EXIT, so SetUp runs there too and empties the folder before the crash. The parent
        // reads only after the child has ended.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Named after the test binary's path: apart from other checkouts running the same test at once, and the
        // same in the fresh process a death test runs in.
        folder =
            std::filesystem::temp_directory_path() /
            ("sitter-crash-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(std::hash<std::string>{}(std::filesystem::read_symlink("/proc/self/exe").string())));
        std::filesystem::remove_all(folder);
        // A parameterized test's name contains a slash, as in
        // "WritesTheReportAndDiesOfTheSameSignal/SIGSEGV", so the path can be two levels deep and
        // the parent folder has to be made as well.
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // A missing report reads as an empty string, so the searches for expected text fail instead of
    // throwing.
    std::string Report() const {
        std::ifstream in(folder / platform::CrashReporter::kReportFile);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path folder;
};

// The name is both the text looked for in the report and the suffix of the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct SignalCase {
    int signal;
    const char* name;
};

class FatalSignalTest : public CrashReporterTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(FatalSignalTest, WritesTheReportAndDiesOfTheSameSignal) {
    const SignalCase c = GetParam();
    EXPECT_EXIT(
        {
            platform::CrashReporter::Install(folder);
            std::raise(c.signal);
        },
        ::testing::KilledBySignal(c.signal), "");
    std::string report = Report();
    EXPECT_NE(report.find("kind: fatal signal"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("signal: ") + c.name), std::string::npos) << report;
    EXPECT_NE(report.find("time: 20"), std::string::npos) << report;
    // A temporary name left here would mean that the report never reached its final name.
    for (auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_FALSE(platform::Files::IsTemporaryName(e.path().filename().string())) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalTest,
                         ::testing::Values(SignalCase{SIGSEGV, "SIGSEGV"}, SignalCase{SIGABRT, "SIGABRT"},
                                           SignalCase{SIGFPE, "SIGFPE"}, SignalCase{SIGILL, "SIGILL"},
                                           SignalCase{SIGBUS, "SIGBUS"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrashReporterTest, UncaughtExceptionReportsItsMessageOnce) {
    EXPECT_EXIT(
        {
            platform::CrashReporter::Install(folder);
            try {
                throw std::runtime_error("disk on fire");
            } catch (...) {
                // Called inside the handler, while the exception is still the current one and its
                // message can be had. Letting it escape would not do: the death test catches what
                // leaves its statement.
                std::terminate();
            }
        },
        ::testing::KilledBySignal(SIGABRT), "");
    std::string report = Report();
    EXPECT_NE(report.find("kind: uncaught exception"), std::string::npos) << report;
    EXPECT_NE(report.find("error: disk on fire"), std::string::npos) << report;
    // The abort that ends the process does not write its own report over this one.
    EXPECT_EQ(report.find("fatal signal"), std::string::npos) << report;
}

// A routine that throws: the engine survives it, and reports it as fatal only once told to.
class Thrower : public platform::Component {
public:
    // The wait puts the throw after a suspension, so it happens when a tick resumes the routine
    // and not in the call that starts it.
    static platform::Routine Fail() {
        co_await platform::WaitFrame();
        throw std::runtime_error("routine exploded");
    }
};

// The child can't report failed expectations to the parent, so it folds both checks into its exit
// code: 0 only if no report existed after the first throw and one did after the second. Using the
// same engine and host twice also shows that the first throw did not stop them.
TEST_F(CrashReporterTest, SurvivedErrorsAreReportedOnlyWhenReportedAsFatal) {
    EXPECT_EXIT(
        {
            platform::Log::SetQuiet(true);
            platform::CrashReporter::Install(folder);
            platform::Engine engine(std::make_unique<platform::VirtualClock>(platform::TimePoint{}), 1);
            auto* node = engine.GetScene().Root().AddChild(std::make_unique<platform::Node>("n"));
            auto* host = node->AddComponent<Thrower>();
            host->StartRoutine(Thrower::Fail());
            engine.Tick(0.016f, 0.016);
            bool before = std::filesystem::exists(folder / platform::CrashReporter::kReportFile);
            platform::CrashReporter::SetReportUncaughtAsFatal(true);
            host->StartRoutine(Thrower::Fail());
            engine.Tick(0.016f, 0.032);
            bool after = std::filesystem::exists(folder / platform::CrashReporter::kReportFile);
            std::exit(!before && after ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_NE(Report().find("error: routine exploded"), std::string::npos) << Report();
}

}  // namespace
