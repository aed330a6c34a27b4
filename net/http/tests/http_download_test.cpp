#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app_paths.h"
#include "net/http/http.h"
#include "net/http/i_http_downloader.h"
#include "net/http/tests/http_route_fixture.h"

namespace {

namespace fs = std::filesystem;
using corvane::testing::CannedReply;
using httptest::Body;
using httptest::Describe;
using httptest::ReadFile;
using httptest::WriteFile;
using Logic::Http::Http;
using Logic::Http::HttpService;
using Progress = std::vector<std::pair<std::int64_t, std::int64_t>>;

class RecordingDownloader : public Logic::Http::IHttpDownloader {
public:
    explicit RecordingDownloader(bool resume = true, bool validType = true)
        : resume_(resume), valid_(validType) {}

    void OnDownloadProgress(std::int64_t downloadBytes, std::int64_t totalLength) override {
        progress.emplace_back(downloadBytes, totalLength);
    }
    bool IsValidContentType(const std::string& contentType) override {
        typesAsked.push_back(contentType);
        return valid_;
    }
    bool AllowResumeBreakpoint() override {
        ++resumeAsked;
        return resume_;
    }

    Progress progress;
    std::vector<std::string> typesAsked;
    int resumeAsked = 0;

private:
    bool resume_, valid_;
};

class HttpDownload : public httptest::HttpRouteTest {
protected:
    struct Fetch {
        int calls = 0;
        std::string path;
        std::exception_ptr error;
    };

    std::shared_ptr<Fetch> Start(const std::string& uri, std::shared_ptr<RecordingDownloader> downloader) {
        auto fetch = std::make_shared<Fetch>();
        boot->Post(Http::Download(boot->NewContext("HttpDownloadTest"), uri, std::move(downloader),
                                  [fetch](const std::string& path, std::exception_ptr ex) {
                                      ++fetch->calls;
                                      fetch->path = path;
                                      fetch->error = std::move(ex);
                                  }));
        return fetch;
    }
    Fetch Download(const std::string& uri, std::shared_ptr<RecordingDownloader> downloader) {
        auto fetch = Start(uri, std::move(downloader));
        EXPECT_TRUE(RunUntil([&] { return fetch->calls > 0; })) << uri;
        engine.RunFrames(2);
        EXPECT_EQ(fetch->calls, 1);
        return *fetch;
    }

    std::string CachedPath(const std::string& uri) const {
        return service->CachePath() + "/" + Http::GetKey(uri);
    }
    std::string PartialPath(const std::string& uri) const {
        return CachedPath(uri) + HttpService::PartialSuffix;
    }

    static CannedReply File(std::string body, std::string type = "application/octet-stream") {
        CannedReply reply;
        reply.contentType = std::move(type);
        reply.body = std::move(body);
        return reply;
    }
};

TEST_F(HttpDownload, FileIsCachedUnderTheKeyOfItsUriAndAnsweredFromThereAfter) {
    const std::string body = Body(300000);
    server.Serve("/pack.bin", File(body));
    const std::string uri = server.Url("/pack.bin");
    EXPECT_EQ(service->CachePath(), (temp.Path() / "data" / "logic-http").string());

    auto first = std::make_shared<RecordingDownloader>();
    auto fetched = Download(uri, first);
    ASSERT_EQ(fetched.error, nullptr) << Describe(fetched.error);
    EXPECT_EQ(fetched.path, CachedPath(uri));
    EXPECT_EQ(ReadFile(fetched.path), body);
    EXPECT_FALSE(fs::exists(PartialPath(uri)));
    ASSERT_FALSE(first->progress.empty());
    EXPECT_EQ(first->progress.back(), std::make_pair(std::int64_t{300000}, std::int64_t{300000}));
    EXPECT_EQ(first->resumeAsked, 1);
    EXPECT_EQ(first->typesAsked, std::vector<std::string>{"application/octet-stream"});

    // Answered inside the call, without the network and without asking the downloader.
    auto second = std::make_shared<RecordingDownloader>();
    auto cached = Start(uri, second);
    EXPECT_EQ(cached->calls, 1);
    EXPECT_EQ(cached->path, fetched.path);
    EXPECT_EQ(server.RequestCount("/pack.bin"), 1);
    EXPECT_EQ(second->resumeAsked, 0);
    EXPECT_TRUE(second->typesAsked.empty());
}

TEST_F(HttpDownload, ConcurrentCallsShareOneTransfer) {
    const std::string body = Body(500000);
    CannedReply slow = File(body);
    slow.chunkBytes = 100000;
    slow.pauseMsPerChunk = 20;
    server.Serve("/big.bin", slow);
    const std::string uri = server.Url("/big.bin");

    auto a = std::make_shared<RecordingDownloader>();
    auto b = std::make_shared<RecordingDownloader>();
    auto first = Start(uri, a);
    auto second = Start(uri, b);
    ASSERT_TRUE(RunUntil([&] { return first->calls == 1 && second->calls == 1; }));
    ASSERT_EQ(first->error, nullptr) << Describe(first->error);
    ASSERT_EQ(second->error, nullptr) << Describe(second->error);
    EXPECT_EQ(first->path, second->path);
    EXPECT_EQ(ReadFile(first->path), body);
    EXPECT_EQ(server.RequestCount("/big.bin"), 1);
    EXPECT_FALSE(a->progress.empty());
    EXPECT_EQ(a->progress, b->progress);
    EXPECT_EQ(a->resumeAsked, 1);
    EXPECT_EQ(b->resumeAsked, 0);  // a joining call is not asked
    EXPECT_EQ(b->typesAsked.size(), 1u);
}

TEST_F(HttpDownload, AJoiningCallerRejectingTheTypeFailsEveryoneAndDeletesTheFile) {
    server.Serve("/page", File("<html></html>", "text/html"));
    const std::string uri = server.Url("/page");

    auto first = Start(uri, std::make_shared<RecordingDownloader>());
    auto second = Start(uri, std::make_shared<RecordingDownloader>(true, /*validType=*/false));
    ASSERT_TRUE(RunUntil([&] { return first->calls == 1 && second->calls == 1; }));
    for (const auto& fetch : {first, second}) {
        ASSERT_NE(fetch->error, nullptr);
        EXPECT_EQ(Describe(fetch->error), "invalid content type: text/html");
    }
    EXPECT_FALSE(fs::exists(CachedPath(uri)));
    EXPECT_FALSE(fs::exists(PartialPath(uri)));
}

// A partial file of the first 1000 bytes, and how the next transfer treats it.
TEST_F(HttpDownload, PartialFilesResumeOrStartOver) {
    const std::string body = Body(3000);
    struct Case {
        const char* path;
        bool honourRange;
        bool allowResume;
        const char* range;  // the header the server must see
    };
    const std::vector<Case> cases = {
        {"/resume.bin", true, true, "bytes=1000-"},
        {"/restart.bin", true, false, ""},
        {"/ignores-range.bin", false, true, "bytes=1000-"},
    };
    for (const auto& c : cases) {
        CannedReply reply = File(body);
        reply.honourRange = c.honourRange;
        server.Serve(c.path, reply);
        const std::string uri = server.Url(c.path);
        WriteFile(PartialPath(uri), c.allowResume ? body.substr(0, 1000) : std::string(1000, 'x'));

        auto downloader = std::make_shared<RecordingDownloader>(c.allowResume);
        auto fetched = Download(uri, downloader);
        ASSERT_EQ(fetched.error, nullptr) << c.path << ": " << Describe(fetched.error);
        EXPECT_EQ(ReadFile(fetched.path), body) << c.path;
        EXPECT_FALSE(fs::exists(PartialPath(uri))) << c.path;
        EXPECT_EQ(server.Requests(c.path).back().Header("Range"), c.range) << c.path;
        ASSERT_FALSE(downloader->progress.empty()) << c.path;
        EXPECT_EQ(downloader->progress.back(), std::make_pair(std::int64_t{3000}, std::int64_t{3000}))
            << c.path;
        if (c.honourRange && c.allowResume) {
            for (const auto& [bytes, total] : downloader->progress) EXPECT_GE(bytes, 1000) << c.path;
        }
    }
}

// A partial file the server cannot continue: a range past the end (416), or a 206 that starts
// anywhere but at the end of the partial file. The partial file is dropped and fetched once
// more without a range; it is never extended at a wrong offset.
struct UncontinuableCase {
    const char* name;
    std::size_t partialBytes;
    CannedReply reply;
    const char* error;  // nullptr: the fetch once more succeeds
};

void PrintTo(const UncontinuableCase& c, std::ostream* os) {
    *os << c.name;
}

CannedReply Reply(int status, bool honourRange,
                  std::vector<std::pair<std::string, std::string>> headers = {}) {
    CannedReply reply;
    reply.status = status;
    reply.body = Body(3000);
    reply.honourRange = honourRange;
    reply.extraHeaders = std::move(headers);
    return reply;
}

class HttpDownloadUncontinuable : public HttpDownload,
                                  public ::testing::WithParamInterface<UncontinuableCase> {};

TEST_P(HttpDownloadUncontinuable, DropsThePartialFileAndStartsOverOnce) {
    const UncontinuableCase& c = GetParam();
    server.Serve("/file.bin", c.reply);
    const std::string uri = server.Url("/file.bin");
    WriteFile(PartialPath(uri), Body(c.partialBytes));

    auto fetched = Download(uri, std::make_shared<RecordingDownloader>());
    if (c.error) {
        ASSERT_NE(fetched.error, nullptr);
        EXPECT_EQ(Describe(fetched.error), c.error);
        EXPECT_FALSE(fs::exists(CachedPath(uri)));
    } else {
        ASSERT_EQ(fetched.error, nullptr) << Describe(fetched.error);
        EXPECT_EQ(ReadFile(fetched.path), c.reply.body);
    }
    EXPECT_FALSE(fs::exists(PartialPath(uri)));
    const auto requests = server.Requests("/file.bin");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("Range"), "bytes=" + std::to_string(c.partialBytes) + "-");
    EXPECT_EQ(requests[1].Header("Range"), "");

    // Nothing is left that would fail the next call the same way.
    server.Serve("/file.bin", File(Body(3000)));
    auto again = Download(uri, std::make_shared<RecordingDownloader>());
    ASSERT_EQ(again.error, nullptr) << Describe(again.error);
    EXPECT_EQ(ReadFile(again.path), Body(3000));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HttpDownloadUncontinuable,
    ::testing::Values(UncontinuableCase{"PartialLongerThanTheFile", 5000, Reply(200, true), nullptr},
                      UncontinuableCase{"AlwaysUnsatisfiable", 1000, Reply(416, false),
                                        "http status code: RequestedRangeNotSatisfiable"},
                      UncontinuableCase{"RangeStartsElsewhere", 1000,
                                        Reply(206, false, {{"Content-Range", "bytes 0-2999/3000"}}),
                                        "http status code: PartialContent"},
                      UncontinuableCase{"RangeMissing", 1000, Reply(206, false),
                                        "http status code: PartialContent"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpDownload, AnInterruptedTransferLeavesItsPartialFileForTheNextCall) {
    const std::string body = Body(400000);
    CannedReply cut = File(body);
    cut.closeAfterBytes = 150000;
    server.Serve("/cut.bin", cut);
    const std::string uri = server.Url("/cut.bin");

    auto failed = Download(uri, std::make_shared<RecordingDownloader>());
    ASSERT_NE(failed.error, nullptr);
    EXPECT_FALSE(fs::exists(CachedPath(uri)));
    ASSERT_TRUE(fs::exists(PartialPath(uri)));
    const auto kept = fs::file_size(PartialPath(uri));
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, 150000u);
    EXPECT_EQ(ReadFile(PartialPath(uri)), body.substr(0, kept));

    server.Serve("/cut.bin", File(body));
    auto resumed = Download(uri, std::make_shared<RecordingDownloader>());
    ASSERT_EQ(resumed.error, nullptr) << Describe(resumed.error);
    EXPECT_EQ(ReadFile(resumed.path), body);
    EXPECT_EQ(server.Requests("/cut.bin").back().Header("Range"), "bytes=" + std::to_string(kept) + "-");
}

TEST_F(HttpDownload, RefusedRepliesLeaveNoFile) {
    struct Case {
        const char* path;
        int status;
        const char* type;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"/404", 404, "text/plain", "http status code: NotFound"},
        {"/500", 500, "text/plain", "http status code: InternalServerError"},
        {"/599", 599, "text/plain", "http status code: 599"},
        {"/untyped", 200, "", "no content type"},
    };
    for (const auto& c : cases) {
        CannedReply reply = File("body", c.type);
        reply.status = c.status;
        server.Serve(c.path, reply);
        const std::string uri = server.Url(c.path);
        auto fetched = Download(uri, std::make_shared<RecordingDownloader>());
        ASSERT_NE(fetched.error, nullptr) << c.path;
        EXPECT_NE(Describe(fetched.error).find(c.error), std::string::npos) << Describe(fetched.error);
        EXPECT_FALSE(fs::exists(CachedPath(uri))) << c.path;
        EXPECT_FALSE(fs::exists(PartialPath(uri))) << c.path;
    }
}

TEST_F(HttpDownload, PackagedFilesAreFetchedOnceThenCached) {
    const fs::path previous = engine::AppPaths::ContentPath();
    const fs::path content = temp.Path() / "content";
    engine::AppPaths::SetContentPath(content);
    WriteFile(content / "levels" / "a.bytes", "level bytes");
    const std::string uri = "jar:file:///app/base.apk!/assets/levels/a.bytes";

    auto fetched = Download(uri, std::make_shared<RecordingDownloader>());
    ASSERT_EQ(fetched.error, nullptr) << Describe(fetched.error);
    EXPECT_EQ(fetched.path, CachedPath(uri));
    EXPECT_EQ(ReadFile(fetched.path), "level bytes");

    fs::remove(content / "levels" / "a.bytes");
    auto again = Download(uri, std::make_shared<RecordingDownloader>());
    EXPECT_EQ(again.error, nullptr);
    EXPECT_EQ(again.path, fetched.path);

    const std::string missing = "jar:file:///app/base.apk!/assets/levels/none.bytes";
    auto failed = Download(missing, std::make_shared<RecordingDownloader>());
    ASSERT_NE(failed.error, nullptr);
    EXPECT_EQ(Describe(failed.error), "WebRequests.Get error:ConnectionError url:" + missing);
    EXPECT_FALSE(fs::exists(CachedPath(missing)));
    engine::AppPaths::SetContentPath(previous);
}

}  // namespace
