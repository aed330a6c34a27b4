// The finishing thread: files end in the order they were handed in, each already under its final
// name when its job reads done, and a file that cannot be finished leaves the destination alone.
#include "net/download/file_finisher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "testing/files.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace file_finisher_test {

namespace fs = std::filesystem;
using Basic::Downloader::ArchCode::FileFinisher;
using corvane::testing::ReadFile;
using corvane::testing::WriteFile;

TEST(FileFinisher, EndsJobsInOrderWithEachFileAlreadyInPlace) {
    corvane::testing::TempDir dir{"file-finisher"};
    constexpr int kJobs = 40;
    std::vector<std::shared_ptr<const FileFinisher::Job>> jobs;
    for (int i = 0; i < kJobs; ++i) {
        const std::string name = std::to_string(i);
        WriteFile(dir / (name + ".part"),
                  std::string(static_cast<std::size_t>(1000 + i * 997), 'a' + i % 26));
        // Every other destination holds an older file that the rename replaces.
        if (i % 2 == 0) WriteFile(dir / name, "old");
        jobs.push_back(FileFinisher::Finish((dir / (name + ".part")).string(), (dir / name).string()));
    }
    std::vector<bool> seen(kJobs, false);
    ASSERT_TRUE(corvane::testing::Eventually([&] {
        for (int i = kJobs - 1; i >= 0; --i) {
            if (seen[i] || !jobs[i]->Done()) continue;
            seen[i] = true;
            for (int j = 0; j < i; ++j)
                EXPECT_TRUE(jobs[j]->Done()) << j << " is not done, but " << i << " is";
            const std::string name = std::to_string(i);
            EXPECT_TRUE(jobs[i]->SyncError().empty()) << jobs[i]->SyncError();
            EXPECT_FALSE(jobs[i]->MoveError());
            EXPECT_EQ(ReadFile(dir / name),
                      std::string(static_cast<std::size_t>(1000 + i * 997), 'a' + i % 26));
            EXPECT_FALSE(fs::exists(dir / (name + ".part")));
        }
        return std::find(seen.begin(), seen.end(), false) == seen.end();
    }));
}

struct FailureCase {
    const char* name;
    bool sourceExists;         // false: nothing to sync
    bool destinationIsFolder;  // true: nothing can be renamed over it
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FileFinisherFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FileFinisherFailure, LeavesTheDestinationAsItWas) {
    const FailureCase& c = GetParam();
    corvane::testing::TempDir dir{"file-finisher"};
    const fs::path from = dir / "file.part";
    const fs::path to = dir / "file";
    if (c.sourceExists) WriteFile(from, "new bytes");
    if (c.destinationIsFolder)
        WriteFile(to / "inside", "kept");
    else
        WriteFile(to, "good old bytes");

    auto job = FileFinisher::Finish(from.string(), to.string());
    ASSERT_TRUE(corvane::testing::Eventually([&] { return job->Done(); }));

    if (!c.sourceExists) {
        EXPECT_NE(job->SyncError().find(from.string()), std::string::npos) << job->SyncError();
        EXPECT_FALSE(job->MoveError());
    } else {
        EXPECT_TRUE(job->SyncError().empty()) << job->SyncError();
        ASSERT_TRUE(job->MoveError());
        EXPECT_THROW(std::rethrow_exception(job->MoveError()), fs::filesystem_error);
        EXPECT_EQ(ReadFile(from), "new bytes");
    }
    if (c.destinationIsFolder)
        EXPECT_EQ(ReadFile(to / "inside"), "kept");
    else
        EXPECT_EQ(ReadFile(to), "good old bytes");
}

INSTANTIATE_TEST_SUITE_P(Cases, FileFinisherFailure,
                         ::testing::Values(FailureCase{"MissingFile", false, false},
                                           FailureCase{"DestinationIsAFolder", true, true}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Files handed in together are finished together; each still gets its own outcome, whatever
// the others' and whichever folder it goes to.
TEST(FileFinisher, FilesFinishedTogetherEachKeepTheirOwnOutcome) {
    corvane::testing::TempDir dir{"file-finisher"};
    constexpr int kJobs = 60;
    enum class Kind { Good, MissingSource, FolderInTheWay };
    auto kindOf = [](int i) {
        return i % 7 == 3 ? Kind::MissingSource : i % 11 == 5 ? Kind::FolderInTheWay : Kind::Good;
    };
    std::vector<std::shared_ptr<const FileFinisher::Job>> jobs;
    for (int i = 0; i < kJobs; ++i) {
        const fs::path folder = dir / (i % 2 ? "odd" : "even");
        const std::string name = std::to_string(i);
        if (kindOf(i) != Kind::MissingSource) WriteFile(folder / (name + ".part"), "bytes of " + name);
        if (kindOf(i) == Kind::FolderInTheWay) WriteFile(folder / name / "inside", "kept");
        jobs.push_back(FileFinisher::Finish((folder / (name + ".part")).string(), (folder / name).string()));
    }
    ASSERT_TRUE(corvane::testing::Eventually([&] { return jobs.back()->Done(); }));
    for (int i = 0; i < kJobs; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(jobs[i]->Done()) << "jobs end in the order they were handed in";
        const fs::path folder = dir / (i % 2 ? "odd" : "even");
        const std::string name = std::to_string(i);
        switch (kindOf(i)) {
            case Kind::Good:
                EXPECT_TRUE(jobs[i]->SyncError().empty()) << jobs[i]->SyncError();
                EXPECT_FALSE(jobs[i]->MoveError());
                EXPECT_EQ(ReadFile(folder / name), "bytes of " + name);
                break;
            case Kind::MissingSource:
                EXPECT_NE(jobs[i]->SyncError().find(name + ".part"), std::string::npos)
                    << jobs[i]->SyncError();
                EXPECT_FALSE(jobs[i]->MoveError());
                EXPECT_FALSE(fs::exists(folder / name));
                break;
            case Kind::FolderInTheWay:
                EXPECT_TRUE(jobs[i]->SyncError().empty()) << jobs[i]->SyncError();
                EXPECT_TRUE(jobs[i]->MoveError());
                EXPECT_EQ(ReadFile(folder / name / "inside"), "kept");
                EXPECT_EQ(ReadFile(folder / (name + ".part")), "bytes of " + name);
                break;
        }
    }
}

// Every step's bytes leave the write buffer for the file, and a flush that fails is told.
TEST(WriteBehind, FlushesEachStepAndTellsAFailedFlush) {
    using Basic::Downloader::ArchCode::WriteBehind;
    corvane::testing::TempDir dir{"write-behind"};
    const std::size_t step = static_cast<std::size_t>(WriteBehind::kStepBytes);
    const std::string block(step / 4, 'w');
    std::vector<char> buffer(2 * step);

    std::FILE* file = std::fopen((dir / "file").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    WriteBehind behind;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), file), block.size());
        ASSERT_TRUE(behind.Wrote(file, block.size()));
    }
    EXPECT_EQ(fs::file_size(dir / "file"), step);  // the fifth block waits for the next step
    std::fclose(file);
    EXPECT_EQ(fs::file_size(dir / "file"), 5 * block.size());

    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    std::setvbuf(full, buffer.data(), _IOFBF, buffer.size());
    WriteBehind failing;
    bool told = false;
    for (int i = 0; i < 4 && !told; ++i) {
        ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), full), block.size());
        told = !failing.Wrote(full, block.size());
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(errno, ENOSPC);
    std::fclose(full);
}

}  // namespace file_finisher_test
