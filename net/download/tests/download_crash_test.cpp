// A process killed in the middle of its downloads leaves partial files only: the next process
// continues them (or starts them again) into byte-exact files, and a file under a final name is
// complete whenever it is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/testing/local_http_server.h"
#include "net/download/qx_resumable_downloader.h"
#include "net/http/http.h"
#include "net/http/http_service.h"
#include "testing/child_process.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace download_crash_test {

namespace fs = std::filesystem;
using corvane::testing::CannedReply;
using corvane::testing::ReadFile;

class DownloadCrash : public ::testing::Test {
protected:
    void SetUp() override {
        // Bytes that differ from one offset to the next, so a misplaced range shows. Larger than
        // the resumable receiver's 1 MiB write buffer, so its partial file grows on disk too.
        body.resize(5 * 512 * 1024);
        for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 31 + i / 251) % 256);
        CannedReply paced;
        paced.body = body;
        paced.chunkBytes = 64 * 1024;
        paced.pauseMsPerChunk = 2;
        server.Serve("/file.bin", paced);

        const std::string url = server.Url("/file.bin");
        const fs::path cached =
            dir / "data" / Logic::Http::HttpService::DefaultCacheFolder / Logic::Http::Http::GetKey(url);
        finals = {cached, dir / "file.bin"};
        partials = {cached.string() + Logic::Http::HttpService::PartialSuffix,
                    Basic::Downloader::ArchCode::QxResumableDownloader::PartialPath(
                        url, (dir / "file.bin").string())};
    }

    // A file under a final name is the whole file; a partial file (looked at only while no
    // process writes it) is the start of it.
    void ExpectNothingHalfInPlace(bool partialsToo) {
        for (const auto& file : finals) {
            if (fs::exists(file)) {
                ASSERT_TRUE(ReadFile(file) == body) << file << " is in place but not complete";
            }
        }
        if (!partialsToo) return;
        for (const auto& file : partials) {
            if (!fs::exists(file)) continue;
            const std::string bytes = ReadFile(file);
            ASSERT_LE(bytes.size(), body.size()) << file;
            ASSERT_TRUE(body.compare(0, bytes.size(), bytes) == 0) << file << " is not the start of the file";
        }
    }

    std::int64_t SizeOf(const fs::path& file) const {
        std::error_code ec;
        auto size = fs::file_size(file, ec);
        return ec ? 0 : static_cast<std::int64_t>(size);
    }

    // A failure the downloader may report after a kill between its last byte and its rename: the
    // range asked for starts past the end, so the partial file goes and its caller starts again.
    static bool Acceptable(const std::string& line) {
        return line.find(" fail ") == std::string::npos || line.starts_with("resumable fail 416 - ");
    }

    corvane::testing::LocalHttpServer server;
    corvane::testing::TempDir temp{"download-crash"};
    const fs::path& dir = temp.Path();
    std::string body;
    std::vector<fs::path> finals;    // the route's cached file, the downloader's destination
    std::vector<fs::path> partials;  // in the same order
};

TEST_F(DownloadCrash, AKilledDownloaderResumesIntoByteExactFiles) {
    // Bytes each download receives in a run before the kill, past what its partial file held.
    // The downloader's partial file grows on disk a whole write buffer (1 MiB) at a time, so
    // some stretches are longer than that.
    const std::int64_t stretches[] = {60000, 1300000, 400000, 1100000};
    std::mt19937 random(20240611);
    const int port = server.Port();
    const auto total = static_cast<std::int64_t>(body.size());
    std::vector<std::string> resumedFrom[2];  // the ranges each download must have asked for
    auto noteResumes = [&] {
        for (int i = 0; i < 2; ++i)
            if (auto size = SizeOf(partials[i]); size > 0)
                resumedFrom[i].push_back("bytes=" + std::to_string(size) + "-");
    };

    for (std::int64_t stretch : stretches) {
        if (fs::exists(finals[0]) && fs::exists(finals[1])) break;
        SCOPED_TRACE("stretch " + std::to_string(stretch));
        noteResumes();
        // The route reports bytes, the downloader percentages; a cached route is done at once.
        struct Watch {
            std::string prefix;
            std::int64_t mark;
            bool reached = false;
        };
        const std::int64_t jitter = static_cast<std::int64_t>(random() % 100000);
        Watch watches[] = {{"route ", SizeOf(partials[0]) + stretch + jitter},
                           {"resumable ", (SizeOf(partials[1]) + stretch + jitter) * 100 / total}};

        corvane::testing::ChildProcess writer(corvane::testing::BesideThisProgram("download_crash_writer"),
                                              {dir.string(), std::to_string(port)});
        std::string line;
        ASSERT_TRUE(writer.ReadLine(line));
        ASSERT_EQ(line, "ready");
        auto looked = std::chrono::steady_clock::now();
        while (!(watches[0].reached && watches[1].reached) && writer.ReadLine(line)) {
            ASSERT_TRUE(Acceptable(line)) << line;
            if (std::chrono::steady_clock::now() - looked > std::chrono::milliseconds(20)) {
                ASSERT_NO_FATAL_FAILURE(ExpectNothingHalfInPlace(false));
                looked = std::chrono::steady_clock::now();
            }
            for (Watch& watch : watches) {
                if (!line.starts_with(watch.prefix)) continue;
                const std::string value = line.substr(watch.prefix.size());
                if (value == "done" || value.starts_with("fail") || std::stoll(value) >= watch.mark)
                    watch.reached = true;
            }
        }
        if (!writer.Kill()) {
            // Ended by itself just before the kill: only after its last line.
            std::string last = line;
            while (writer.ReadLine(line)) last = line;
            ASSERT_EQ(last, "done");
        }
        ASSERT_NO_FATAL_FAILURE(ExpectNothingHalfInPlace(true));
    }

    // Left alone, the next process ends both downloads.
    noteResumes();
    std::vector<std::string> ends;
    {
        corvane::testing::ChildProcess writer(corvane::testing::BesideThisProgram("download_crash_writer"),
                                              {dir.string(), std::to_string(port)});
        std::string line;
        while (writer.ReadLine(line)) {
            EXPECT_TRUE(Acceptable(line)) << line;
            if (line == "done" || line.ends_with(" done")) ends.push_back(line);
        }
    }
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"done", "resumable done", "route done"}));
    for (const auto& file : finals) EXPECT_TRUE(ReadFile(file) == body) << file;
    for (const auto& file : partials) EXPECT_FALSE(fs::exists(file)) << file;

    // Each download was continued from what a killed process left, not only started again.
    std::vector<std::string> ranges;
    for (const auto& request : server.Requests("/file.bin")) ranges.push_back(request.Header("Range"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "route" : "resumable");
        EXPECT_FALSE(resumedFrom[i].empty()) << "no kill left a partial file";
        for (const auto& range : resumedFrom[i])
            EXPECT_NE(std::find(ranges.begin(), ranges.end(), range), ranges.end()) << range;
    }
}

}  // namespace download_crash_test
