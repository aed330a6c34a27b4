/*
 * Checks how LogManager prefixes, holds, drops and hands out reports, and what the console logger
 * writes for each type. Recorders registered as loggers store what they receive in vectors owned
 * by the test, while the fixture's capture shows what reached the engine log. The manager is
 * shared by the whole process, so the fixture resets the singletons after each test. The last test
 * covers the log helpers and needs no fixture.
 */
#include "core/log/log_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log/console_logger.h"
#include "core/log/fatal_level.h"
#include "core/log/file_logger.h"
#include "core/log/log_modules.h"
#include "core/log/util.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace log_manager_test {

using Basic::Log::LogManager;
using Basic::Log::Implementation::ConsoleLogger;
using Basic::Log::Implementation::FileLogger;
using corvane::testing::LoggedLine;
using corvane::testing::LogRecorder;
using Lines = std::vector<LoggedLine>;

// The (kind, text) pairs of the engine log.
std::vector<std::pair<engine::LogType, std::string>> EngineLines(const corvane::testing::LogCapture& log) {
    std::vector<std::pair<engine::LogType, std::string>> out;
    for (auto& e : log.Entries()) out.emplace_back(e.type, e.message);
    return out;
}

class BasicLogManager : public ::testing::Test {
protected:
    // The held-report tests need a manager that has not had a logger yet; a flag left over from an
    // earlier test would make them lose their early reports.
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }
    // The recorder keeps only the pointer, so the vector must outlive the last report of the test.
    void AddRecorder(Lines* lines) { LogManager::Instance().AddLogger(std::make_unique<LogRecorder>(lines)); }
    std::exception_ptr Error(const char* what) { return std::make_exception_ptr(std::runtime_error(what)); }

    corvane::testing::LogCapture log;
};

TEST_F(BasicLogManager, AReportWithoutModuleReachesEveryLoggerUnchanged) {
    Lines first, second;
    AddRecorder(&first);
    AddRecorder(&second);
    // With std::nullopt the text must arrive without any prefix, not even the " - " separator.
    LogManager::LogFatal("tray full", nullptr, std::nullopt, Basic::Log::Interface::FatalLevel::P2);
    for (Lines* lines : {&first, &second}) {
        ASSERT_EQ(lines->size(), 1u);
        EXPECT_TRUE((*lines)[0].fatal);
        EXPECT_EQ((*lines)[0].msg, "tray full");
        EXPECT_EQ((*lines)[0].module, std::nullopt);
        EXPECT_EQ((*lines)[0].exception, nullptr);
        EXPECT_EQ((*lines)[0].level, "P2");
    }
}

TEST_F(BasicLogManager, AModulePrefixesTheMessageAndIsPassedOnUnchanged) {
    Lines lines;
    AddRecorder(&lines);
    auto error = Error("no scene");
    LogManager::LogFatal("Bootstrap.Run.Failed", error, Basic::Log::Interface::LogModules::Launch, "P0");
    // The empty tag gives " - blank": the separator is added whenever a module is present,
    // whatever its length.
    LogManager::LogFatal("blank", nullptr, "", "P3");  // an empty module still counts
    LogManager::LogInfo("ready", "Launch");
    LogManager::LogInfo("plain");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].msg, "Launch - Bootstrap.Run.Failed");
    EXPECT_EQ(lines[0].module, "Launch");
    // Comparing the pointers shows that the very same exception object is passed on, not a new one
    // with equal text.
    EXPECT_EQ(lines[0].exception, error);
    EXPECT_EQ(lines[1].msg, " - blank");
    EXPECT_EQ(lines[1].module, "");
    EXPECT_FALSE(lines[2].fatal);
    EXPECT_EQ(lines[2].msg, "Launch - ready");
    EXPECT_EQ(lines[3].msg, "plain");
}

TEST_F(BasicLogManager, ReportsBeforeAnyLoggerAreHeldForTheFirstOneOnly) {
    auto error = Error("x");
    LogManager::LogFatal("early", error, "Launch", "P0");
    LogManager::LogInfo("starting");
    // Both recorders are added after the reports, so only the order of adding decides who receives
    // them.
    Lines first, second;
    AddRecorder(&first);
    AddRecorder(&second);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0].fatal);
    EXPECT_EQ(first[0].msg, "Launch - early");
    // The message is prefixed when it is held and not again at the replay, while the tag travels
    // separately.
    EXPECT_EQ(first[0].module, "Launch");
    EXPECT_EQ(first[0].exception, error);
    EXPECT_EQ(first[0].level, "P0");
    EXPECT_FALSE(first[1].fatal);
    EXPECT_EQ(first[1].msg, "starting");
    EXPECT_TRUE(second.empty());
    // Holding a report writes nothing to the engine log either.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BasicLogManager, OnlyTheFirstHeldReportsAreKept) {
    // This makes 266 reports, numbered 0 to 265. The first 256 are held and the last 10 dropped,
    // so the last one kept is "early 255".
    for (std::size_t i = 0; i < LogManager::KHeldReports + 10; ++i)
        LogManager::LogFatal("early " + std::to_string(i), nullptr, std::nullopt, "P3");
    Lines lines;
    AddRecorder(&lines);
    ASSERT_EQ(lines.size(), LogManager::KHeldReports);
    EXPECT_EQ(lines.back().msg, "early " + std::to_string(LogManager::KHeldReports - 1));
}

TEST_F(BasicLogManager, ClearLoggerEmptiesTheList) {
    Lines lines;
    AddRecorder(&lines);
    // Had the null been stored, the count below would be 2.
    LogManager::Instance().AddLogger(nullptr);  // ignored
    EXPECT_EQ(LogManager::Instance().LoggerCount(), 1u);
    LogManager::Instance().ClearLogger();
    EXPECT_EQ(LogManager::Instance().LoggerCount(), 0u);
    // The manager has had a logger by now, so this report is dropped and would not reach a logger
    // added later.
    LogManager::LogFatal("after", nullptr, "Home", "P1");
    EXPECT_TRUE(lines.empty());
}

// Throws for fatal reports only, so an information report can still pass through the whole list.
struct ThrowingLogger : Basic::Log::Interface::ILogger {
    void LogInfo(std::string_view) override {}
    void LogFatal(std::string_view, Basic::Log::Interface::ModuleTag, const std::exception_ptr&,
                  std::string_view) override {
        throw std::runtime_error("logger failed");
    }
};

TEST_F(BasicLogManager, ALoggersExceptionReachesTheCallerAfterTheLockIsReleased) {
    Lines before, after;
    AddRecorder(&before);
    // The place in the middle matters: the recorder before it shows that the walk began, the one
    // after it that the walk ended there.
    LogManager::Instance().AddLogger(std::make_unique<ThrowingLogger>());
    AddRecorder(&after);
    EXPECT_THROW(LogManager::LogFatal("x", nullptr, "Home", "P1"), std::runtime_error);
    EXPECT_EQ(before.size(), 1u);
    EXPECT_TRUE(after.empty());  // the fan-out stopped at the throwing logger
    // Another thread can log at once: the lock is free.
    std::async(std::launch::async, [] { LogManager::LogInfo("from another thread"); }).get();
    // The two entries are the fatal "x" and the information line from the other thread.
    EXPECT_EQ(before.size(), 2u);
}

// Reports through the manager from inside its own call, once.
struct ReentrantLogger : Basic::Log::Interface::ILogger {
    Lines* lines;
    explicit ReentrantLogger(Lines* l) : lines(l) {}
    void LogInfo(std::string_view msg) override {
        lines->push_back({false, std::string(msg), {}, nullptr, ""});
    }
    // Only the fatal path reports again, and it does so as information, which is merely recorded.
    // The nesting therefore ends after one level.
    void LogFatal(std::string_view msg, Basic::Log::Interface::ModuleTag, const std::exception_ptr&,
                  std::string_view) override {
        LogManager::LogInfo("nested after " + std::string(msg));
    }
};

TEST_F(BasicLogManager, ALoggerThatReportsAgainDoesNotDeadlock) {
    Lines lines;
    // The nested call takes the lock a second time on the same thread; with a lock that is not
    // recursive this test would hang or worse.
    LogManager::Instance().AddLogger(std::make_unique<ReentrantLogger>(&lines));
    LogManager::LogFatal("outer", nullptr, std::nullopt, "P1");
    ASSERT_EQ(lines.size(), 1u);
    // The outer report itself is not recorded, so the one line is the nested one.
    EXPECT_EQ(lines[0].msg, "nested after outer");
}

// The order among the threads is left open. What must hold is that both loggers see the same
// order, which the single lock around the whole walk ensures.
TEST_F(BasicLogManager, ReportsFromManyThreadsReachEveryLoggerInOneOrder) {
    Lines first, second;
    AddRecorder(&first);
    AddRecorder(&second);
    constexpr int kThreads = 6, kReports = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kReports; ++i)
                LogManager::LogFatal(std::to_string(t) + ":" + std::to_string(i), nullptr, "Thread", "P3");
        });
    for (auto& th : threads) th.join();
    // 6 threads with 200 reports each make 1200 entries, so none is lost or doubled.
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kThreads * kReports));
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i].msg, second[i].msg) << i;
}

// True when the call compiles for the given type. A deleted overload makes the concept false
// instead of breaking the build, so the refusal itself can be tested.
template <class Module>
concept FatalTakesModule = requires(Module m) {
    LogManager::LogFatal("m", nullptr, m, "P1");
};
template <class Module>
concept InfoTakesModule = requires(Module m) {
    LogManager::LogInfo("m", m);
};

TEST_F(BasicLogManager, NullModulePointersDoNotCompile) {
    // std::nullopt is no module; a null pointer would be read as text.
    static_assert(!FatalTakesModule<std::nullptr_t>);
    static_assert(!InfoTakesModule<std::nullptr_t>);
    // The ordinary ways to give a module must keep compiling beside the deleted overloads.
    static_assert(FatalTakesModule<const char*> && FatalTakesModule<std::string> &&
                  FatalTakesModule<std::nullopt_t>);
    static_assert(InfoTakesModule<const char*>);
    // The checks above are made at compile time, so nothing is left to run.
    SUCCEED();
}

TEST_F(BasicLogManager, ConsoleLoggerOfType0WritesInformationAndFatalLines) {
    LogManager::Instance().AddLogger(std::make_unique<ConsoleLogger>(0));
    // The file logger is registered too and must add no entries to the engine log.
    LogManager::Instance().AddLogger(std::make_unique<FileLogger>());
    LogManager::LogInfo("ready", "Launch");
    LogManager::LogFatal("failed", Error("disk full"), "Durnel", "P0");
    using T = engine::LogType;
    // A fatal report with an exception becomes two entries, the error line first and then the
    // exception. The level is appended to the error line only.
    EXPECT_EQ(EngineLines(log), (std::vector<std::pair<T, std::string>>{
                                    {T::Info, "Launch - ready"},
                                    {T::Error, "Durnel - failed_P0"},
                                    {T::Exception, "disk full"},
                                }));
}

TEST_F(BasicLogManager, ConsoleLoggerOfType1WritesFatalLinesOnly) {
    LogManager::Instance().AddLogger(std::make_unique<ConsoleLogger>(1));
    LogManager::LogInfo("ready", "Launch");
    // No exception is given, so a single error entry is expected.
    LogManager::LogFatal("no scene", nullptr, "Home", "P0");
    using T = engine::LogType;
    EXPECT_EQ(EngineLines(log), (std::vector<std::pair<T, std::string>>{{T::Error, "Home - no scene_P0"}}));
}

TEST_F(BasicLogManager, ConsoleLoggerOfType2WritesNothing) {
    LogManager::Instance().AddLogger(std::make_unique<ConsoleLogger>(2));
    LogManager::LogInfo("ready", "Launch");
    // An exception is passed as well, to show that type 2 silences it along with the message.
    LogManager::LogFatal("no scene", Error("x"), "Home", "P0");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BasicLogManager, AnEmptyMessageWritesOnlyTheException) {
    LogManager::Instance().AddLogger(std::make_unique<ConsoleLogger>(1));
    // Passing no module matters here: with "Home" the message would become "Home - ", which is not
    // empty, and an error line would be written too.
    LogManager::LogFatal("", Error("Test Log - Unhandled Exception"), std::nullopt, "P3");
    using T = engine::LogType;
    EXPECT_EQ(EngineLines(log),
              (std::vector<std::pair<T, std::string>>{{T::Exception, "Test Log - Unhandled Exception"}}));
}

TEST_F(BasicLogManager, ConsoleLoggerBelowZeroCountsAsZero) {
    // The logger is called directly, without the manager, so no prefix or holding plays a part.
    ConsoleLogger logger(-1);
    EXPECT_EQ(logger.Type(), -1);
    logger.LogInfo("info");
    EXPECT_EQ(log.Count(engine::LogType::Info), 1u);
}

TEST(BasicLogUtil, ModuleNamesAreNeverFoundAndImagesCacheUnderTheCacheFolder) {
    // Both an empty and an ordinary namespace give no name.
    EXPECT_EQ(Basic::Log::Util::GetLogModuleName(""), std::nullopt);
    EXPECT_EQ(Basic::Log::Util::GetLogModuleName("Corvane.Home"), std::nullopt);

    const corvane::testing::TempDir dir{"corvane-log-util"};
    // The data path has to be set before the first call of cacheFolderPath, which computes its
    // result once and keeps it for the rest of the process.
    engine::AppPaths::SetDataPath(dir.Path());
    EXPECT_EQ(Basic::Log::Util::cacheFolderPath(), engine::AppPaths::CachePath().string() + "/imgCache");
    EXPECT_EQ(Basic::Log::Util::GetCacheFilePath("a.png"), Basic::Log::Util::cacheFolderPath() + "/a.png");
}

}  // namespace log_manager_test
