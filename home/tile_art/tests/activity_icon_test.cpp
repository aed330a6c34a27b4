// The entrance icon of an event: what its IconData shows, the bar, the countdown, the animators
// and the tap that reports the icon's data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/ui/image.h"
#include "home/tile_art/art_activity_icon.h"
#include "home/tile_art/tests/tile_art_fixture.h"

namespace ArtTile::ArtActivityIcon {
namespace {

using engine::GameObject;

// Each test writes an IconData into the icon's data and reads back what the bound targets show.
// MakeIcon builds the icon and fills the fixture's pointers, so it has to run before Write, Shown
// or FillWidth. Write then sets the data under the icon's key, from where the bindings pass single
// fields on to labels, marks, bar, countdown and animators. The clock, the tick and the frames
// move only when a test moves them, which lets the tests compare exact texts and states.
class IconTest : public tileart_testing::TileArtTest {
protected:
    // An icon with one target for every binding, awake.
    ArtActivityIconUIPrefab* MakeIcon() {
        root = Node("icon", nullptr);
        // The root stays inactive while the lists and references are filled in, so the components
        // wake at the SetActive(true) below with every target in place. Waking them earlier would
        // start them with empty bindings.
        root->SetActive(false);
        root->AddComponent<Logic::Ui::UiLogic>();
        auto* icon = root->AddComponent<ArtActivityIconUIPrefab>();
        status = Label("status", root);
        reward = Label("reward", root);
        rank = Label("rank", root);
        icon->statusSetText = {status};
        icon->rewardSetText = {reward};
        icon->rankSetText = {rank};
        // Creates a child, makes it the only entry of the given list and files it under its name
        // for Shown. The names must differ from each other, since a repeated one would replace the
        // earlier mark in the map; the label called "reward" is not in that map and does not
        // clash.
        auto mark = [&](const char* name, std::vector<engine::Ref<GameObject>>& list) {
            marks[name] = Node(name, root);
            list = {marks[name]};
        };
        mark("left", icon->angleMaskDirectionLeftSetActive);
        mark("right", icon->angleMaskDirectionRightSetActive);
        mark("reward", icon->angleMaskTypeRewardSetActive);
        mark("warning", icon->angleMaskTypeWarningSetActive);
        mark("open", icon->statusUiTypeOpenSetActive);
        mark("activity", icon->statusUiTypeActivitySetActive);
        mark("countdown", icon->statusUiTypeCountdownSetActive);
        mark("progress", icon->progressSetActive);
        mark("showRank", icon->showRankSetActive);
        mark("pve", icon->activityTypePveSetActive);
        mark("pvp", icon->activityTypePvpSetActive);
        auto* barNode = Node("bar", root);
        bar = barNode->AddComponent<ArtActivityIconProgressView>();
        // The widths the bar test expects come from a full width of 2, a little less than this
        // background's 2.09: 5 of 10 gives 1, and 2 of 3 gives 4/3.
        bar->bg = Node("bg", barNode, {2.09f, 0.3f})->AddComponent<engine::ui::Image>();
        bar->fg = Node("fg", barNode, {2, 0.3f})->AddComponent<engine::ui::Image>();
        bar->progressText = Label("percent", barNode);
        // One view takes both the progress and the total, so a single write of IconData has to
        // deliver two numbers before the bar's share is right.
        icon->progressSetCurrentProgress = {bar};
        icon->totalSetMaxProgress = {bar};
        auto* timeNode = Node("time", root);
        countdown = timeNode->AddComponent<ArtCountdownTimeView>();
        countdown->timerText = Label("timer", timeNode);
        countdown->timerTextShadow = Label("shadow", timeNode);
        icon->countdownTimePlayCountdown = {countdown};
        auto* animNode = Node("anim", root);
        anim = animNode->AddComponent<ArtIconAnimProbe>();
        anim->normalAni = Node("normal", animNode)->AddComponent<engine::anim::Animator>();
        anim->collectAni = Node("collect", animNode)->AddComponent<engine::anim::Animator>();
        // The two controllers have different states: Stop and Idle exist only on the normal
        // animator, Collect only on the collect animator. The animator test relies on this to tell
        // which of the two a state name went to.
        anim->normalAni->SetController(Controller({"Start", "Stop", "Idle"}));
        anim->collectAni->SetController(Controller({"Start", "Collect"}));
        icon->iconAnimatorPlayAnimation = {anim};
        // This animator is separate from the two inside the probe. It plays "icon_collect_ani"
        // when the progress is set, while the collectAnimator below plays whatever state the
        // collect key names.
        icon->animator = Node("animator", root)->AddComponent<engine::anim::Animator>();
        icon->animator->SetController(Controller({"Start", "icon_collect_ani"}));
        icon->collectAnimator = Node("collectAnimator", root)->AddComponent<engine::anim::Animator>();
        icon->collectAnimator->SetController(Controller({"Start", "fly"}));
        // The icon is its own target here, so a state name written to playCollectAnimation comes
        // back to this component and its collectAnimator.
        icon->playCollectAnimationPlayCollectAnimation = {icon};
        root->SetActive(true);
        Frames(1);
        view = icon;
        return icon;
    }

    // Sets the whole IconData in one go, with a null context. Tests that write several times reuse
    // one local copy, so fields they leave alone carry over from the write before.
    void Write(const IconData& data) {
        view->Scheme().iconData.Set(nullptr, *view->Data(), Logic::Object::Make<IconData>(data));
    }
    // Takes only names that MakeIcon has passed to mark; for another name the map would add an
    // empty reference, which is then dereferenced.
    bool Shown(const char* mark) { return marks[mark]->ActiveSelf(); }
    float FillWidth() const {
        return dynamic_cast<engine::ui::RectTransform*>(bar->fg->GetTransform())->SizeDelta().x;
    }
    // CountdownTime is an end time in whole seconds, so the millisecond timestamp is divided by
    // 1000 and its remainder dropped.
    static std::int32_t LocalSecondsNow() {
        return static_cast<std::int32_t>(QxFramework::DateTimeUtils::GetCurrentTimestamp() / 1000);
    }

    // Adds no members and overrides nothing, so the tests run the behaviour of ArtActivityIconAnim
    // itself.
    struct ArtIconAnimProbe : ArtActivityIconAnim {};

    GameObject* root = nullptr;
    ArtActivityIconUIPrefab* view = nullptr;
    engine::ui::Text *status = nullptr, *reward = nullptr, *rank = nullptr;
    std::map<std::string, engine::Ref<GameObject>> marks;
    ArtActivityIconProgressView* bar = nullptr;
    ArtCountdownTimeView* countdown = nullptr;
    ArtActivityIconAnim* anim = nullptr;
};

TEST_F(IconTest, ShowsWhatItsIconDataSays) {
    MakeIcon();
    IconData d;
    d.StatusText = "Race";
    d.StatusUiType = IconData::StatusUiTypeCountdown;
    d.RewardNumber = 250;
    d.AngleMaskDirection = IconData::AngleMaskDirectionRight;
    d.AngleMaskType = IconData::AngleMaskTypeWarning;
    d.ProgressState = true;
    // 3 of 12 is a quarter, so the 25% checked below appears only if both the progress and the
    // total have reached the bar.
    d.Progress = 3;
    d.Total = 12;
    d.Rank = 4;
    d.ShowRank = true;
    d.ActivityType = IconData::ActivityTypePvp;
    Write(d);
    EXPECT_EQ(status->GetText(), "Race");
    EXPECT_EQ(reward->GetText(), "250");
    EXPECT_EQ(rank->GetText(), "4");
    EXPECT_EQ(bar->GetCurrentProgress(), 3);
    EXPECT_EQ(bar->GetMaxProgress(), 12);
    EXPECT_EQ(bar->progressText->GetText(), "25%");
    // The two loops together cover all eleven marks, so a mark that wrongly stays on fails the
    // test just as a missing one does.
    for (const char* on : {"right", "warning", "countdown", "progress", "showRank", "pvp"})
        EXPECT_TRUE(Shown(on)) << on;
    for (const char* off : {"left", "reward", "open", "activity", "pve"}) EXPECT_FALSE(Shown(off)) << off;
    EXPECT_EQ(view->GetIconData().StatusText, "Race");
}

// The direction and type are written as plain strings, and shown lists the marks that must be
// active. Of the four corner marks, those not listed must be inactive.
struct MarkCase {
    const char* name;
    const char* direction;
    const char* type;
    std::vector<const char*> shown;
};

// GoogleTest uses this operator to print a parameter in its messages; without it a failing case
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const MarkCase& c) {
    return os << c.name;
}

class Marks : public IconTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(Marks, OnlyTheNamedSideAndKindShow) {
    MakeIcon();
    IconData d;
    d.AngleMaskDirection = GetParam().direction;
    d.AngleMaskType = GetParam().type;
    Write(d);
    for (const char* mark : {"left", "right", "reward", "warning"}) {
        // The names are C strings, so one side becomes a std::string to compare the text;
        // comparing the pointers would compare addresses.
        const bool expected =
            std::find_if(GetParam().shown.begin(), GetParam().shown.end(),
                         [&](const char* s) { return std::string(s) == mark; }) != GetParam().shown.end();
        EXPECT_EQ(Shown(mark), expected) << mark;
    }
}

// "Top" and "NoReward" name neither side nor kind that has a mark, so that case expects all four
// to be off. The case names become part of the test names and therefore must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Corners, Marks,
                         ::testing::Values(MarkCase{"LeftReward", "Left", "Reward", {"left", "reward"}},
                                           MarkCase{"RightWarning", "Right", "Warning", {"right", "warning"}},
                                           MarkCase{"TopNoReward", "Top", "NoReward", {}},
                                           MarkCase{"Unset", "", "", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconTest, TheBarIsAShareOfTheUsableWidthAndItsPercentTruncates) {
    MakeIcon();
    struct Case {
        int cur, max;
        float width;
        const char* text;
    };
    // The widths follow share times 2, except that 0 of 10 still expects a sliver of 0.0002. 2 of
    // 3 is 66.67 percent and must print 66%, not 67%. 15 of 10 is not clamped: it draws 3 wide and
    // prints 150%.
    for (const Case c : {Case{0, 10, 0.0002f, "0%"}, Case{5, 10, 1, "50%"}, Case{2, 3, 4.0f / 3, "66%"},
                         Case{15, 10, 3, "150%"}}) {
        bar->SetMaxProgress(c.max);
        bar->SetCurrentProgress(c.cur);
        EXPECT_NEAR(FillWidth(), c.width, 1e-5) << c.cur << "/" << c.max;
        EXPECT_EQ(bar->progressText->GetText(), c.text) << c.cur << "/" << c.max;
    }
    // A share of a maximum of 0 cannot be computed, so the bar must keep what the last case, 15 of
    // 10, drew, even after the current value changes to 9.
    bar->SetMaxProgress(0);
    bar->SetCurrentProgress(9);
    EXPECT_NEAR(FillWidth(), 3, 1e-5) << "a maximum of 0 leaves the bar";
    EXPECT_EQ(bar->progressText->GetText(), "150%");
}

TEST_F(IconTest, TheCountdownCountsToTheEndOnTheTickAndThenStops) {
    MakeIcon();
    struct Case {
        int ahead;
        const char* text;
    };
    // 90061 seconds are one day, one hour, one minute and one second; from a day upwards only days
    // and hours are printed. 3725 is 3600 + 2 × 60 + 5. 86399 is one second short of a day and so
    // the largest value still printed as a clock.
    for (const Case c : {Case{90061, "1d 1h"}, Case{3725, "01:02:05"}, Case{86399, "23:59:59"}}) {
        IconData d;
        d.CountdownTime = LocalSecondsNow() + c.ahead;
        Write(d);
        EXPECT_EQ(countdown->timerText->GetText(), c.text) << c.ahead;
        EXPECT_EQ(countdown->timerTextShadow->GetText(), c.text) << c.ahead;
    }
    IconData d;
    d.CountdownTime = LocalSecondsNow() + 2;
    Write(d);
    EXPECT_EQ(countdown->timerText->GetText(), "00:00:02");
    // Each round moves the clock on by a second and then fires the tick, in that order, so that
    // the text drawn on the tick already counts the new second. Two seconds ahead reach zero on
    // the second tick; the other two ticks check that it does not run below zero.
    for (const char* expected : {"00:00:01", "00:00:00", "00:00:00", "00:00:00"}) {
        QxFramework::DateTimeUtils::AdvanceUtcNowForTests(1000);
        GrandTickTimer::Instance().TimerTick();
        EXPECT_EQ(countdown->timerText->GetText(), expected);
    }
    d.CountdownTime = -5;
    Write(d);
    EXPECT_EQ(countdown->timerText->GetText(), "00:00:00") << "a negative end leaves the countdown";
}

TEST_F(IconTest, TheAnimatorStatePlaysOnItsOwnAnimator) {
    MakeIcon();
    IconData d;
    d.IconAnimatorState = IconData::IconAnimatorStateIdle;
    Write(d);
    Frames(1);  // an animator starts a state on its next update
    EXPECT_TRUE(Playing(*anim->normalAni, "Idle"));
    d.IconAnimatorState = IconData::IconAnimatorStateCollect;
    Write(d);
    Frames(1);
    EXPECT_TRUE(Playing(*anim->normalAni, "Idle")) << "Collect leaves the normal animator";
    EXPECT_TRUE(Playing(*anim->collectAni, "Collect"));
    // Neither controller has a state of this name, so the write must leave the collect animator
    // where it was.
    d.IconAnimatorState = "Dance";
    Write(d);
    Frames(1);
    EXPECT_TRUE(Playing(*anim->collectAni, "Collect"));
    d.IconAnimatorState = IconData::IconAnimatorStateStop;
    Write(d);
    Frames(1);
    EXPECT_TRUE(Playing(*anim->normalAni, "Stop"));
}

TEST_F(IconTest, EverySetOfTheProgressPlaysTheCollectStateAndTheCollectKeyPlaysItsState) {
    auto* icon = MakeIcon();
    EXPECT_FALSE(Playing(*icon->animator, "icon_collect_ani"));
    IconData d;
    // No animation is asked for here: writing the progress alone has to start the collect state,
    // which the check above has shown was not playing before.
    d.Progress = 2;
    Write(d);
    Frames(1);
    EXPECT_TRUE(Playing(*icon->animator, "icon_collect_ani"));
    // This key takes the state name itself as a string, not an IconData.
    icon->Scheme().playCollectAnimation.Set(nullptr, *icon->Data(), Logic::Object("fly"));
    Frames(1);
    EXPECT_TRUE(Playing(*icon->collectAnimator, "fly"));
}

TEST_F(IconTest, ATapReportsTheIconsCurrentData) {
    auto* icon = MakeIcon();
    std::vector<IconData> clicks;
    icon->OnClickIcon().Add(
        [&](const std::shared_ptr<Logic::Pb::IRouteContext>&, const Logic::Object& value) {
            clicks.push_back(Logic::Value::GetValue<IconData>(value));
        });
    // The data is written after the handler was added, so the reported values must be read at the
    // tap and not when the handler was registered.
    IconData d;
    d.Id = 1007;
    d.StatusText = "Pass";
    Write(d);
    // Calls the click method directly, without pointer events; the route through the event system
    // is covered by the tests of the packaged views.
    icon->ClickIcon();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Id, 1007);
    EXPECT_EQ(clicks[0].StatusText, "Pass");
}

}  // namespace
}  // namespace ArtTile::ArtActivityIcon
