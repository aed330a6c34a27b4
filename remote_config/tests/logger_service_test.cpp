/*
 * Tests the log text route from a request on the boot router down to the sinks, and then the file
 * and TCP sinks by themselves. A request is answered inside the call, while its text goes into a
 * serial queue that hands it to one sink after the other on a worker thread. The route tests
 * therefore wait for a counter, a latch or a connection before they look at what was written. The
 * sink tests call Raw directly and check the task it returns, with a clock set by the test or a
 * listener on the loopback address.
 */
#include "remote_config/logger/logger_service.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/object.h"
#include "core/logic/pb/route_context.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "remote_config/logger/file_logger.h"
#include "remote_config/logger/logger.h"
#include "remote_config/logger/tcp_logger.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace {

namespace fs = std::filesystem;
using Logic::Object;
using Logic::Logger::FileLogger;
using Logic::Logger::ILogger;
using Logic::Logger::LoggerService;
using Logic::Logger::TcpLogger;
using Loggers = std::vector<std::shared_ptr<ILogger>>;

// Notes every text it is given; fails the write of `failOn`.
class RecordingLogger : public ILogger {
public:
    // With the default empty failOn no write fails.
    explicit RecordingLogger(std::string failOn = {}) : failOn_(std::move(failOn)) {}

    engine::Task Raw(const std::string& raw) override {
        {
            std::lock_guard lock(mutex_);
            texts_.push_back(raw);
        }
        // Counted only after the text is stored, so a test woken by WaitFor(n) finds at least n
        // texts. The lock is already released, so that test does not run into it.
        written.Add();
        // The failing text has been stored and counted by now, so Texts() of a failing sink
        // includes it. The failure travels in the returned task and is not thrown.
        if (!failOn_.empty() && raw == failOn_)
            return engine::Task::Failed(std::make_exception_ptr(std::runtime_error("sink failed")));
        return engine::Task::Completed();
    }
    std::vector<std::string> Texts() const {
        std::lock_guard lock(mutex_);
        return texts_;
    }

    corvane::testing::Counter written;

private:
    std::string failOn_;
    // The queue's thread adds texts while the test thread reads them; mutable lets the const
    // Texts() take the lock.
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
};

// Holds the first write until the test lets it go, as a slow disk or listener would.
class GateLogger : public ILogger {
public:
    // Blocks on the first write only: later ones find held_ set and complete at once.
    engine::Task Raw(const std::string&) override {
        if (!held_) {
            held_ = true;
            // Opened before the wait. The other way round, the test would wait for a write that is
            // itself waiting for the test.
            entered.count_down();
            release.wait();
        }
        return engine::Task::Completed();
    }
    std::latch entered{1};
    std::latch release{1};

private:
    bool held_ = false;  // only the write queue touches it
};

using corvane::testing::ReadFile;
using corvane::testing::WriteFile;

// True when a single entry has both this type and the given part somewhere in its message.
bool Logged(const corvane::testing::LogCapture& log, engine::LogType type, const std::string& part) {
    for (const auto& e : log.Entries())
        if (e.type == type && e.message.find(part) != std::string::npos) return true;
    return false;
}

// A log listener on 127.0.0.1 for the TCP sink to reach; every wait has a generous limit.
class TestListener {
public:
    explicit TestListener(bool listening = true) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroing leaves the port at 0, which makes bind pick a free one; getsockname then reads
        // back which. Test runs side by side so do not fight over a fixed port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot bind the test listener");
        port_ = ntohs(address.sin_port);
        if (listening) Listen();
    }
    ~TestListener() {
        for (int c : connections_) ::close(c);
        ::close(fd_);
    }

    // Until this, the port is bound but connections to it are refused.
    void Listen() {
        // The backlog lets the system complete a connection before Accept is called. A test can
        // thus let the sink connect and write first and accept afterwards, all on one thread.
        if (::listen(fd_, 8) != 0) throw std::runtime_error("cannot listen");
    }
    int Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

    // Whether a connection waits to be accepted.
    bool Pending() const { return Ready(fd_, 0); }
    // Throws after 30 s without a connection, so a broken sink fails the test instead of hanging
    // it. The listener keeps ownership of the returned descriptor and closes it at the end.
    int Accept() {
        if (!Ready(fd_, kLimitMs)) throw std::runtime_error("no connection came");
        int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) throw std::runtime_error("accept failed");
        connections_.push_back(c);
        return c;
    }
    // One line, without its "\n".
    std::string ReadLine(int connection) {
        // Bytes behind the first newline are kept for the next call. If one recv brings
        // "first\nsec", this call returns "first" and the next one goes on from "sec". The buffer
        // is searched before the socket is read, since a whole line may already be there.
        std::string& buffer = buffers_[connection];
        for (;;) {
            if (auto end = buffer.find('\n'); end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            if (!Ready(connection, kLimitMs)) throw std::runtime_error("no line came");
            char chunk[256];
            ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
            // 0 means that the other side closed and a negative value is an error; either way a
            // line without its newline is given up.
            if (n <= 0) throw std::runtime_error("the connection ended");
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Ends a connection as a restarting listener would.
    void Close(int connection) {
        ::close(connection);
        // Removed so that the destructor does not close the same number twice. The connection must
        // come from Accept and still be open, because erase needs an element that find really
        // found.
        connections_.erase(std::find(connections_.begin(), connections_.end(), connection));
    }

private:
    static constexpr int kLimitMs = 30000;
    // A limit of 0 only looks and does not wait. A hang-up also counts as ready, so the recv after
    // it may still return 0.
    static bool Ready(int fd, int timeoutMs) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, timeoutMs) == 1;
    }

    int fd_ = -1;
    int port_ = 0;
    std::vector<int> connections_;
    std::map<int, std::string> buffers_;
};

// The service mounted on the root router as the route set-up mounts it.
class LoggerServiceRoute : public ::testing::Test {
protected:
    // The data path is set before the boot runs, so that files written under it land in the
    // temporary folder. The reset clears what an earlier test may have left mounted.
    void SetUp() override {
        engine::AppPaths::SetDataPath(temp.Path());
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        ASSERT_NE(boot, nullptr);
    }
    void TearDown() override { Logic::Boot::ResetForTests(); }

    // The sinks stay shared with the caller, which reads them after the service has written.
    std::shared_ptr<LoggerService> Mount(Loggers sinks, bool enabled = true) {
        auto service = std::make_shared<LoggerService>(std::move(sinks));
        service->SetEnabled(enabled);
        boot->Use(Logic::Logger::Logger::Pattern, service);
        return service;
    }

    struct Answer {
        int calls = 0;
        bool failed = false;
        bool hadValue = false;
    };
    // Routes one request from the main thread; the answer is what came back inside the call.
    Answer Send(const std::string& uri, Object data) {
        // Shared with the callback, which would still have a valid place to write if it ran after
        // Send had returned. The copy returned below would then show calls as 0, which is how a
        // late answer is noticed.
        auto answer = std::make_shared<Answer>();
        auto ctx = boot->NewContext("LoggerServiceTest");
        boot->Post(ctx->Send(uri, std::move(data), [answer](const Object& result, std::exception_ptr ex) {
            ++answer->calls;
            answer->failed = ex != nullptr;
            answer->hadValue = !result.IsNull();
        }));
        return *answer;
    }

    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"logger-service"};
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
};

// A disabled service is no error for the caller: the answer still comes exactly once, without
// exception and without value.
TEST_F(LoggerServiceRoute, DisabledServiceAnswersAndDropsTheText) {
    auto sink = std::make_shared<RecordingLogger>();
    auto service = Mount({sink}, /*enabled=*/false);
    EXPECT_FALSE(service->Enabled());

    Answer dropped = Send("logger:///raw", "dropped");
    EXPECT_EQ(dropped.calls, 1);
    EXPECT_FALSE(dropped.failed);
    EXPECT_FALSE(dropped.hadValue);

    // The queue is serial: had the first text been queued, it would come first.
    service->SetEnabled(true);
    EXPECT_EQ(Send("logger:///raw", "kept").calls, 1);
    ASSERT_TRUE(sink->written.WaitFor(1));
    EXPECT_EQ(sink->Texts(), std::vector<std::string>{"kept"});
}

TEST_F(LoggerServiceRoute, TextsReachEverySinkInOrderInTheirTextForm) {
    auto first = std::make_shared<RecordingLogger>();
    auto second = std::make_shared<RecordingLogger>();
    Mount({first, second});

    // Object() is null and becomes an empty text, which is still delivered. The JSON string loses
    // its quotes, and the trailing newline is neither cut nor doubled.
    const std::vector<Object> data = {
        "plain", true, 42, Object(), Object(nlohmann::json("token")), "trailing\n",
    };
    for (const auto& d : data) {
        Answer answer = Send("logger:///raw", d);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_FALSE(answer.failed);
    }
    const std::vector<std::string> expected = {"plain", "true", "42", "", "token", "trailing\n"};
    // Waiting for the second sink is enough, because a text gets there only after the first sink
    // is done with it.
    ASSERT_TRUE(second->written.WaitFor(static_cast<int>(expected.size())));
    EXPECT_EQ(first->Texts(), expected);
    EXPECT_EQ(second->Texts(), expected);
}

TEST_F(LoggerServiceRoute, DataWithoutATextFormIsAnsweredAndDropped) {
    auto sink = std::make_shared<RecordingLogger>();
    Mount({sink});

    // A JSON object is not a plain value and has no text form; the request is answered all the
    // same.
    Answer answer = Send("logger:///raw", Object(nlohmann::json{{"secret", "value"}}));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.failed);
    EXPECT_TRUE(Logged(log, engine::LogType::Error, "[Logic] [Logger]"));
    // The error may say that data was dropped but must not repeat its content, which could be
    // private.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("value"), std::string::npos) << e.message;

    Send("logger:///raw", "next");
    ASSERT_TRUE(sink->written.WaitFor(1));
    EXPECT_EQ(sink->Texts(), std::vector<std::string>{"next"});
}

TEST_F(LoggerServiceRoute, RequestsAreAnsweredWhileAWriteIsStillRunning) {
    auto gate = std::make_shared<GateLogger>();
    auto after = std::make_shared<RecordingLogger>();
    Mount({gate, after});

    EXPECT_EQ(Send("logger:///raw", "held").calls, 1);
    gate->entered.wait();  // the first write now sits on a worker thread
    EXPECT_EQ(Send("logger:///raw", "queued").calls, 1);
    // The gate stands before the recorder, so nothing can have passed yet: held sits in the gate
    // and queued waits behind it in the queue.
    EXPECT_EQ(after->written.Get(), 0);

    gate->release.count_down();
    ASSERT_TRUE(after->written.WaitFor(2));
    EXPECT_EQ(after->Texts(), (std::vector<std::string>{"held", "queued"}));
}

TEST_F(LoggerServiceRoute, FailedSinkCostsTheLaterSinksOnlyThatText) {
    auto before = std::make_shared<RecordingLogger>();
    auto failing = std::make_shared<RecordingLogger>("bad");
    auto after = std::make_shared<RecordingLogger>();
    Mount({before, failing, after});

    // The caller does not learn of a sink's failure: even the request for bad is answered without
    // an exception.
    for (const char* text : {"ok1", "bad", "ok2"}) EXPECT_FALSE(Send("logger:///raw", text).failed);
    // The third sink gets two of the three texts, and ok2 is the second of them. Once it has
    // arrived, the sinks before it have handled all three.
    ASSERT_TRUE(after->written.WaitFor(2));
    EXPECT_EQ(before->Texts(), (std::vector<std::string>{"ok1", "bad", "ok2"}));
    EXPECT_EQ(after->Texts(), (std::vector<std::string>{"ok1", "ok2"}));
    EXPECT_TRUE(Logged(log, engine::LogType::Exception, "sink failed"));
}

TEST_F(LoggerServiceRoute, NullSinkIsRefused) {
    // The constructor itself throws, so a service holding a null sink never gets as far as being
    // mounted.
    EXPECT_THROW(LoggerService(Loggers{nullptr}), std::invalid_argument);
}

TEST_F(LoggerServiceRoute, DefaultSinksWriteTheDailyFileUnderTheDataFolder) {
    Loggers sinks = LoggerService::DefaultLoggers("");
    ASSERT_EQ(sinks.size(), 1u);  // no listener address: no TCP sink
    // Placed last, the recorder counts a text only when the file sink has finished with it, so the
    // files below are read after both writes.
    auto done = std::make_shared<RecordingLogger>();
    sinks.push_back(done);
    Mount(sinks);

    Send("logger:///raw", "a");
    Send("logger:///raw", "b\n");
    ASSERT_TRUE(done->written.WaitFor(2));

    // A run across midnight may split the texts over two days' files.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(temp.Path() / LoggerService::FolderName))
        files.push_back(entry.path());
    // The names hold the date with the year first, so sorting by name is sorting by day and the
    // joined content keeps the order of the texts.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    std::string all;
    for (const auto& f : files) {
        // 4 characters for raw-, 8 for the date and 4 for .log make 16.
        EXPECT_EQ(f.filename().string().size(), 16u) << f;  // "raw-yyyyMMdd.log"
        EXPECT_TRUE(f.filename().string().starts_with("raw-")) << f;
        EXPECT_EQ(f.extension(), ".log");
        all += ReadFile(f);
    }
    // No newline is added between texts, so b follows a directly.
    EXPECT_EQ(all, "ab\n");
}

TEST_F(LoggerServiceRoute, DefaultSinksAddTheListenerTheSettingNames) {
    TestListener listener;
    Loggers sinks = LoggerService::DefaultLoggers(listener.Address());
    ASSERT_EQ(sinks.size(), 2u);
    Mount(sinks);

    Send("logger:///raw", "to both");
    // The sink connects from the queue's thread, perhaps after Send has returned; Accept waits for
    // it.
    int connection = listener.Accept();
    EXPECT_EQ(listener.ReadLine(connection), "to both");
}

// The daily file sink on its own, with a clock the test sets.
class LoggerServiceFile : public ::testing::Test {
protected:
    // Builds a time point from local calendar fields. tm counts years from 1900 and months from 0,
    // so March 2024 is stored as 124 and 2. With tm_isdst at -1, mktime works out by itself
    // whether summer time applies.
    static std::chrono::system_clock::time_point Local(int year, int month, int day, int hour, int minute,
                                                       int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    }
    FileLogger::Clock Clock() {
        // Reads now at every call, so a test moves the time of an existing sink just by assigning
        // now. The lambda holds this, so the sink must not outlive the fixture.
        return [this] { return now; };
    }

    corvane::testing::TempDir temp{"logger-service"};
    std::chrono::system_clock::time_point now;
};

TEST_F(LoggerServiceFile, SameDayAppendsRawTextsAndMidnightStartsANewFile) {
    const fs::path folder = temp.Path() / "logs";
    // The path is a prefix and not a file name: the date and .log are added to raw. The logs
    // folder does not exist yet, so the first write has to create it.
    FileLogger logger(folder / "raw", Clock());

    now = Local(2024, 3, 1, 23, 59, 58);
    EXPECT_EQ(logger.Raw("one").Exception(), nullptr);
    now = Local(2024, 3, 1, 23, 59, 59);
    EXPECT_EQ(logger.Raw("two\n").Exception(), nullptr);
    now = Local(2024, 3, 2, 0, 0, 0);
    EXPECT_EQ(logger.Raw("three").Exception(), nullptr);

    // One second decides: 23:59:59 still belongs to 1 March, and 0:00:00 opens the file of 2
    // March. The date is the local one.
    EXPECT_EQ(ReadFile(folder / "raw-20240301.log"), "onetwo\n");
    EXPECT_EQ(ReadFile(folder / "raw-20240302.log"), "three");

    // A later run appends to the day's file; it does not start it over.
    FileLogger again(folder / "raw", Clock());
    EXPECT_EQ(again.Raw("four").Exception(), nullptr);
    EXPECT_EQ(ReadFile(folder / "raw-20240302.log"), "threefour");
}

TEST_F(LoggerServiceFile, UnwritableFolderFailsTheWriteUntilItCanBeWritten) {
    const fs::path blocker = temp.Path() / "blocked";
    // A plain file in the folder's place makes the write fail for any user, while taking away
    // permissions would not stop root.
    WriteFile(blocker, "a file where the folder should be");
    FileLogger logger(blocker / "raw", Clock());
    now = Local(2024, 3, 1, 12, 0, 0);

    engine::Task failed = logger.Raw("lost");
    // The failure is known as soon as Raw returns and comes through the task, not as a throw.
    ASSERT_TRUE(failed.IsCompleted());
    ASSERT_NE(failed.Exception(), nullptr);
    const std::string why = engine::Debug::Describe(failed.Exception());
    EXPECT_NE(why.find("FileLogger"), std::string::npos) << why;
    EXPECT_NE(why.find("raw-20240301.log"), std::string::npos) << why;
    EXPECT_EQ(why.find("lost"), std::string::npos) << "the text itself is not logged: " << why;

    fs::remove(blocker);
    // The same logger recovers without being rebuilt. The file holds kept alone, so the failed
    // text was not saved up for later.
    EXPECT_EQ(logger.Raw("kept").Exception(), nullptr);
    EXPECT_EQ(ReadFile(blocker / "raw-20240301.log"), "kept");
}

// The TCP line sink against a listener run by the test.
class LoggerServiceTcp : public ::testing::Test {
protected:
    corvane::testing::LogCapture log;
};

TEST_F(LoggerServiceTcp, TextsGoAsLinesOverOneKeptConnection) {
    TestListener listener;
    TcpLogger logger("127.0.0.1", listener.Port());
    EXPECT_EQ(logger.Raw("first").Exception(), nullptr);
    // The last two bytes are one UTF-8 letter and have to arrive unchanged.
    EXPECT_EQ(logger.Raw("second, caf\xc3\xa9").Exception(), nullptr);

    int connection = listener.Accept();
    EXPECT_EQ(listener.ReadLine(connection), "first");
    EXPECT_EQ(listener.ReadLine(connection), "second, caf\xc3\xa9");
    // A sink that opened a connection for each text would have a second one waiting here.
    EXPECT_FALSE(listener.Pending());
}

TEST_F(LoggerServiceTcp, RefusedConnectionIsLoggedAndTheNextTextConnects) {
    TestListener listener(/*listening=*/false);
    TcpLogger logger("127.0.0.1", listener.Port());

    engine::Task refused = logger.Raw("lost");
    EXPECT_TRUE(refused.IsCompleted());
    EXPECT_EQ(refused.Exception(), nullptr);  // the later sinks still get the text
    EXPECT_TRUE(Logged(log, engine::LogType::Info, "Connection refused"));
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("lost"), std::string::npos) << e.message;

    // The port stayed bound since the constructor, so no other process could take it between the
    // two tries.
    listener.Listen();
    EXPECT_EQ(logger.Raw("kept").Exception(), nullptr);
    int connection = listener.Accept();
    EXPECT_EQ(listener.ReadLine(connection), "kept");
}

TEST_F(LoggerServiceTcp, BrokenConnectionLosesTheTextAndTheNextOneReconnects) {
    TestListener listener;
    TcpLogger logger("127.0.0.1", listener.Port());
    EXPECT_EQ(logger.Raw("one").Exception(), nullptr);
    int first = listener.Accept();
    EXPECT_EQ(listener.ReadLine(first), "one");
    listener.Close(first);

    // The sink learns of the closed connection only by writing into it; texts until then are
    // lost (without a signal that would end the process), and the next one reconnects.
    for (int i = 0; i < 20 && !listener.Pending(); ++i)
        EXPECT_EQ(logger.Raw("text-" + std::to_string(i)).Exception(), nullptr);
    // A write into a connection closed by the other side may still succeed at first, so the number
    // of lost texts is not fixed. The 20 tries bound the loop, and this check fails if none of
    // them reconnected.
    ASSERT_TRUE(listener.Pending());
    int second = listener.Accept();
    std::string line = listener.ReadLine(second);
    // Which text comes through first varies from run to run, so only the common prefix is
    // compared.
    EXPECT_TRUE(line.starts_with("text-")) << line;
    EXPECT_TRUE(Logged(log, engine::LogType::Info, "TcpLogger"));

    EXPECT_EQ(logger.Raw("after").Exception(), nullptr);
    EXPECT_EQ(listener.ReadLine(second), "after");
    EXPECT_FALSE(listener.Pending());
}

TEST_F(LoggerServiceTcp, SettingNamesTheListenerOrTurnsTheSinkOff) {
    EXPECT_EQ(TcpLogger::FromSetting(""), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

    // In turn: no port, an empty port, no host, port 0, a port above 65535, letters after the
    // number, and empty brackets.
    for (const char* bad :
         {"localhost", "localhost:", ":9000", "host:0", "host:65536", "host:12x", "[]:80"}) {
        EXPECT_EQ(TcpLogger::FromSetting(bad), nullptr) << bad;
        EXPECT_TRUE(Logged(log, engine::LogType::Error, std::string("\"") + bad + "\"")) << bad;
    }
    // The brackets keep the colons of an IPv6 address apart from the one before the port. Nothing
    // has to listen there for the sink to be built.
    EXPECT_NE(TcpLogger::FromSetting("[::1]:9000"), nullptr);

    TestListener listener;
    auto logger = TcpLogger::FromSetting(listener.Address());
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->Raw("hello").Exception(), nullptr);
    int connection = listener.Accept();
    EXPECT_EQ(listener.ReadLine(connection), "hello");
}

}  // namespace
