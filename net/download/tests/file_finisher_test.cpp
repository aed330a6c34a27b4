// The finishing thread: files end in the order they were handed in, each already under its final
// name when its job reads done, and a file that cannot be finished leaves the destination alone.
#include "net/download/file_finisher.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Hands in 40 renames at once and checks each job at the moment it is first seen done, rather than
// after all have ended. That is what ties Done to the finished rename and to the order of the
// jobs.
TEST(FileFinisher, EndsJobsInOrderWithEachFileAlreadyInPlace) {
    corvane::testing::TempDir dir{"file-finisher"};
    constexpr int kJobs = 40;
    std::vector<std::shared_ptr<const FileFinisher::Job>> jobs;
    for (int i = 0; i < kJobs; ++i) {
        const std::string name = std::to_string(i);
        // Length and letter both depend on the index, so a mixed-up file would show: file 0 is
        // 1000 times 'a', file 39 is 39883 times 'n'.
        WriteFile(dir / (name + ".part"),
                  std::string(static_cast<std::size_t>(1000 + i * 997), 'a' + i % 26));
        // Every other destination holds an older file that the rename replaces.
        if (i % 2 == 0) WriteFile(dir / name, "old");
        jobs.push_back(FileFinisher::Finish((dir / (name + ".part")).string(), (dir / name).string()));
    }
    // The condition below is evaluated again and again; this makes sure that each finished job is
    // checked just once.
    std::vector<bool> seen(kJobs, false);
    ASSERT_TRUE(corvane::testing::Eventually([&] {
        // Going down from the newest job meets the latest finished one first. If job 5 reads done,
        // jobs 0 to 4 must read done as well.
        for (int i = kJobs - 1; i >= 0; --i) {
            if (seen[i] || !jobs[i]->Done()) continue;
            seen[i] = true;
            for (int j = 0; j < i; ++j)
                EXPECT_TRUE(jobs[j]->Done()) << j << " is not done, but " << i << " is";
            const std::string name = std::to_string(i);
            EXPECT_FALSE(jobs[i]->MoveError());
            EXPECT_EQ(ReadFile(dir / name),
                      std::string(static_cast<std::size_t>(1000 + i * 997), 'a' + i % 26));
            EXPECT_FALSE(fs::exists(dir / (name + ".part")));
        }
        return std::find(seen.begin(), seen.end(), false) == seen.end();
    }));
}

// One way for a rename to fail; the flags decide which files the test lays out beforehand.
struct FailureCase {
    const char* name;
    bool sourceExists;         // false: nothing to rename
    bool destinationIsFolder;  // true: nothing can be renamed over it
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case is printed as raw bytes.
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

    // A failed rename does not throw here; the error is kept in the job and read once Done is
    // true.
    auto job = FileFinisher::Finish(from.string(), to.string());
    ASSERT_TRUE(corvane::testing::Eventually([&] { return job->Done(); }));

    // Has to be an ASSERT: rethrowing a null exception pointer on the next line would be undefined
    // behaviour.
    ASSERT_TRUE(job->MoveError());
    EXPECT_THROW(std::rethrow_exception(job->MoveError()), fs::filesystem_error);
    if (c.sourceExists) {
        // After a failed rename the new bytes are still there under the temporary name.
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
    // The first test wins where both match: 3, 10 and 17 have no source, 5, 16 and 27 have a
    // folder in the way, and 38 fits both but counts as a missing source.
    auto kindOf = [](int i) {
        return i % 7 == 3 ? Kind::MissingSource : i % 11 == 5 ? Kind::FolderInTheWay : Kind::Good;
    };
    std::vector<std::shared_ptr<const FileFinisher::Job>> jobs;
    for (int i = 0; i < kJobs; ++i) {
        // Neighbouring jobs go to different folders, so files of both are mixed in the order they
        // are handed in.
        const fs::path folder = dir / (i % 2 ? "odd" : "even");
        const std::string name = std::to_string(i);
        if (kindOf(i) != Kind::MissingSource) WriteFile(folder / (name + ".part"), "bytes of " + name);
        if (kindOf(i) == Kind::FolderInTheWay) WriteFile(folder / name / "inside", "kept");
        jobs.push_back(FileFinisher::Finish((folder / (name + ".part")).string(), (folder / name).string()));
    }
    // Waiting for the last job is enough, because jobs end in order; the loop below checks that
    // for each of the others.
    ASSERT_TRUE(corvane::testing::Eventually([&] { return jobs.back()->Done(); }));
    for (int i = 0; i < kJobs; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(jobs[i]->Done()) << "jobs end in the order they were handed in";
        const fs::path folder = dir / (i % 2 ? "odd" : "even");
        const std::string name = std::to_string(i);
        switch (kindOf(i)) {
            case Kind::Good:
                EXPECT_FALSE(jobs[i]->MoveError());
                EXPECT_EQ(ReadFile(folder / name), "bytes of " + name);
                break;
            case Kind::MissingSource:
                EXPECT_TRUE(jobs[i]->MoveError());
                // A missing source must not leave an empty or partial file behind under the final
                // name.
                EXPECT_FALSE(fs::exists(folder / name));
                break;
            case Kind::FolderInTheWay:
                EXPECT_TRUE(jobs[i]->MoveError());
                EXPECT_EQ(ReadFile(folder / name / "inside"), "kept");
                EXPECT_EQ(ReadFile(folder / (name + ".part")), "bytes of " + name);
                break;
        }
    }
}

}  // namespace file_finisher_test
