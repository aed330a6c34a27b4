/*
 * Runs the file, resumable and texture downloaders against a local HTTP server whose replies are
 * paced, stalled, cut short or wrong, and checks what ends up on disk, in the callbacks and in the
 * log. The fixture gives each test a fresh engine and an empty folder. A test serves a reply,
 * makes downloaders with Make, starts them and pumps engine frames until they have ended, because
 * states and callbacks are looked at between and during frames. It then compares state, message,
 * folder content and the requests the server saw. Two parameterized suites reuse the fixture for
 * the no-progress limit and for partial files that cannot be continued.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/platform/device_info.h"
#include "engine/platform/web_request.h"
#include "engine/testing/local_http_server.h"
#include "net/download/qx_download_manager.h"
#include "net/download/qx_file_downloader.h"
#include "net/download/qx_resumable_downloader.h"
#include "net/download/qx_texture_downloader.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace download_manager_test {

namespace fs = std::filesystem;
using namespace Basic::Downloader::ArchCode;
using corvane::testing::CannedReply;
using corvane::testing::LocalHttpServer;
using corvane::testing::ReadFile;
using corvane::testing::WriteFile;

// Each byte depends on its offset alone, so a shorter body is a prefix of a longer one, which the
// partial-file tests rely on. The i / 251 term breaks the 26-byte period: offset 250 gives 'i',
// and offset 251 gives 'q' where the plain pattern would give 'p'. A block written at the wrong
// place therefore shows.
std::string Body(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return body;
}

// A minimal RGBA PNG: one IDAT, filter 0 on every row.
std::string Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // PNG integers are big-endian, so the highest byte goes first: 2 becomes 00 00 00 02.
    auto put32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    };
    // The length field counts the data only, while the CRC covers type and data together. IEND
    // thus has length 0 but still a CRC over its four type letters.
    auto chunk = [&](std::string& out, const std::string& type, const std::string& data) {
        put32(out, static_cast<std::uint32_t>(data.size()));
        std::string typed = type + data;
        out += typed;
        put32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                    static_cast<uInt>(typed.size()))));
    };
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA), then zero for compression, filter method and interlace.
    // The explicit length 5 is needed because the string would otherwise end at its first zero
    // byte.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter byte, so a 2x2 picture has 2 * (1 + 8) = 18 raw bytes.
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgba.data()) + y * width * 4,
                   static_cast<std::size_t>(width) * 4);
    }
    // compressBound gives the worst case for the buffer. compress then overwrites packedSize with
    // the real length, and the resize below cuts the unused tail, which would otherwise end up
    // inside IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

// What a downloader was told, in order.
struct Events {
    // One list for all the downloaders listened to, so it also shows the order between them.
    // Entries look like "A 40", "A ok" or "A fail MESSAGE".
    std::vector<std::string> lines;
    // The percentages alone, without names: with two listeners the reports of both are mixed here.
    std::vector<int> progress;

    // The callbacks keep a pointer to this object, so it must stay where it is for as long as the
    // downloader can still report.
    template <class D>
    void Listen(D& downloader, const std::string& name) {
        downloader.successCallbacks().Add(
            Success([this, name](QxDownloaderInterface&) { lines.push_back(name + " ok"); }));
        downloader.failCallbacks().Add(Fail([this, name](QxDownloaderInterface&, const std::string& message) {
            lines.push_back(name + " fail " + message);
        }));
        downloader.downloadProgress().Add(DownloadProgress([this, name](QxDownloaderInterface&, int p) {
            lines.push_back(name + " " + std::to_string(p));
            progress.push_back(p);
        }));
    }
};

// Base of all the tests here. The order of its members matters: dir refers into temp, and the
// engine is declared last so that it is destroyed before the server and the folder it works with.
class DownloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from fresh singletons, so that a download manager or a setting such as disabled
        // aborting does not carry over from an earlier test. The recorder then gets a pointer to
        // logged, where tests read the lines.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        engine_ = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The engine goes while the singletons and the server are still there, since its teardown
        // aborts running downloads. TearDown also runs after a failed ASSERT, so the device
        // overrides are cleared in that case too.
        engine_.reset();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::DeviceInfo::ClearOverrides();
    }

    // Frames with a little real time between them, so the web worker moves on meanwhile.
    bool Pump(const std::function<bool()>& done, int maxFrames = 20000) {
        // The default budget of 20000 frames with half a millisecond between them is about 10
        // seconds of waiting. Callers assert the result, so a download that hangs fails its test
        // instead of blocking the run.
        return corvane::testing::PumpFrames(*engine_, done, maxFrames, std::chrono::microseconds(500));
    }
    // A downloader that was never started has not ended either, so Start must come before a wait
    // on this.
    static bool Ended(const QxDownloaderInterface& d) {
        return d.State() == DownloaderState::Success || d.State() == DownloaderState::Fail;
    }
    // Waits for all of them, whether they succeed or fail; the caller checks which. The pointers
    // are not owned, so the caller's shared_ptrs must live through the call.
    bool PumpUntilEnded(std::initializer_list<const QxDownloaderInterface*> downloaders) {
        return Pump([&] {
            for (auto* d : downloaders)
                if (!Ended(*d)) return false;
            return true;
        });
    }

    // Generous no-progress limits, so a slow machine never trips them where they are not tested.
    template <class D>
    std::shared_ptr<D> Make(const std::string& path, const std::string& file) {
        // The destination may name subfolders that do not exist yet. The timeout call is discarded
        // at compile time for QxTextureDownloader, so that type need not have such a method and
        // keeps its own limits.
        auto d = std::make_shared<D>();
        d->SetUrl(server.Url(path), (dir / file).string());
        if constexpr (!std::is_same_v<D, QxTextureDownloader>) d->SetTimeoutSeconds(300, 120);
        return d;
    }

    // Every file in the folder, by name.
    std::vector<std::string> Files() const {
        // Looks at the top level only and lists folders as well as files. The iterator's order is
        // unspecified, so the names are sorted to make comparison with a literal list possible.
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    corvane::testing::LogCapture console;
    std::vector<corvane::testing::LoggedLine> logged;
    LocalHttpServer server;  // outlives the engine, whose teardown aborts what still runs
    corvane::testing::TempDir temp{"download-manager"};
    const fs::path& dir = temp.Path();
    // Reset by hand in TearDown.
    std::unique_ptr<engine::Engine> engine_;
};

// The second downloader joins the request of the first instead of making its own, yet gets its own
// file. The reply comes in 16 chunks with 3 ms pauses, which leaves time for progress reports
// between start and end.
TEST_F(DownloadManagerTest, OneRequestPerUrlAnswersEveryDownloaderInStartOrder) {
    const std::string body = Body(256 * 1024);
    CannedReply reply;
    reply.body = body;
    reply.chunkBytes = 16 * 1024;
    reply.pauseMsPerChunk = 3;
    server.Serve("/f", reply);

    // The second one waits for the same URL but wants its own copy.
    auto a = Make<QxFileDownloader>("/f", "a.bin");
    auto b = Make<QxFileDownloader>("/f", "b.bin");
    Events events;
    events.Listen(*a, "A");
    events.Listen(*b, "B");
    a->Start();
    b->Start();
    a->Start();  // already running: no effect
    b->Start();  // already waiting: no effect
    ASSERT_TRUE(PumpUntilEnded({a.get(), b.get()}));

    EXPECT_EQ(server.RequestCount("/f"), 1);
    // At least one pair of progress reports and the closing pair, so the index arithmetic below
    // stays in range.
    ASSERT_GE(events.lines.size(), 4u);
    EXPECT_EQ(events.lines[events.lines.size() - 2], "A ok");
    EXPECT_EQ(events.lines.back(), "B ok");
    // Every report reaches both, A first.
    for (std::size_t i = 0; i + 2 < events.lines.size(); i += 2) {
        ASSERT_EQ(events.lines[i][0], 'A') << i;
        EXPECT_EQ(events.lines[i + 1], "B" + events.lines[i].substr(1));
    }
    // Both downloaders feed this list, so equal neighbours such as 50, 50 are expected and only a
    // step back fails.
    EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end()));
    EXPECT_EQ(ReadFile(dir / "a.bin"), body);
    EXPECT_EQ(ReadFile(dir / "b.bin"), body);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.bin", "b.bin"}));
    EXPECT_FALSE(QxDownloadManager::Instance()->IsOngoing(*a));

    // Ended: a new start makes a new request.
    a->Start();
    // Start itself must leave the old Success behind. Otherwise the wait below would return at
    // once on the result of the first run.
    EXPECT_EQ(a->State(), DownloaderState::Ongoing);
    ASSERT_TRUE(PumpUntilEnded({a.get()}));
    EXPECT_EQ(a->State(), DownloaderState::Success);
    EXPECT_EQ(server.RequestCount("/f"), 2);
}

// Files are synced and moved into place off the web worker; a download is reported only once its
// file stands complete under its own name, with nothing left beside it.
TEST_F(DownloadManagerTest, EveryDownloadIsCompleteInPlaceWhenReported) {
    // Downloads of each kind: four plain and four resumable ones, eight in all, run at the same
    // time.
    constexpr int kEach = 4;
    std::vector<std::shared_ptr<QxDownloaderInterface>> downloaders;
    std::vector<std::string> bodies;
    std::vector<std::string> problems;
    int reported = 0;
    // The checks sit inside the success callback because the promise is about the moment of the
    // report, not some frames later. des and body are captured by value since they end with this
    // call; the rest refers to locals of the test, which outlive the pumping.
    auto add = [&](auto downloader, const std::string& body) {
        const std::string des = downloader->Des();
        downloader->successCallbacks().Add(Success([&, des, body](QxDownloaderInterface&) {
            ++reported;
            // With an error code a missing file counts as a problem here. An exception would leave
            // the callback, where the manager only logs it.
            std::error_code ec;
            if (!fs::is_regular_file(des, ec) || ReadFile(des) != body)
                problems.push_back(des + " is not complete");
            // The dot added to the name matches leftovers such as "f1.bin.x" but not "f1.bin"
            // itself. Temporary files of the other downloads are allowed, as those may still be
            // running.
            for (auto& entry : fs::directory_iterator(dir))
                if (entry.path().filename().string().rfind(fs::path(des).filename().string() + ".", 0) == 0)
                    problems.push_back(entry.path().string() + " is left beside " + des);
        }));
        downloader->failCallbacks().Add(Fail([&problems](QxDownloaderInterface&, const std::string& message) {
            problems.push_back("failed: " + message);
        }));
        downloaders.push_back(downloader);
    };
    // Each body has its own length, and most start at a shifted offset, so swapped files would be
    // noticed. For i = 3 it is 1048576 + 12288 - 3 = 1060861 bytes, starting at offset 3 of the
    // pattern.
    for (int i = 0; i < 2 * kEach; ++i) {
        // Past the resumable receiver's write buffer, so its file grows on disk during the transfer.
        bodies.push_back(Body(1024 * 1024 + 4096 * static_cast<std::size_t>(i)).substr(i % 7));
        CannedReply reply;
        reply.body = bodies.back();
        reply.chunkBytes = 256 * 1024;
        server.Serve("/f" + std::to_string(i), reply);
    }
    for (int i = 0; i < 2 * kEach; ++i) {
        const std::string path = "/f" + std::to_string(i);
        const std::string file = "f" + std::to_string(i) + ".bin";
        if (i % 2 == 0)
            add(Make<QxFileDownloader>(path, file), bodies[i]);
        else
            add(Make<QxResumableDownloader>(path, file), bodies[i]);
    }
    for (auto& d : downloaders) d->Start();
    // Failures count too, so a failed download ends the wait instead of using up all the frames. A
    // success with a problem counts twice and may end it early, but the test has failed by then
    // anyway.
    ASSERT_TRUE(Pump([&] { return reported + static_cast<int>(problems.size()) >= 2 * kEach; }));
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(reported, 2 * kEach);
    for (auto& d : downloaders) EXPECT_FALSE(QxDownloadManager::Instance()->IsOngoing(*d));
    EXPECT_EQ(Files().size(), static_cast<std::size_t>(2 * kEach));
}

// The downloader that started the request owns it: stopping it aborts the transfer for the joined
// one too, while stopping the joined one changes nothing. With aborting disabled, even the
// starter's Stop lets the transfer run to its end.
TEST_F(DownloadManagerTest, StoppingOnlyTheStarterEndsTheSharedRequest) {
    struct Case {
        const char* name;
        // True stops b, the one that joined; false stops a, which made the request.
        bool stopJoined;
        bool disableAbort;
        // Whether both downloads are expected to end as aborted.
        bool fails;
    };
    const Case cases[] = {
        {"stop the joined one", true, false, false},
        {"stop the starter", false, false, true},
        {"stop the starter, aborting disabled", false, true, false},
    };
    const std::string body = Body(64 * 1024);
    // Gives each case its own path and file name, so request counts and files do not mix.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/s" + std::to_string(++n);
        CannedReply reply;
        reply.body = body;
        // Holds the reply at 16 of 64 KiB, so the download cannot finish before Stop is called.
        reply.stallAfterBytes = 16 * 1024;
        server.Serve(path, reply);
        QxDownloadManager::Instance()->SetDisableAbortForTests(c.disableAbort);

        // Unlike in the first test, both want the same destination, so a single file answers the
        // two of them.
        auto a = Make<QxFileDownloader>(path, "a" + std::to_string(n));
        auto b = Make<QxFileDownloader>(path, "a" + std::to_string(n));
        a->Start();
        b->Start();
        // Stop has to hit a request that is really under way, so wait until the server has seen
        // it.
        ASSERT_TRUE(Pump([&] { return server.RequestCount(path) == 1; }));
        (c.stopJoined ? b : a)->Stop();
        // The starter leaves the manager's books as soon as it is stopped, even when aborting is
        // disabled and its State stays Ongoing. Only in the first case, where b is stopped, is it
        // still listed.
        EXPECT_EQ(QxDownloadManager::Instance()->IsOngoing(*a), c.stopJoined);
        if (c.fails) {
            ASSERT_TRUE(PumpUntilEnded({a.get(), b.get()}));
            for (auto* d : {a.get(), b.get()}) {
                EXPECT_EQ(d->State(), DownloaderState::Fail);
                EXPECT_EQ(d->ErrorMsg(), engine::kWebErrorAborted);
            }
            EXPECT_FALSE(fs::exists(dir / ("a" + std::to_string(n))));
        } else {
            // Gives a wrongly sent abort time to come through while the stalled reply still keeps
            // the download from succeeding.
            engine_->RunFrames(30);
            EXPECT_EQ(a->State(), DownloaderState::Ongoing);
            server.ReleaseStalls();
            ASSERT_TRUE(PumpUntilEnded({a.get(), b.get()}));
            EXPECT_EQ(a->State(), DownloaderState::Success);
            EXPECT_EQ(b->State(), DownloaderState::Success);
            EXPECT_EQ(ReadFile(dir / ("a" + std::to_string(n))), body);
        }
        // The failing case has not released its stalled reply yet.
        server.ReleaseStalls();
        EXPECT_EQ(server.RequestCount(path), 1);
    }
    // No temporary file is left behind by any of them.
    EXPECT_EQ(Files(), (std::vector<std::string>{"a1", "a3"}));
}

// A plain download must touch its destination only once the new content is complete. This holds
// for a stalled transfer, an error status and two destinations that cannot be written.
TEST_F(DownloadManagerTest, PlainDownloadFailureKeepsTheOldFileAndLeavesNothingBehind) {
    CannedReply stalled;
    stalled.body = Body(64 * 1024);
    stalled.stallAfterBytes = 20 * 1024;
    server.Serve("/stall", stalled);
    CannedReply missing;
    missing.status = 500;
    missing.body = "server error page";
    server.Serve("/error", missing);

    struct Case {
        const char* path;
        std::string message;
    };
    // An empty message means that the exact text is left open; it must still not be empty.
    const Case cases[] = {{"/stall", std::string(engine::kWebErrorAborted)}, {"/error", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WriteFile(dir / "old.bin", "old content");
        auto d = Make<QxFileDownloader>(c.path, "old.bin");
        d->SetTimeoutSecondsForTests(300, 0.5);  // half a second of frames without progress
        Events events;
        events.Listen(*d, "D");
        d->Start();
        ASSERT_TRUE(PumpUntilEnded({d.get()}));
        EXPECT_EQ(d->State(), DownloaderState::Fail);
        if (!c.message.empty()) {
            EXPECT_EQ(d->ErrorMsg(), c.message);
        }
        EXPECT_FALSE(d->ErrorMsg().empty());
        EXPECT_EQ(events.lines.back(), "D fail " + d->ErrorMsg());
        EXPECT_EQ(ReadFile(dir / "old.bin"), "old content");
        EXPECT_EQ(Files(), (std::vector<std::string>{"old.bin"}));
    }
    server.ReleaseStalls();

    // A destination that cannot be replaced: reported, and the temporary file goes.
    CannedReply fine;
    fine.body = "fine";
    server.Serve("/fine", fine);
    // A folder with something in it cannot be replaced by moving a file onto it, so the transfer
    // succeeds and only the last step fails.
    fs::create_directories(dir / "taken" / "inside");
    auto d = Make<QxFileDownloader>("/fine", "taken");
    d->Start();
    ASSERT_TRUE(PumpUntilEnded({d.get()}));
    EXPECT_EQ(d->State(), DownloaderState::Fail);
    // rfind with position 0 can match only at the start, so this tests for a prefix. The rest of
    // the message is left open.
    EXPECT_EQ(d->ErrorMsg().rfind("移动文件错误: ", 0), 0u) << d->ErrorMsg();
    // The failures of the two network cases above must not have logged anything. It is an ASSERT
    // because the next line reads the first entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].msg, "Downloader - " + d->ErrorMsg());
    EXPECT_EQ(Files(), (std::vector<std::string>{"old.bin", "taken"}));

    // A destination whose folder cannot be made: said so, and nothing is left.
    auto blocked = Make<QxFileDownloader>("/fine", "old.bin/inside.bin");
    // old.bin is a regular file, so it cannot serve as the folder for inside.bin.
    blocked->Start();
    ASSERT_TRUE(PumpUntilEnded({blocked.get()}));
    EXPECT_EQ(blocked->State(), DownloaderState::Fail);
    EXPECT_EQ(blocked->ErrorMsg().rfind("cannot create folder ", 0), 0u) << blocked->ErrorMsg();
    EXPECT_EQ(ReadFile(dir / "old.bin"), "old content");
    EXPECT_EQ(Files(), (std::vector<std::string>{"old.bin", "taken"}));
}

// The limit must count from the last progress and not from the start. The body comes in 100 chunks
// of 2 KiB, each one percent of the whole, so every chunk moves the percentage.
TEST_F(DownloadManagerTest, AdvancingDownloadOutlivesTheNoProgressLimit) {
    const std::string body = Body(200 * 1024);
    CannedReply slow;
    slow.body = body;
    slow.chunkBytes = 2 * 1024;
    slow.pauseMsPerChunk = 5;
    server.Serve("/slow", slow);
    WriteFile(dir / "slow.bin", "old");
    auto d = Make<QxFileDownloader>("/slow", "slow.bin");
    // Far less than the whole transfer takes in frames, far more than one percent does.
    d->SetTimeoutSecondsForTests(300, 3);
    d->Start();
    ASSERT_TRUE(PumpUntilEnded({d.get()}));
    EXPECT_EQ(d->State(), DownloaderState::Success) << d->ErrorMsg();
    EXPECT_EQ(ReadFile(dir / "slow.bin"), body);
}

// The no-progress limit against a server paced by the wall clock: frames take their real time
// from it too, so the limit means what it says.
struct NoProgressCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char* name;
    bool resumable;
    // Without a length there is no total to take a percentage from, so progress can be seen only
    // in the bytes received.
    bool withLength;
    std::int64_t stallAfterBytes;  // -1: the body keeps coming until its end
};

// GoogleTest finds this through the namespace of the argument, so it has to stay beside the
// struct; otherwise it would print raw bytes.
void PrintTo(const NoProgressCase& c, std::ostream* os) {
    *os << c.name;
}

class NoProgressLimitTest : public DownloadManagerTest, public ::testing::WithParamInterface<NoProgressCase> {
protected:
    // Feeds each tick the real time since the one before. As last takes the same reading that was
    // used for the tick, no time is lost or counted twice, and the ticks add up to the wall clock.
    // The 20 second limit turns a hang into a failure.
    bool PumpInWallTime(const QxDownloaderInterface& d) {
        using namespace std::chrono;
        const auto limit = steady_clock::now() + seconds(20);
        auto last = steady_clock::now();
        while (!Ended(d)) {
            if (steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(milliseconds(1));
            auto now = steady_clock::now();
            engine_->Tick(duration<double>(now - last).count());
            last = now;
        }
        return true;
    }
};

TEST_P(NoProgressLimitTest, CountsBytesReceived) {
    const NoProgressCase& c = GetParam();
    // At least 0.6 s in all, a block every 15 ms: only a stall outlasts the 0.25 s limit.
    const std::string body = Body(40 * 1024);
    // 40 chunks of 1 KiB at 15 ms each. In the stalled cases the body stops after 4 chunks, about
    // 60 ms in, and the limit should end the download about a quarter of a second later.
    CannedReply paced;
    paced.body = body;
    paced.withLength = c.withLength;
    paced.chunkBytes = 1024;
    paced.pauseMsPerChunk = 15;
    paced.stallAfterBytes = c.stallAfterBytes;
    server.Serve("/paced", paced);

    // The common base is enough here, as the limits are set through it for both kinds.
    std::shared_ptr<QxTimedDownloader> d;
    if (c.resumable)
        d = Make<QxResumableDownloader>("/paced", "paced.bin");
    else
        d = Make<QxFileDownloader>("/paced", "paced.bin");
    d->SetTimeoutSecondsForTests(300, 0.25);
    d->Start();
    ASSERT_TRUE(PumpInWallTime(*d));
    server.ReleaseStalls();
    if (c.stallAfterBytes < 0) {
        EXPECT_EQ(d->State(), DownloaderState::Success) << d->ErrorMsg();
        EXPECT_TRUE(ReadFile(dir / "paced.bin") == body);
    } else {
        EXPECT_EQ(d->State(), DownloaderState::Fail);
        // Searched for inside the message, because the resumable downloader puts the status in
        // front, as in "206 - ".
        EXPECT_NE(d->ErrorMsg().find(engine::kWebErrorAborted), std::string::npos) << d->ErrorMsg();
        EXPECT_FALSE(fs::exists(dir / "paced.bin"));
    }
}

// The lambda makes names such as
// Bodies/NoProgressLimitTest.CountsBytesReceived/PlainWithoutLength, which can be used in a test
// filter.
INSTANTIATE_TEST_SUITE_P(Bodies, NoProgressLimitTest,
                         ::testing::Values(NoProgressCase{"PlainWithoutLength", false, false, -1},
                                           NoProgressCase{"ResumableWithoutLength", true, false, -1},
                                           NoProgressCase{"PlainWithLength", false, true, -1},
                                           NoProgressCase{"PlainWithoutLengthStalled", false, false, 4096},
                                           NoProgressCase{"ResumableWithoutLengthStalled", true, false,
                                                          4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadManagerTest, SessionLimitEndsAResumableDownloadAndKeepsItsPartialFile) {
    const std::string body = Body(64 * 1024);
    CannedReply stalled;
    stalled.body = body;
    stalled.stallAfterBytes = 24 * 1024;
    server.Serve("/r", stalled);
    auto d = Make<QxResumableDownloader>("/r", "r.bin");
    // The first limit covers the whole session, the second the time without progress. At 1000
    // seconds the second cannot be what ends this download.
    d->SetTimeoutSecondsForTests(0.3, 1000);
    d->Start();
    ASSERT_TRUE(PumpUntilEnded({d.get()}));
    EXPECT_EQ(d->State(), DownloaderState::Fail);
    // "bytes=0-" is answered with 206.
    EXPECT_EQ(d->ErrorMsg(), "206 - " + std::string(engine::kWebErrorTimeout));
    // Exactly the bytes sent before the stall: what was received must be written out on failure
    // too, or the next attempt would have less to continue from.
    EXPECT_EQ(ReadFile(d->PartialPath()), body.substr(0, 24 * 1024));
    EXPECT_FALSE(fs::exists(dir / "r.bin"));
    server.ReleaseStalls();
}

TEST_F(DownloadManagerTest, ResumableDownloadContinuesFromItsPartialFile) {
    const std::string body = Body(200 * 1024);
    // 204800 * 2 / 5 = 81920 bytes, exactly 40 percent of the file.
    const std::size_t cut = body.size() * 2 / 5;
    CannedReply closing;
    closing.body = body;
    closing.closeAfterBytes = static_cast<std::int64_t>(cut);
    server.Serve("/big", closing);

    auto first = Make<QxResumableDownloader>("/big", "big.bin");
    first->Start();
    ASSERT_TRUE(PumpUntilEnded({first.get()}));
    EXPECT_EQ(first->State(), DownloaderState::Fail);
    EXPECT_EQ(first->ErrorMsg().rfind("206 - ", 0), 0u) << first->ErrorMsg();
    EXPECT_EQ(ReadFile(first->PartialPath()), body.substr(0, cut));

    CannedReply whole;
    whole.body = body;
    whole.chunkBytes = 8 * 1024;
    whole.pauseMsPerChunk = 2;
    // Replaces the reply for the path but keeps the list of its requests, so both attempts are
    // found in it below.
    server.Serve("/big", whole);
    // A new object shares nothing with the first but the URL and the destination. Those lead to
    // the same partial file, which is what makes it continue.
    auto second = Make<QxResumableDownloader>("/big", "big.bin");
    Events events;
    events.Listen(*second, "R");
    second->Start();
    ASSERT_TRUE(PumpUntilEnded({second.get()}));
    EXPECT_EQ(second->State(), DownloaderState::Success) << second->ErrorMsg();

    auto requests = server.Requests("/big");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("Range"), "bytes=0-");
    EXPECT_EQ(requests[1].Header("Range"), "bytes=" + std::to_string(cut) + "-");
    // Percentages of the whole file: the kept 40 % count from the start.
    std::vector<int> known;
    // Reports of zero or less are left out, so that the first entry is a real percentage of the
    // file.
    for (int p : events.progress)
        if (p > 0) known.push_back(p);
    ASSERT_FALSE(known.empty());
    // Counting only the remaining 120 KiB would start near 0 instead of 40.
    EXPECT_GE(known.front(), 40);
    EXPECT_TRUE(std::is_sorted(known.begin(), known.end()));
    EXPECT_EQ(ReadFile(dir / "big.bin"), body);
    EXPECT_EQ(Files(), (std::vector<std::string>{"big.bin"}));
}

// Covers two answers after which the kept bytes must not be used: an error status, whose body is
// no part of the file, and a full reply to a range request.
TEST_F(DownloadManagerTest, ErrorStatusDeletesThePartialFileAndAnIgnoredRangeRestartsIt) {
    const std::string body = Body(50 * 1024);
    auto d = Make<QxResumableDownloader>("/p", "p.bin");
    WriteFile(d->PartialPath(), "stale bytes of another version");

    CannedReply gone;
    gone.status = 404;
    gone.body = "no such file";
    gone.honourRange = false;
    server.Serve("/p", gone);
    d->Start();
    ASSERT_TRUE(PumpUntilEnded({d.get()}));
    EXPECT_EQ(d->State(), DownloaderState::Fail);
    EXPECT_EQ(d->ErrorMsg().rfind("404 - ", 0), 0u) << d->ErrorMsg();
    EXPECT_FALSE(fs::exists(d->PartialPath()));

    // A server that ignores ranges sends the whole file: the partial file starts again.
    WriteFile(d->PartialPath(), body.substr(0, 1000) + "garbage");
    CannedReply ignoring;
    ignoring.body = body;
    ignoring.honourRange = false;
    server.Serve("/p", ignoring);
    d->Start();
    ASSERT_TRUE(PumpUntilEnded({d.get()}));
    EXPECT_EQ(d->State(), DownloaderState::Success) << d->ErrorMsg();
    // 1000 good bytes plus the 7 of "garbage". The request still asks for the rest, so it is the
    // full reply that must make the downloader empty the file; appending would give 1007 + 51200
    // bytes.
    EXPECT_EQ(server.Requests("/p").back().Header("Range"), "bytes=1007-");
    EXPECT_EQ(ReadFile(dir / "p.bin"), body);
    EXPECT_EQ(Files(), (std::vector<std::string>{"p.bin"}));
}

// A partial file of 1000 bytes (5000 for the range past the end) that the reply cannot
// continue: the attempt fails without extending it, the partial file goes, and the next attempt
// fetches from byte 0.
struct UncontinuableCase {
    const char* name;
    // Size of the partial file before the first attempt, and so the offset that attempt asks for.
    std::size_t partialBytes;
    int status;
    // Added to the first reply as they are, so a case can send a Content-Range that does not fit
    // the request.
    std::vector<std::pair<std::string, std::string>> headers;
    const char* message;  // how the failure starts
};

void PrintTo(const UncontinuableCase& c, std::ostream* os) {
    *os << c.name;
}

class UncontinuablePartialTest : public DownloadManagerTest,
                                 public ::testing::WithParamInterface<UncontinuableCase> {};

TEST_P(UncontinuablePartialTest, IsDroppedAndTheNextAttemptStartsFromZero) {
    const UncontinuableCase& c = GetParam();
    const std::string body = Body(3000);
    CannedReply reply;
    reply.status = c.status;
    reply.body = body;
    reply.extraHeaders = c.headers;
    reply.honourRange = c.status == 200;  // 206 replies carry their own Content-Range
    server.Serve("/u", reply);
    auto d = Make<QxResumableDownloader>("/u", "u.bin");
    // The kept bytes match the start of the served body as far as that goes, so a dropped file is
    // due to the reply and not to its content.
    WriteFile(d->PartialPath(), Body(c.partialBytes));

    d->Start();
    ASSERT_TRUE(PumpUntilEnded({d.get()}));
    EXPECT_EQ(d->State(), DownloaderState::Fail);
    EXPECT_EQ(d->ErrorMsg().rfind(c.message, 0), 0u) << d->ErrorMsg();
    EXPECT_FALSE(fs::exists(d->PartialPath()));
    EXPECT_FALSE(fs::exists(dir / "u.bin"));

    CannedReply fine;
    fine.body = body;
    server.Serve("/u", fine);
    // The same object is started again after its failure; it must look at the partial file anew
    // and not remember the old offset.
    d->Start();
    ASSERT_TRUE(PumpUntilEnded({d.get()}));
    EXPECT_EQ(d->State(), DownloaderState::Success) << d->ErrorMsg();
    EXPECT_EQ(server.Requests("/u").back().Header("Range"), "bytes=0-");
    EXPECT_EQ(ReadFile(dir / "u.bin"), body);
}

// In the first case the server honours the range itself: byte 5000 lies past the 3000 byte body,
// hence 416. In the second the reply starts at 0 where 1000 was asked for, and appending it would
// give a wrong file of 4000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Replies, UncontinuablePartialTest,
    ::testing::Values(
        UncontinuableCase{"PartialLongerThanTheFile", 5000, 200, {}, "416 - "},
        UncontinuableCase{"RangeStartsElsewhere",
                          1000,
                          206,
                          {{"Content-Range", "bytes 0-2999/3000"}},
                          "206 - reply range \"bytes 0-2999/3000\" does not continue 1000 bytes"},
        UncontinuableCase{"RangeMissing", 1000, 206, {}, "206 - partial reply without a Content-Range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadManagerTest, TextureDownloadDecodesAndThenReadsItsLocalCopy) {
    // Red, green, half-transparent blue and a nearly transparent pixel. The varied alpha values
    // show a decoder that drops alpha or multiplies it into the colours.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 9, 8, 7, 6};
    const std::string png = Png(2, 2, pixels);
    CannedReply image;
    image.body = png;
    image.contentType = "image/png";
    server.Serve("/img.png", image);

    auto first = Make<QxTextureDownloader>("/img.png", "cache/img.png");
    first->Start();
    ASSERT_TRUE(PumpUntilEnded({first.get()}));
    ASSERT_EQ(first->State(), DownloaderState::Success) << first->ErrorMsg();
    ASSERT_NE(first->ImageTexture(), nullptr);
    EXPECT_EQ(first->ImageTexture()->width, 2);
    EXPECT_EQ(first->ImageTexture()->rgba, pixels);
    // The stored copy is the PNG as it was sent, not a new encoding of the pixels.
    EXPECT_EQ(ReadFile(dir / "cache/img.png"), png);

    // The local copy answers without the network.
    auto second = Make<QxTextureDownloader>("/img.png", "cache/img.png");
    second->Start();
    ASSERT_TRUE(PumpUntilEnded({second.get()}));
    ASSERT_EQ(second->State(), DownloaderState::Success) << second->ErrorMsg();
    ASSERT_NE(second->ImageTexture(), nullptr);
    EXPECT_EQ(second->ImageTexture()->rgba, pixels);
    // Still the single request of the first download.
    EXPECT_EQ(server.RequestCount("/img.png"), 1);

    // A broken local copy is fetched again.
    WriteFile(dir / "cache/img.png", "truncated");
    auto third = Make<QxTextureDownloader>("/img.png", "cache/img.png");
    third->Start();
    ASSERT_TRUE(PumpUntilEnded({third.get()}));
    EXPECT_EQ(third->State(), DownloaderState::Success) << third->ErrorMsg();
    // The broken copy did not end in a failure but led to one more request, and the good picture
    // took its place on disk.
    EXPECT_EQ(server.RequestCount("/img.png"), 2);
    EXPECT_EQ(ReadFile(dir / "cache/img.png"), png);
}

TEST_F(DownloadManagerTest, TextureDownloadFailsOnAnythingButAStoredPicture) {
    CannedReply text;
    text.body = "<html>not a picture</html>";
    text.contentType = "text/html";
    server.Serve("/page", text);
    CannedReply image;
    // A valid picture, so the second case can fail only when it is stored.
    image.body = Png(1, 1, {1, 2, 3, 4});
    server.Serve("/img.png", image);
    WriteFile(dir / "plain-file", "a file where a folder should be");

    struct Case {
        const char* path;
        const char* des;
        const char* message;
    };
    const Case cases[] = {{"/page", "page.png", "not an image"},
                          {"/img.png", "plain-file/img.png", "文件写入错误: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.des);
        auto d = Make<QxTextureDownloader>(c.path, c.des);
        d->Start();
        ASSERT_TRUE(PumpUntilEnded({d.get()}));
        EXPECT_EQ(d->State(), DownloaderState::Fail);
        EXPECT_EQ(d->ErrorMsg().rfind(c.message, 0), 0u) << d->ErrorMsg();
        // Holds for the valid picture too: without its stored copy the download hands out no
        // texture.
        EXPECT_EQ(d->ImageTexture(), nullptr);
        EXPECT_FALSE(fs::exists(dir / c.des));
    }
}

// The throwing downloader starts first and so is served first; an exception that got through would
// keep B from its reports.
TEST_F(DownloadManagerTest, ThrowingCallbackIsLoggedAndTheOthersAreStillServed) {
    CannedReply reply;
    reply.body = Body(32 * 1024);
    reply.chunkBytes = 4 * 1024;
    reply.pauseMsPerChunk = 3;
    server.Serve("/t", reply);
    auto a = Make<QxFileDownloader>("/t", "t.bin");
    auto b = Make<QxFileDownloader>("/t", "t.bin");
    a->successCallbacks().Add(Success([](QxDownloaderInterface&) { throw std::runtime_error("boom"); }));
    a->downloadProgress().Add(
        DownloadProgress([](QxDownloaderInterface&, int) { throw std::runtime_error("tick"); }));
    Events events;
    events.Listen(*b, "B");
    a->Start();
    b->Start();
    ASSERT_TRUE(PumpUntilEnded({a.get(), b.get()}));
    // The state tells how the download went, not how its callback ended.
    EXPECT_EQ(a->State(), DownloaderState::Success);
    EXPECT_EQ(events.lines.back(), "B ok");
    EXPECT_FALSE(events.progress.empty());

    int boom = 0;
    int tick = 0;
    for (auto& line : logged) {
        EXPECT_EQ(line.module, "Downloader");
        EXPECT_EQ(line.level, "P2");
        // Adds 1 for each matching line, as the comparison yields a bool.
        boom += line.msg == "Downloader - 执行下载队列的回调出错：boom";
        tick += line.msg == "Downloader - 执行下载队列的回调出错：tick";
    }
    // Success is reported once, while the number of progress reports depends on how the chunks
    // fall into frames, so only a minimum is asked for there.
    EXPECT_EQ(boom, 1);
    EXPECT_GE(tick, 1);
}

TEST_F(DownloadManagerTest, AbortingIsDisabledOnlyOnOldPhoneSystems) {
    // 23 and 24 lie on either side of the limit. 0 is below it as well but must not disable
    // aborting.
    const std::pair<int, bool> levels[] = {{0, false}, {23, true}, {24, false}};
    for (auto [level, disabled] : levels) {
        SCOPED_TRACE(level);
        engine::DeviceFacts facts;
        facts.apiLevel = level;
        engine::DeviceInfo::SetOverrides(facts);
        // The facts are set first, then an existing manager is destroyed and a frame is run, so
        // that the manager asked below is one set up under these facts and not the one from the
        // round before.
        if (auto* old = QxDownloadManager::Instance()) engine::Object::Destroy(old->GetGameObject());
        engine_->Tick(1.0 / 60.0);
        EXPECT_EQ(QxDownloadManager::Instance()->DisableAbort(), disabled);
    }
}

}  // namespace download_manager_test
