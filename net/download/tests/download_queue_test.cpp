/*
 * Drives the download queue with downloads that the test ends by hand. The fixture gives each test
 * a fresh queue and writes what its three listener lists report into one log, while the fake items
 * write their URL into another on each start. Tests queue items, call Resume, end items with
 * Finish and compare both logs, so the order of starts and reports counts as much as their
 * content. Where real downloader types are queued, the queue stays paused, so nothing is fetched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/download/qx_download_queue.h"
#include "net/download/qx_file_downloader.h"
#include "net/download/qx_texture_downloader.h"

namespace {

using Basic::Downloader::ArchCode::DownloaderState;
using Basic::Downloader::ArchCode::QxDownloaderInterface;
using Basic::Downloader::ArchCode::QxFileDownloader;
using Qx::Lib::Download::QxDownloadQueue;
using Qx::Lib::Download::QxDownloadQueueState;
namespace ArchCode = Basic::Downloader::ArchCode;
namespace Download = Qx::Lib::Download;

// Stands in for a real download: Start only records itself; the test ends it the way the
// download manager does (state first, then the callback lists).
class FakeDownloader : public QxDownloaderInterface {
public:
    // The log is borrowed, not owned, so it has to outlive the fake. All fakes share one
    // destination, which means only the URL tells them apart.
    FakeDownloader(std::string url, std::vector<std::string>* startLog) : startLog_(startLog) {
        SetUrl(std::move(url), "/tmp/des");
    }
    void Start() override {
        State(DownloaderState::Ongoing);
        ++starts;
        startLog_->push_back(Url());
        // The failure callbacks run before Start returns, so the queue is re-entered in the middle
        // of starting this item.
        if (failOnStart) Finish(false, "cannot open");
    }
    void Stop() override { ++stops; }

    void Finish(bool ok, const std::string& message = "boom") {
        // A callback may drop the last outside reference to this item. The local copy keeps it
        // alive until Finish returns, and it requires that the item is owned by a shared_ptr.
        auto keep = shared_from_this();
        if (ok) {
            // The state is set before the callbacks run, so a listener that asks for it already
            // sees the final outcome.
            State(DownloaderState::Success);
            successCallbacks().Invoke(*this);
        } else {
            State(DownloaderState::Fail);
            ErrorMsg(message);
            failCallbacks().Invoke(*this, message);
        }
    }

    int starts = 0;
    int stops = 0;
    bool failOnStart = false;

private:
    std::vector<std::string>* startLog_;
};

class DownloadQueueTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the queue already exists when the listeners are
    // attached.
    DownloadQueueTest() { Listen(*queue); }

    void Listen(QxDownloadQueue& q) {
        q.oneItemSuccess().Add(Download::OneItemSuccess(
            [this](QxDownloadQueue&, QxDownloaderInterface& d) { events.push_back("ok " + d.Url()); }));
        q.oneItemFail().Add(
            Download::OneItemFail([this](QxDownloadQueue&, QxDownloaderInterface& d, const std::string& m) {
                events.push_back("fail " + d.Url() + " " + m);
            }));
        q.queueFinished().Add(Download::QueueFinished([this] { events.push_back("finished"); }));
    }

    std::shared_ptr<FakeDownloader> Item(const std::string& url) {
        // Every item gets the same log, which makes the start order across items visible.
        return std::make_shared<FakeDownloader>(url, &started);
    }

    std::vector<std::string> Urls(const std::vector<QxDownloadQueue::Item>& items) {
        std::vector<std::string> urls;
        for (auto& item : items) urls.push_back(item->Url());
        return urls;
    }

    // Held by pointer so that a test can destroy the queue while its downloads are still alive.
    std::unique_ptr<QxDownloadQueue> queue = std::make_unique<QxDownloadQueue>();
    std::vector<std::string> started;
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

TEST_F(DownloadQueueTest, NewQueueIsPausedAndAddBuildsPlainFileDownloadsNewestFirst) {
    EXPECT_EQ(queue->State(), QxDownloadQueueState::Paused);
    EXPECT_EQ(queue->MaxConcurrentCount(), 2);
    queue->Add("http://h/a", "/tmp/a");
    queue->Add("http://h/b", "/tmp/b");
    queue->Add("http://h/c", "/tmp/c");

    EXPECT_EQ(Urls(queue->GetWorkingQueue()), (Strings{"http://h/c", "http://h/b", "http://h/a"}));
    EXPECT_EQ(queue->StartedCount(), 0u);
    EXPECT_TRUE(events.empty());
    // The front is the item added last. The cast checks the concrete type that Add built from the
    // two strings.
    auto head = std::dynamic_pointer_cast<QxFileDownloader>(queue->GetWorkingQueue().front());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Des(), "/tmp/c");
    EXPECT_EQ(head->SessionTimeout(), 300);
    EXPECT_EQ(head->NoResponseTimeout(), 10);
    EXPECT_EQ(head->State(), DownloaderState::Pending);
    EXPECT_TRUE(queue->GetFinishQueue().empty());
}

TEST_F(DownloadQueueTest, RunsTheNewestUpToTheLimitAndStartsTheNextWhenOneEnds) {
    auto a = Item("a"), b = Item("b"), c = Item("c");
    queue->AddToFirst(a);
    queue->AddToFirst(b);
    queue->AddToFirst(c);
    EXPECT_TRUE(started.empty());

    queue->Resume();
    EXPECT_EQ(started, (Strings{"c", "b"}));
    // With a limit of 2, c and b are taken from the head and only a is left: the working queue
    // holds waiting items, not running ones.
    EXPECT_EQ(Urls(queue->GetWorkingQueue()), Strings{"a"});

    // The end of b frees a slot, and a is started before this call returns.
    b->Finish(true);
    EXPECT_EQ(started, (Strings{"c", "b", "a"}));
    c->Finish(false, "404");
    a->Finish(true);
    // The working queue has been empty since a started, yet "finished" comes only after the last
    // running item has ended.
    EXPECT_EQ(events, (Strings{"ok b", "fail c 404", "ok a", "finished"}));
    EXPECT_TRUE(queue->GetFinishQueue().empty());
}

TEST_F(DownloadQueueTest, LimitOfOneRunsOneAtATimeAndFinishesOnceAfterTheLast) {
    queue->SetMaxConcurrent(1);
    auto a = Item("a"), b = Item("b");
    queue->AddToFirst(a);
    queue->AddToFirst(b);
    queue->Resume();
    EXPECT_EQ(started, Strings{"b"});

    b->Finish(false);
    EXPECT_EQ(started, (Strings{"b", "a"}));
    // No "finished" here, because a took the free slot and is still running.
    EXPECT_EQ(events, Strings{"fail b boom"});
    a->Finish(true);
    EXPECT_EQ(events, (Strings{"fail b boom", "ok a", "finished"}));
}

TEST_F(DownloadQueueTest, ResumeOfAnEmptyQueueFinishesAtOnce) {
    queue->Resume();
    EXPECT_EQ(events, Strings{"finished"});
}

TEST_F(DownloadQueueTest, ItemsThatEndInsideStartAreEachReportedOnce) {
    auto a = Item("a"), b = Item("b"), c = Item("c");
    for (auto& item : {a, b, c}) {
        // The loop variable is a copy of the pointer, but it refers to the same item that a, b or
        // c names.
        item->failOnStart = true;
        queue->AddToLast(item);
    }
    queue->Resume();
    // The limit is 2, yet all three start in one Resume: each failure gives its slot back before
    // Start has returned.
    EXPECT_EQ(started, (Strings{"a", "b", "c"}));
    EXPECT_EQ(events,
              (Strings{"fail a cannot open", "fail b cannot open", "fail c cannot open", "finished"}));
    // An item that ended inside its own Start must not be counted as running afterwards, or its
    // slot would stay taken for good.
    EXPECT_EQ(queue->StartedCount(), 0u);
}

TEST_F(DownloadQueueTest, AWaitingUrlIsNeverQueuedTwice) {
    auto first = Item("a"), other = Item("b"), again = Item("a"), last = Item("a");
    EXPECT_TRUE(queue->AddToFirst(first));
    EXPECT_TRUE(queue->AddToFirst(other));
    // The result is true although `again` itself is not stored: the waiting item with its URL
    // moves to the head instead.
    EXPECT_TRUE(queue->AddToFirst(again));

    auto working = queue->GetWorkingQueue();
    ASSERT_EQ(working.size(), 2u);
    EXPECT_EQ(working[0], first);  // moved to the head in place of the new item
    EXPECT_EQ(working[1], other);
    EXPECT_TRUE(again->successCallbacks().Empty());  // the dropped item was not touched

    // At the tail a known URL is refused, and the waiting item keeps its place.
    EXPECT_FALSE(queue->AddToLast(last));
    EXPECT_EQ(queue->GetWorkingQueue(), working);
    EXPECT_TRUE(queue->AddToLast(Item("c")));
    EXPECT_EQ(Urls(queue->GetWorkingQueue()), (Strings{"a", "b", "c"}));
}

TEST_F(DownloadQueueTest, AFailureWhilePausedIsRequeuedSilentlyAndRunsAfterResume) {
    auto a = Item("a"), b = Item("b");
    queue->Resume();
    // Resuming the empty queue has already logged "finished"; clearing it lets the later
    // comparisons start from nothing.
    events.clear();
    // The queue is running and has a free slot, so adding the item starts it at once.
    queue->AddToFirst(a);
    ASSERT_EQ(started, Strings{"a"});

    queue->Pause();
    queue->AddToFirst(b);
    EXPECT_EQ(a->stops, 0);  // running downloads run on
    // While paused, a failure is not reported. The item goes back to Pending and waits behind b,
    // at the tail.
    a->Finish(false);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(a->State(), DownloaderState::Pending);
    EXPECT_EQ(Urls(queue->GetWorkingQueue()), (Strings{"b", "a"}));

    queue->Resume();
    // Both fit into the limit of 2 and start in queue order, b before a; the first "a" is the
    // start before the pause.
    EXPECT_EQ(started, (Strings{"a", "b", "a"}));
    a->Finish(true);
    b->Finish(true);
    EXPECT_EQ(events, (Strings{"ok a", "ok b", "finished"}));
}

TEST_F(DownloadQueueTest, PauseAndPauseSpecificItemStopOnlyWaitingItems) {
    auto a = Item("a"), b = Item("b"), c = Item("c");
    queue->AddToLast(a);
    queue->AddToLast(b);
    // The URL matches but the destination does not, and both are needed to pick an item.
    queue->PauseSpecificItem("b", "/tmp/other");
    EXPECT_EQ(b->stops, 0);
    queue->PauseSpecificItem("b", "/tmp/des");
    EXPECT_EQ(b->stops, 1);
    EXPECT_EQ(queue->State(), QxDownloadQueueState::Paused);

    queue->SetMaxConcurrent(1);
    queue->Resume();  // a starts
    queue->AddToLast(c);
    queue->Pause();
    EXPECT_EQ(a->stops, 0);
    // One stop came from PauseSpecificItem and one from Pause. The running a got none.
    EXPECT_EQ(b->stops, 2);
    EXPECT_EQ(c->stops, 1);
}

TEST_F(DownloadQueueTest, RemoveSilencesAWaitingItemButNotARunningOne) {
    queue->SetMaxConcurrent(1);
    auto a = Item("a"), b = Item("b");
    queue->AddToFirst(a);
    queue->AddToFirst(b);
    queue->Resume();
    ASSERT_EQ(started, Strings{"b"});

    queue->Remove("a");
    // b is already running, so removing it changes nothing: its success is still reported below.
    queue->Remove("b");
    EXPECT_TRUE(queue->GetWorkingQueue().empty());
    // Removing a waiting item also takes the queue's handlers out of it.
    EXPECT_TRUE(a->successCallbacks().Empty());
    EXPECT_TRUE(a->failCallbacks().Empty());
    a->Finish(true);  // started elsewhere: the queue hears nothing

    b->Finish(true);
    EXPECT_EQ(events, (Strings{"ok b", "finished"}));
    EXPECT_EQ(started, Strings{"b"});
}

TEST_F(DownloadQueueTest, OwnCallbacksAreKeptAndRetryQueuesAtTheTail) {
    auto own = Item("own"), plain = Item("plain");
    int ownSuccesses = 0;
    own->successCallbacks().Add(ArchCode::Success([&](QxDownloaderInterface&) { ++ownSuccesses; }));
    queue->AddToLast(own);
    queue->AddToLast(plain);
    // Still one entry: the queue adds no success handler to an item that brings its own.
    EXPECT_EQ(own->successCallbacks().Size(), 1u);
    queue->Resume();

    own->Finish(true);
    EXPECT_EQ(ownSuccesses, 1);
    plain->Finish(false);
    // The success of `own` went to its own callback only; the queue learnt of its end from its state.
    EXPECT_EQ(events, (Strings{"fail plain boom", "finished"}));

    events.clear();
    // The queue is still resumed with no item running, so the retried item starts inside this
    // call.
    queue->RetryFailedItem(plain);
    EXPECT_EQ(started, (Strings{"own", "plain", "plain"}));
    plain->Finish(true);
    EXPECT_EQ(events, (Strings{"ok plain", "finished"}));
    // Queueing the item a second time must not add a second handler, or one success would be
    // reported twice.
    EXPECT_EQ(plain->successCallbacks().Size(), 1u);
}

TEST_F(DownloadQueueTest, TheDecodedImageIsReportedThenDropped) {
    auto texture = std::make_shared<ArchCode::QxTextureDownloader>();
    texture->SetUrl("http://h/p.png", "");
    queue->AddToLast(texture);
    bool imageSeen = false;
    // This listener captures locals by reference, so it may only be called while the test body
    // runs.
    queue->oneItemSuccess().Add(Download::OneItemSuccess(
        [&](QxDownloadQueue&, QxDownloaderInterface&) { imageSeen = texture->ImageTexture() != nullptr; }));
    // The test plays the manager's part: image first, then the state, then the callbacks, so that
    // listeners find the image in place.
    texture->ImageTexture(std::make_shared<engine::Texture2D>());
    texture->State(DownloaderState::Success);
    texture->successCallbacks().Invoke(*texture);
    EXPECT_TRUE(imageSeen);
    // The queue lets go of the image only after its listeners have run.
    EXPECT_EQ(texture->ImageTexture(), nullptr);
}

TEST_F(DownloadQueueTest, ADownloadEndingAfterItsQueueIsGoneCallsNothing) {
    auto a = Item("a");
    queue->AddToFirst(a);
    queue->Resume();
    ASSERT_EQ(a->starts, 1);
    // The running download outlives the queue, so the queue has to take its handlers out of it on
    // destruction; otherwise they would call into a dead object.
    queue.reset();
    EXPECT_TRUE(a->successCallbacks().Empty());
    EXPECT_TRUE(a->failCallbacks().Empty());
    a->Finish(false);
    EXPECT_TRUE(events.empty());
}

TEST_F(DownloadQueueTest, RejectsMissingItemsAndLimitsBelowOne) {
    EXPECT_THROW(queue->AddToFirst(nullptr), std::invalid_argument);
    EXPECT_THROW(queue->AddToLast(nullptr), std::invalid_argument);
    EXPECT_THROW(queue->RetryFailedItem(nullptr), std::invalid_argument);
    EXPECT_THROW(queue->SetMaxConcurrent(0), std::invalid_argument);
    // The rejected limit leaves the old one in force.
    EXPECT_EQ(queue->MaxConcurrentCount(), 2);
    // An unknown URL gives a null result, not an exception.
    EXPECT_EQ(queue->checkStateForItem("a"), nullptr);
    EXPECT_TRUE(queue->checkState().empty());
}

}  // namespace
