// The platform services' test doubles record what the game asked of them, and answer on the
// main thread in a later frame like the devices do.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/platform/haptics.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/review.h"
#include "engine/platform/url_opener.h"
#include "engine/tests/test_support.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace {

using namespace engine;
using namespace std::chrono;

// Runs each test on the engine that the base fixture provides, so a test can step frames and see
// when an answer arrives. The services and the content path are set through static calls and would
// outlast a single test, which is why teardown puts them back.
class ServicesTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // Passing null drops the test's double, so a later test can't reach a service that an
        // earlier one scripted.
        Haptics::SetService(nullptr);
        LocalNotifications::SetService(nullptr);
        Review::SetService(nullptr);
        UrlOpener::SetService(nullptr);
        AppPaths::SetContentPath({});
    }
};

TEST_F(ServicesTest, HapticsRecordPresetsAndEmphasesWithTheirFrame) {
    auto haptics = std::make_shared<ScriptedHapticsService>();
    Haptics::SetService(haptics);
    // No frame has run yet, so this event carries frame 0. After three frames the next events
    // carry frame 3.
    Haptics::PlayPreset(4);
    engine.RunFrames(3);
    Haptics::PlayEmphasis(0.45f, 0.95f);
    Haptics::PlayPreset(-1);

    const auto& played = haptics->Played();
    // An assertion that stops the test here keeps the indexed reads below from running past the
    // end of a shorter list.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].kind, HapticEvent::Kind::Preset);
    EXPECT_EQ(played[0].preset, 4);
    EXPECT_EQ(played[0].frame, 0);
    EXPECT_EQ(played[1].kind, HapticEvent::Kind::Emphasis);
    EXPECT_FLOAT_EQ(played[1].amplitude, 0.45f);
    EXPECT_FLOAT_EQ(played[1].frequency, 0.95f);
    EXPECT_EQ(played[1].frame, 3);
    EXPECT_EQ(played[2].preset, -1);
}

// Builds a notification due on the given day of December 2026 at the given hour, in local time
// with no zone attached. The data text begins with the id, so id 10001 gives "10001|Life|10:00";
// its last part stays the same whatever hour is passed.
LocalNotification At(int id, int day, int hour) {
    LocalNotification n;
    n.id = id;
    n.title = "Lives are full";
    n.data = std::to_string(id) + "|Life|10:00";
    n.deliveryTime = local_days{year{2026} / 12 / day} + hours{hour};
    return n;
}

TEST_F(ServicesTest, NotificationsAreScheduledReplacedCancelledAndListedOnceInitialized) {
    auto service = std::make_shared<ScriptedLocalNotificationService>();
    LocalNotifications::SetService(service);
    auto& center = LocalNotifications::Service();
    // This rejected call leaves no trace: the count of recorded requests at the end of the test is
    // four and doesn't include it.
    EXPECT_THROW(center.Schedule(At(1, 28, 10), false), std::logic_error) << "before initialisation";

    bool ready = false;
    center.Initialize({{"game_channel0", "Default Game Channel", "Generic notifications"}},
                      [&] { ready = true; });
    EXPECT_FALSE(ready) << "never inside the call";
    // The ready callback is delivered by a frame, so one tick is enough to see it.
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(ready);
    ASSERT_EQ(service->Channels().size(), 1u);
    EXPECT_EQ(service->Channels()[0].id, "game_channel0");

    center.Schedule(At(3, 30, 10), false);
    center.Schedule(At(1, 29, 10), true);
    auto replaced = At(3, 28, 12);
    replaced.title = "replaced";
    // Schedule hands back the entry it made, which lets the caller read the id without going
    // through the pending list.
    EXPECT_TRUE(center.Schedule(At(2, 31, 9), false).notification.id == 2);
    center.Schedule(replaced, false);  // same id: replaces the one for the 30th

    auto pending = center.Pending();
    // Four requests leave three entries, because the second one for id 3 took the place of the
    // first. What remains is id 3 on the 28th, id 1 on the 29th and id 2 on the 31st.
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].notification.id, 3);
    EXPECT_EQ(pending[0].notification.title, "replaced");
    EXPECT_EQ(pending[1].notification.id, 1);
    EXPECT_TRUE(pending[1].reschedule);
    EXPECT_EQ(pending[2].notification.id, 2);

    center.Cancel(1);
    center.Cancel(99);  // unknown: ignored
    EXPECT_EQ(center.Pending().size(), 2u);
    center.CancelAll();
    EXPECT_TRUE(center.Pending().empty());

    // The double keeps its history apart from the pending list: ids 3, 1, 2 and 3 again make four
    // requests even after everything is cancelled. The unknown id 99 is recorded as well, while
    // CancelAll raises its own counter and adds no ids.
    EXPECT_EQ(service->Scheduled().size(), 4u) << "every request is recorded";
    EXPECT_EQ(service->Cancelled(), (std::vector<int>{1, 99}));
    EXPECT_EQ(service->CancelAllCount(), 1);
}

TEST_F(ServicesTest, ScriptedNotificationsHoldInitializationAndReportPermissionAndTheOpeningNotification) {
    auto service = std::make_shared<ScriptedLocalNotificationService>();
    // With the hold on, running frames doesn't complete the initialisation. That lets a test look
    // at the state in between for as long as it needs.
    service->SetHoldInitialize(true);
    service->SetPermissionCode(2);
    service->SetMode(ILocalNotificationService::kRescheduleAfterClearing);
    service->SetLastNotification(At(10001, 28, 0));
    int ready = 0;
    service->Initialize({}, [&] { ++ready; });
    engine.RunFrames(3);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(service->Initialized());
    // Releasing the hold lets the callback through, and it is looked for after the next tick. A
    // second release throws because nothing is held any more.
    service->FinishInitialize();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(ready, 1);
    EXPECT_THROW(service->FinishInitialize(), std::logic_error);

    EXPECT_EQ(service->PermissionCode(), 2);
    // The mode is a set of bits, so the flag is masked out before it is compared; its value is 4.
    EXPECT_EQ(service->Mode() & ILocalNotificationService::kRescheduleAfterClearing, 4);
    ASSERT_TRUE(service->LastNotification());
    EXPECT_EQ(service->LastNotification()->data, "10001|Life|10:00");
}

TEST_F(ServicesTest, ReviewRequestsAnswerLaterAndLaunchesAreRecorded) {
    auto review = std::make_shared<ScriptedReviewService>();
    Review::SetService(review);
    // The queued error is used up by the first request. The second one succeeds and gets the token
    // "review-2", so the failed request still counted as number 1.
    review->QueueRequestError("quota");

    std::vector<std::string> answers;
    auto ask = [&] {
        Review::Service().RequestReviewFlow([&](std::optional<ReviewInfo> info, std::string error) {
            answers.push_back(info ? info->token : "error: " + error);
            // The launch is started from inside the answer to the request, so its own callback
            // comes after that answer has been noted.
            if (info) Review::Service().LaunchReviewFlow(*info, [&] { answers.push_back("done"); });
        });
    };
    ask();
    ask();
    EXPECT_TRUE(answers.empty());
    // Two frames leave room for the chain of request, answer, launch and "done" to finish.
    engine.RunFrames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"error: quota", "review-2", "done"}));
    EXPECT_EQ(review->RequestCount(), 2);
    EXPECT_EQ(review->Launched(), (std::vector<std::string>{"review-2"}));

    // Without a store the request fails.
    Review::SetService(nullptr);
    std::string error;
    // The check inside the callback counts only if the callback runs. The error text read after
    // the tick proves that it did.
    Review::Service().RequestReviewFlow([&](std::optional<ReviewInfo> info, std::string e) {
        EXPECT_FALSE(info);
        error = e;
    });
    engine.Tick(1.0 / 60);
    EXPECT_FALSE(error.empty());
}

TEST_F(ServicesTest, OpenUrlIsRecordedAndTheDesktopOpenerOnlyTakesWebAndMailAddresses) {
    auto opener = std::make_shared<ScriptedUrlOpener>();
    UrlOpener::SetService(opener);
    EXPECT_TRUE(UrlOpener::Open("https://example.com/store?id=1"));
    // From here the double reports failure, yet it still records the address it was given.
    opener->SetResult(false);
    EXPECT_FALSE(UrlOpener::Open("market://details?id=x"));
    EXPECT_EQ(opener->Opened(),
              (std::vector<std::string>{"https://example.com/store?id=1", "market://details?id=x"}));

    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case c :
         {Case{"https://example.com/a?b=c", true}, Case{"HTTP://example.com", true},
          Case{"mailto:help@example.com", true}, Case{"https://", false}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"--help", false}, Case{"https://example.com/a b", false},
          Case{"https://example.com/\n--x", false}, Case{"", false}})
        EXPECT_EQ(DesktopUrlOpener::IsAllowed(c.url), c.allowed) << c.url;
    // Open applies the same rule as IsAllowed and reports a refused address as false.
    EXPECT_FALSE(DesktopUrlOpener().Open("file:///etc/passwd"));
}

// The consent dialog's links are pages of the content folder; no other local file may be opened.
TEST_F(ServicesTest, TheDesktopOpenerTakesOnlyThePagesOfTheContentFolder) {
    namespace fs = std::filesystem;
    corvane::testing::TempDir temp{"url-opener-test"};
    // The temporary folder may itself be reached through a link, so the real path is used to build
    // the addresses below.
    const fs::path content = fs::canonical(temp.Path()) / "content";
    const fs::path outside = fs::canonical(temp.Path()) / "outside";
    corvane::testing::WriteFile(content / "Legal" / "privacy_policy.html", "<p>policy</p>");
    corvane::testing::WriteFile(content / "Legal" / "notes.txt", "notes");
    corvane::testing::WriteFile(content / "Legal" / "run.sh", "#!/bin/sh");
    corvane::testing::WriteFile(outside / "page.html", "<p>elsewhere</p>");
    // The name "contentx" begins with "content", so comparing the paths as plain text would
    // wrongly count this neighbour as inside.
    corvane::testing::WriteFile(fs::canonical(temp.Path()) / "contentx" / "page.html", "<p>a neighbour</p>");
    // The link sits inside the content folder but its target doesn't, so the place it leads to has
    // to decide.
    fs::create_symlink(outside / "page.html", content / "Legal" / "linked.html");
    // A folder with a page's name shows that the ending alone is not enough.
    fs::create_directories(content / "Legal" / "folder.html");
    AppPaths::SetContentPath(content);

    const std::string page = "file://" + (content / "Legal" / "privacy_policy.html").string();
    struct Case {
        std::string url;
        bool allowed;
    };
    // A path with ".." is accepted when it comes back to a page inside the folder and refused when
    // it leaves. The escaped "%5F" stands for an underscore but is not decoded, and a query or
    // fragment after the page name is refused too.
    for (const Case& c : std::vector<Case>{
             {page, true},
             {"FILE://" + (content / "Legal" / "privacy_policy.html").string(), true},
             {"file://" + (content / "Legal" / ".." / "Legal" / "privacy_policy.html").string(), true},
             {"file://" + (content / ".." / "outside" / "page.html").string(), false},
             {"file://" + (content / "Legal" / "linked.html").string(), false},
             {"file://" + (fs::canonical(temp.Path()) / "contentx" / "page.html").string(), false},
             {"file://" + (content / "Legal" / "notes.txt").string(), false},
             {"file://" + (content / "Legal" / "run.sh").string(), false},
             {"file://" + (content / "Legal" / "folder.html").string(), false},
             {"file://" + (content / "Legal" / "missing.html").string(), false},
             {page + "?x=1", false},
             {page + "#top", false},
             {"file://" + (content / "Legal" / "privacy%5Fpolicy.html").string(), false},
             {"file://" + content.string(), false},
             {"file://Legal/privacy_policy.html", false},
             {"file:" + (content / "Legal" / "privacy_policy.html").string(), false},
             {page + " --x", false},
             {"file://" + (outside / "page.html").string(), false},
         })
        EXPECT_EQ(DesktopUrlOpener::IsAllowed(c.url), c.allowed) << c.url;

    // Without a content folder no local page is allowed.
    AppPaths::SetContentPath(temp / "none");
    // The page still exists on disk and was allowed a moment ago, so the answer follows the
    // content path in force at the time of the call.
    EXPECT_FALSE(DesktopUrlOpener::IsAllowed(page));
}

}  // namespace
