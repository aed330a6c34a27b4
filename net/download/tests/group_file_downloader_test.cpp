/*
 * Checks how a group of downloads turns the results of its items into one outcome and one weighted
 * progress figure. The first fixture uses scripted downloads, and its items and group write into
 * one log, so the order between an item's own callback and the group's is visible. Items are added
 * first, then the group is started, and then the test ends or reports each download by hand. The
 * second fixture sends the same kind of group through the real download manager to a loopback
 * server, where results arrive only while the engine is run.
 */
#include "net/download/group_file_downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/testing/local_http_server.h"
#include "net/download/download_item.h"
#include "net/download/file_downloader.h"
#include "net/download/qx_download_manager.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Basic::Downloader::ArchCode::DownloaderState;
using Basic::Downloader::ArchCode::DownloadItem;
using Basic::Downloader::ArchCode::FileDownloader;
using Basic::Downloader::ArchCode::GroupFileDownloader;
using Basic::Downloader::ArchCode::QxDownloadManager;
using Strings = std::vector<std::string>;

// A download whose outcome the test decides: start and stop only count, and Finish answers
// the way the download manager does (state first, then the callback lists).
class ScriptedDownload : public FileDownloader {
public:
    using FileDownloader::FileDownloader;
    void StartDownload() override {
        ++starts;
        State(DownloaderState::Ongoing);
        // The group's handlers run while the group is still inside its own StartDownload, which is
        // the case the start loop has to survive.
        if (failOnStart) Finish(false, "cannot open");
    }
    void StopDownload() override { ++stops; }

    void Finish(bool ok, const std::string& message = "boom") {
        // Callbacks may release the last reference to this download; the copy keeps it alive until
        // they have all run.
        auto keep = shared_from_this();
        if (ok) {
            // As with the manager, the state is final before the first callback can look at it.
            State(DownloaderState::Success);
            successCallbacks().Invoke(*this);
        } else {
            State(DownloaderState::Fail);
            ErrorMsg(message);
            failCallbacks().Invoke(*this, message);
        }
    }
    // Sends progress only; the state of the download stays as it is.
    void Report(int progress) { downloadProgress().Invoke(*this, progress); }

    int starts = 0;
    int stops = 0;
    bool failOnStart = false;
};

class GroupFileDownloaderTest : public ::testing::Test {
protected:
    // The two zeros select the default timeouts. The callbacks given here are the download's own,
    // separate from those the group attaches, and both kinds log into the same list.
    std::shared_ptr<ScriptedDownload> Download(const std::string& url) {
        return std::make_shared<ScriptedDownload>(
            url, "/tmp/group-test/" + url, 0, 0, [this, url] { events.push_back("item ok " + url); },
            [this](const std::string& text) { events.push_back("item fail " + text); }, nullptr);
    }
    // Adds the item to the group as well as building it, so it has to be called before the group
    // starts. The size estimate is the item's weight in the group's progress.
    std::shared_ptr<DownloadItem> Item(const std::shared_ptr<ScriptedDownload>& download, std::int64_t kb,
                                       bool required) {
        auto item = std::make_shared<DownloadItem>(download->Url(), download, kb, required);
        group->AddItem(item);
        return item;
    }

    std::vector<std::string> events;
    std::vector<int> progress;
    // Declared last and therefore destroyed first, while the two lists its callbacks write to
    // still exist.
    std::shared_ptr<GroupFileDownloader> group = std::make_shared<GroupFileDownloader>(
        [this] { events.push_back("group ok"); },
        [this](const std::string& text) { events.push_back("group fail " + text); },
        [this](int p) { progress.push_back(p); });
};

TEST_F(GroupFileDownloaderTest, FileDownloaderKeepsDefaultTimeoutsForZeroOrLess) {
    struct Case {
        int session, noResponse, wantSession, wantNoResponse;
    };
    // Zero and negative values both fall back to 300 and 10, while 60 and 3 are taken as given.
    for (auto c : {Case{0, 0, 300, 10}, Case{-5, -1, 300, 10}, Case{60, 3, 60, 3}}) {
        FileDownloader d("http://h/f", "/tmp/f", c.session, c.noResponse, nullptr, nullptr, nullptr);
        EXPECT_EQ(d.SessionTimeout(), c.wantSession) << c.session;
        EXPECT_EQ(d.NoResponseTimeout(), c.wantNoResponse) << c.noResponse;
        EXPECT_EQ(d.Des(), "/tmp/f");
        // The constructor with callbacks adds an entry even for a null one; the default
        // constructor below leaves the lists empty.
        EXPECT_EQ(d.successCallbacks().Size(), 1u);
    }
    FileDownloader plain;
    EXPECT_EQ(plain.SessionTimeout(), 300);
    EXPECT_EQ(plain.NoResponseTimeout(), 10);
    EXPECT_TRUE(plain.successCallbacks().Empty());
    EXPECT_TRUE(plain.failCallbacks().Empty());
}

TEST_F(GroupFileDownloaderTest, AGroupWithoutItemsSucceedsAtOnce) {
    // With no items there is no result to wait for, so the start itself has to report the success.
    group->StartDownload();
    EXPECT_EQ(events, Strings{"group ok"});
    EXPECT_EQ(group->Status(), DownloadItem::STATUS_SUCCESS);
}

TEST_F(GroupFileDownloaderTest, AFailedRequiredItemEndsTheGroupAndSilencesTheRest) {
    auto a = Download("a"), b = Download("b");
    auto itemA = Item(a, 10, true), itemB = Item(b, 10, true);
    group->StartDownload();
    ASSERT_EQ(a->starts, 1);
    ASSERT_EQ(b->starts, 1);

    a->Finish(false, "404");
    // The item's own callback is heard before the group's, and the group passes on the same text.
    EXPECT_EQ(events, (Strings{"item fail url: a -- 404", "group fail url: a -- 404"}));
    EXPECT_EQ(group->Status(), DownloadItem::STATUS_FAILED);
    EXPECT_EQ(itemA->Status(), DownloadItem::STATUS_FAILED);
    EXPECT_EQ(b->stops, 1);
    // Ending the group empties the other download's lists completely, including the callbacks it
    // was built with.
    EXPECT_TRUE(b->successCallbacks().Empty());
    EXPECT_TRUE(b->failCallbacks().Empty());
    EXPECT_TRUE(b->downloadProgress().Empty());

    // Late results of a silenced download reach nobody, so the log keeps its two lines.
    b->Finish(true);
    b->Report(50);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(progress.empty());
}

TEST_F(GroupFileDownloaderTest, AnOptionalFailureDoesNotFailTheGroupInEitherOrder) {
    // Both rounds use the same group, so it also has to take new items and start again after it
    // has succeeded.
    for (bool optionalFirst : {true, false}) {
        SCOPED_TRACE(optionalFirst);
        events.clear();
        auto required = Download("req"), optional = Download("opt");
        Item(required, 10, true);
        auto optionalItem = Item(optional, 10, false);
        group->StartDownload();
        if (optionalFirst) {
            optional->Finish(false);
            // The required item is still open, so the optional failure decides nothing yet.
            EXPECT_EQ(group->Status(), DownloadItem::STATUS_LOADING);
            required->Finish(true);
            EXPECT_EQ(events, (Strings{"item fail url: opt -- boom", "item ok req", "group ok"}));
        } else {
            required->Finish(true);
            optional->Finish(false);
            // The group waits for optional items too: its success comes only after the optional
            // one has ended, although the required one was done before.
            EXPECT_EQ(events, (Strings{"item ok req", "item fail url: opt -- boom", "group ok"}));
        }
        EXPECT_EQ(group->Status(), DownloadItem::STATUS_SUCCESS);
        EXPECT_EQ(optionalItem->Status(), DownloadItem::STATUS_FAILED);
    }
}

TEST_F(GroupFileDownloaderTest, ProgressIsWeighedByTheSizeEstimates) {
    auto small = Download("small"), large = Download("large");
    auto smallItem = Item(small, 1000, true), largeItem = Item(large, 3000, true);
    group->StartDownload();
    // The share is the item's estimate over the sum of all: 1000 / 4000 is 0.25 and 3000 / 4000 is
    // 0.75.
    EXPECT_FLOAT_EQ(smallItem->ProgressPercent(), 0.25f);
    EXPECT_FLOAT_EQ(largeItem->ProgressPercent(), 0.75f);

    small->Report(100);
    large->Report(0);
    large->Report(50);
    // 100 * 0.25 gives 25. A report of 0 from the large item leaves the total at 25 but is still
    // passed on. Then 25 + 50 * 0.75 is 62.5, which arrives as 62.
    EXPECT_EQ(progress, (std::vector<int>{25, 25, 62}));
    EXPECT_EQ(smallItem->Progress(), 100);
}

TEST_F(GroupFileDownloaderTest, ItemsWithoutSizeEstimatesWeighNothing) {
    auto a = Download("a");
    auto item = Item(a, 0, true);
    group->StartDownload();
    a->Report(80);
    // The estimates add up to zero, so the share is set to 0 instead of dividing 0 by 0, and 80
    // percent of the item still counts as 0 for the group.
    EXPECT_EQ(item->ProgressPercent(), 0.0f);
    EXPECT_EQ(progress, std::vector<int>{0});
}

TEST_F(GroupFileDownloaderTest, OneResultMarksEveryItemOfItsUrl) {
    auto first = Download("same"), second = Download("same");
    auto itemA = Item(first, 10, true), itemB = Item(second, 30, true);
    group->StartDownload();
    first->Report(40);
    // The report counts for both items of the URL: 40 * 0.25 + 40 * 0.75 is 40. Counted for the
    // first item alone it would be 10.
    EXPECT_EQ(progress, std::vector<int>{40});

    // One success settles both items, so the group is complete without waiting for the second
    // downloader.
    first->Finish(true);
    EXPECT_EQ(itemA->Status(), DownloadItem::STATUS_SUCCESS);
    EXPECT_EQ(itemB->Status(), DownloadItem::STATUS_SUCCESS);
    EXPECT_EQ(events, (Strings{"item ok same", "group ok"}));
    second->Finish(true);  // the manager answers the second downloader too: it is silenced
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(GroupFileDownloaderTest, ARequiredItemFailingInsideItsStartStartsNoOther) {
    auto a = Download("a"), b = Download("b");
    a->failOnStart = true;
    Item(a, 10, true);
    Item(b, 10, true);
    group->StartDownload();
    EXPECT_EQ(events, (Strings{"item fail url: a -- cannot open", "group fail url: a -- cannot open"}));
    // The group has already failed when a's start returns, so it must not go on to the next item.
    EXPECT_EQ(b->starts, 0);
}

TEST_F(GroupFileDownloaderTest, AStoppedGroupIgnoresLateResultsAndCanStartAgain) {
    auto a = Download("a"), b = Download("b");
    auto itemA = Item(a, 10, true), itemB = Item(b, 10, true);
    group->StartDownload();
    group->StopDownload();
    // A stop puts the group and its items back to idle without reporting any outcome.
    EXPECT_EQ(group->Status(), DownloadItem::STATUS_IDLE);
    EXPECT_EQ(itemA->Status(), DownloadItem::STATUS_IDLE);
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(b->stops, 1);

    // Unlike a failed group, a stopped one leaves the download's own callbacks attached, so the
    // item's line appears but no group line follows.
    a->Finish(false, "Request aborted");  // what a stopped request ends with
    EXPECT_EQ(events, Strings{"item fail url: a -- Request aborted"});

    events.clear();
    group->StartDownload();
    // A restart must not attach the group's handler a second time, or each result would count
    // twice.
    EXPECT_EQ(a->successCallbacks().Size(), 2u);  // its own handler and the group's, once
    a->Finish(true);
    b->Finish(true);
    EXPECT_EQ(events, (Strings{"item ok a", "item ok b", "group ok"}));
}

TEST_F(GroupFileDownloaderTest, DestroyingTheGroupEndsItSilently) {
    auto a = Download("a");
    Item(a, 10, true);
    group->StartDownload();
    // This goes further than StopDownload: it also empties the group's own callbacks and those of
    // its downloads, so not even the item's failure is logged below.
    group->DestroyDownloadManager();
    EXPECT_EQ(group->Status(), DownloadItem::STATUS_IDLE);
    EXPECT_TRUE(group->successCallbacks().Empty());
    EXPECT_TRUE(a->failCallbacks().Empty());
    EXPECT_EQ(a->stops, 1);
    a->Finish(false);
    EXPECT_TRUE(events.empty());
}

TEST_F(GroupFileDownloaderTest, DownloadsThatOutliveTheirGroupCallOnlyTheirOwnCallbacks) {
    auto a = Download("a");
    Item(a, 10, true);
    group->StartDownload();
    // No stop or destroy comes first. The download lives on and its own callbacks stay, but the
    // group's handlers must no longer act on the group.
    group.reset();
    a->Report(30);
    a->Finish(true);
    EXPECT_EQ(events, Strings{"item ok a"});
    EXPECT_TRUE(progress.empty());
}

TEST_F(GroupFileDownloaderTest, RejectsItemsItCouldNeverFinish) {
    EXPECT_THROW(group->AddItem(nullptr), std::invalid_argument);
    // An item without a downloader could never report a result, so the group would wait for it
    // forever.
    EXPECT_THROW(group->AddItem(std::make_shared<DownloadItem>("none", nullptr, 1, true)),
                 std::invalid_argument);
    EXPECT_THROW(DownloadItem("neg", Download("n"), -1, true), std::invalid_argument);
    Item(Download("a"), 1, true);
    group->StartDownload();
    // The group is already running, so it takes no further items.
    EXPECT_THROW(Item(Download("late"), 1, true), std::logic_error);

    std::vector<std::shared_ptr<DownloadItem>> list;
    DownloadItem::AddNotNullItem(list, nullptr);
    // Only null items are skipped; an item without a downloader is kept, and its URL is then
    // empty.
    DownloadItem::AddNotNullItem(list, std::make_shared<DownloadItem>("x", nullptr, 1, false));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Url(), std::nullopt);
}

// Through the real download manager and a loopback server.
class GroupDownloadThroughManagerTest : public ::testing::Test {
protected:
    // This body runs before any member is destroyed, so the singletons, the download manager among
    // them, are reset while the engine and the server still exist.
    ~GroupDownloadThroughManagerTest() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // The leading slash is cut off the path before it is joined to the folder: joined to an
    // absolute path, the folder would be dropped. A timeout of 0 keeps the default.
    std::shared_ptr<FileDownloader> Download(const std::string& path, int noResponseTimeout = 0) {
        return std::make_shared<FileDownloader>(
            server.Url(path), (folder / path.substr(1)).string(), 0, noResponseTimeout, nullptr,
            [this, path](const std::string&) { itemFailures.push_back(path); }, nullptr);
    }
    // Frames on the manual clock pass far faster than the loopback replies arrive; each
    // frame here lets a little real time go by, so the no-progress limit cannot fire first.
    bool RunUntil(const std::function<bool()>& done) {
        return engine.RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            10000);
    }

    // Declared before the engine, so it is built earlier and destroyed later.
    corvane::testing::LogCapture console;
    engine::Engine engine;
    corvane::testing::LocalHttpServer server;
    corvane::testing::TempDir temp{"group-download"};
    // Refers to the path of `temp`, so it has to stay declared after it.
    const fs::path& folder = temp.Path();
    std::vector<std::string> groupEvents;
    std::vector<std::string> itemFailures;
    std::shared_ptr<GroupFileDownloader> group = std::make_shared<GroupFileDownloader>(
        [this] { groupEvents.push_back("ok"); },
        [this](const std::string& text) { groupEvents.push_back(text); }, nullptr);
};

TEST_F(GroupDownloadThroughManagerTest, ARequiredFailureStopsTheOtherRequestSilently) {
    corvane::testing::CannedReply missing;
    missing.status = 404;
    missing.body = "not here";
    missing.honourRange = false;
    server.Serve("/missing", missing);
    corvane::testing::CannedReply stalled;
    // Of these 65536 bytes the server sends 1024 and then stalls, so this request cannot complete
    // by itself.
    stalled.body = std::string(64 * 1024, 'x');
    stalled.chunkBytes = 1024;
    stalled.stallAfterBytes = 1024;
    server.Serve("/stalled", stalled);

    // The long no-response limit keeps the stalled request from timing out, so only the group can
    // end it. The pointer is kept to watch its state after the group has failed.
    auto slow = Download("/stalled", 3600);
    group->AddItem(std::make_shared<DownloadItem>("missing", Download("/missing"), 10, true));
    group->AddItem(std::make_shared<DownloadItem>("stalled", slow, 10, true));
    group->StartDownload();
    ASSERT_TRUE(RunUntil([&] { return !groupEvents.empty(); }));

    ASSERT_EQ(groupEvents.size(), 1u);
    // Searching backwards from position 0 matches only at the start, so this checks the prefix and
    // leaves the wording of the error open.
    EXPECT_EQ(groupEvents[0].rfind("url: " + server.Url("/missing") + " -- ", 0), 0u) << groupEvents[0];
    EXPECT_EQ(group->Status(), DownloadItem::STATUS_FAILED);
    // The manager has already let go of the stopped request here, although its final state may
    // arrive only in a later frame.
    EXPECT_FALSE(QxDownloadManager::Instance()->IsOngoing(*slow));
    // The stopped request ends as a failure that nobody hears of.
    ASSERT_TRUE(RunUntil([&] { return slow->State() == DownloaderState::Fail; }));
    EXPECT_EQ(groupEvents.size(), 1u);
    // The stalled download failed too, but its own failure callback was removed when the group
    // ended.
    EXPECT_EQ(itemFailures, Strings{"/missing"});
    // The part that did arrive must not show up under the final name.
    EXPECT_FALSE(fs::exists(folder / "stalled"));
}

TEST_F(GroupDownloadThroughManagerTest, AFailedOptionalItemLeavesTheRequiredFileInPlace) {
    corvane::testing::CannedReply scene;
    scene.body = "scene bytes";
    server.Serve("/scene.bytes", scene);

    group->AddItem(std::make_shared<DownloadItem>("scene", Download("/scene.bytes"), 10, true));
    // No reply is set up for this path, and the test relies on that to make the optional item
    // fail.
    group->AddItem(std::make_shared<DownloadItem>("extra", Download("/absent.png"), 10, false));
    group->StartDownload();
    ASSERT_TRUE(RunUntil([&] { return !groupEvents.empty(); }));

    // The group reports once, as a success, even though one of its items failed.
    EXPECT_EQ(groupEvents, Strings{"ok"});
    EXPECT_EQ(itemFailures, Strings{"/absent.png"});
    EXPECT_EQ(corvane::testing::ReadFile(folder / "scene.bytes"), "scene bytes");
    EXPECT_FALSE(fs::exists(folder / "absent.png"));
}

}  // namespace
