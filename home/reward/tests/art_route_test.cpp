/*
 * Runs the reward popup along its art view route with scripted views and compares the exact order
 * of what happened. UseView installs an opener for a fake view, Push sends a reward with callbacks
 * that write to the trace, and RunOut advances the frames until the popup is over. The last tests
 * need no view: they check how popup data is converted and which keys it yields.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "home/reward/assets_popup_helper.h"
#include "home/reward/common_reward_fly.h"
#include "home/reward/fly_coin_view_base.h"
#include "home/reward/tests/reward_support.h"

namespace rewardtest {
namespace {

using Corvane::Home::Popup::AssetPopupData;
using Corvane::Home::Popup::AssetsArtPopup;
using Corvane::Home::Popup::AssetsArtPopupShowData;
using Corvane::Home::Popup::AssetsPopupHelper;
using Corvane::Home::Popup::IRewardUIPrefab;
using Corvane::Home::Popup::Point;
using Corvane::Home::Popup::Assets::AssetsPopupType;

using Action = std::pair<std::string, Logic::Object>;

// A reward view that reports the scripted actions, one a frame, then ends.
class FakeView final : public IRewardUIPrefab {
public:
    FakeView(Trace& trace, std::deque<Action> actions) : trace_(trace), actions_(std::move(actions)) {}

    // Keeps only the key, in call order; the values are not checked through this view.
    void SetValue(const std::string& key, const Logic::Object&) override { keys.push_back(key); }
    // The routine holds a plain pointer to the view, so the view must outlive it; the fixture's
    // shared pointer sees to that.
    engine::Routine NextAction(OnAction onAction) override { return Next(this, std::move(onAction)); }
    void Close() override { trace_.push_back("view closed"); }

    std::vector<std::string> keys;

private:
    static engine::Routine Next(FakeView* self, OnAction onAction) {
        co_yield engine::NextFrame;
        // An empty script answers with no action name, which tells the popup that the view has
        // ended.
        if (self->actions_.empty()) {
            onAction(std::nullopt, {});
            co_return;
        }
        // Taken off the queue before the callback runs, so a callback that asks again gets the
        // following action, not this one.
        auto [name, value] = std::move(self->actions_.front());
        self->actions_.pop_front();
        onAction(name, std::move(value));
    }

    Trace& trace_;
    std::deque<Action> actions_;
};

Action CloseClick() {
    return {AssetsArtPopup::ActionOnCloseClick, {}};
}
// The payload is the point the coins start from and their number: Collected(50) reports 50 coins
// at (1, 2, 0).
Action Collected(int coins) {
    return {AssetsArtPopup::ActionOnClaimCompleted,
            Logic::Object(Logic::Dictionary{{"x", Logic::Object(1.0f)},
                                            {"y", Logic::Object(2.0f)},
                                            {"z", Logic::Object(0.0f)},
                                            {"v", Logic::Object(coins)}})};
}

// A page's coin fly view that writes down each flight of its copies; the coins land at once.
class RecordingFly final : public Corvane::Home::View::FlyCoinViewBase {
public:
    void PlayCoinChangeAnim(std::int32_t delta, std::function<void()> callBack, float) override {
        // The test's template names its objects "copy", while the page's own view carries the
        // page's name. A flight played on the original would thus show up in the trace as "(not a
        // copy)".
        const bool copy = GetGameObject()->Name() == "copy";
        (*trace).push_back(page + (copy ? " " : " (not a copy) ") + std::to_string(delta) + " from " +
                           std::to_string(static_cast<int>(from.x)) + "," +
                           std::to_string(static_cast<int>(from.y)));
        // Called within the play call, so these flights take up no frames.
        if (callBack) callBack();
    }
    void SetCoinBrithCenterPoint(engine::Vector3 position) override { from = position; }

    Trace* trace = nullptr;
    std::string page;
    engine::Vector3 from{};

protected:
    // The start point is left out on purpose: it belongs to one flight and must be set on the copy
    // itself. A source of another type makes the reference cast throw.
    void CopySettingsFrom(const FlyCoinViewBase& other) override {
        const auto& source = dynamic_cast<const RecordingFly&>(other);
        trace = source.trace;
        page = source.page;
    }
};

class ArtRouteTest : public RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        // 2 selects the art route, as the first test confirms; with another value the scripted
        // view would not be used.
        SetRewardEffect(2);
    }
    // The view opens with these actions to report, or fails to open when `fails`.
    void UseView(std::deque<Action> actions, bool fails = false) {
        view = std::make_shared<FakeView>(trace, std::move(actions));
        // A local copy for the lambda, so this opener keeps its own view even after a later
        // UseView replaces the member.
        auto opened = view;
        AssetsArtPopup::SetViewOpener(
            [opened, fails](Corvane::Home::Popup::RewardViewOpened answer) -> engine::Routine {
                return Open(opened, fails, std::move(answer));
            });
    }
    // The view and the answer are taken by value, so they live in the coroutine's frame and
    // survive the wait for the next frame.
    static engine::Routine Open(std::shared_ptr<FakeView> view, bool fails,
                                Corvane::Home::Popup::RewardViewOpened answer) {
        co_yield engine::NextFrame;
        // The answer carries either a view or an error, never both.
        if (fails)
            answer(nullptr, std::make_exception_ptr(std::runtime_error("no such view asset")));
        else
            answer(view, nullptr);
    }
    void Push(const std::string& text) {
        AssetPopupData data;
        data.Reward = Parse(text);
        data.OnClick = Note("grant");
        // No expected trace here contains this note, so a popup that ran its classic close would
        // fail the comparison.
        data.OnClose = Note("classic close");
        AssetsPopupHelper::Push(data, Note("finish"), Note("loaded"));
    }
    // Past the one-second close.
    void RunOut() { engine.RunFrames(120); }

    std::shared_ptr<FakeView> view;
};

// Only 2 turns the art route on; both 0 and 1 leave it off.
TEST_F(ArtRouteTest, TheSwitchPicksTheRoute) {
    EXPECT_TRUE(AssetsPopupHelper::AssetsPopupEffect());
    SetRewardEffect(1);
    EXPECT_FALSE(AssetsPopupHelper::AssetsPopupEffect());
    SetRewardEffect(0);
    EXPECT_FALSE(AssetsPopupHelper::AssetsPopupEffect());
}

// Each report comes twice, yet the trace must hold a single "grant" and a single "coins 50".
TEST_F(ArtRouteTest, AViewReportingTwiceGrantsAndFliesOnce) {
    UseView({CloseClick(), CloseClick(), Collected(50), Collected(50)});
    Push("100_50");
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "grant", "coins 50", "view closed", "finish"}));
}

// The player must not lose the reward to a missing asset: the grant and the finish still come.
// "view closed" is absent because no view was ever opened.
TEST_F(ArtRouteTest, AViewThatCannotOpenStillGrants) {
    UseView({}, true);
    Push("100_50");
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "grant", "finish"}));
}

// UseView is not called, so this test installs no opener; the outcome must equal that of a failed
// opening.
TEST_F(ArtRouteTest, WithoutTheRewardViewPackageTheRewardIsStillGranted) {
    Push("100_50");
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "grant", "finish"}));
}

TEST_F(ArtRouteTest, CoinsFlyFromTheReportedPointIntoTheCounterTheyAreBoundFor) {
    using Corvane::Home::View::CommonReward::CommonRewardProxy;
    using Corvane::Home::View::CommonReward::SceneCommonRewardProxy;
    auto page = [this](const char* name) {
        auto proxy = std::make_shared<CommonRewardProxy>();
        auto* fly = engine::GameObject::Create(name)->AddComponent<RecordingFly>();
        fly->trace = &trace;
        fly->page = name;
        // The new object's RecordingFly is bare, with a null trace, until Clone copies the
        // settings over. The trace entries below thus also depend on that handover.
        fly->madeFrom = ArtCore::ObjectTemplate([](engine::GameObject* parent, bool) {
            auto* made = engine::GameObject::Create("copy");
            made->SetParent(parent);
            made->AddComponent<RecordingFly>();
            return made;
        });
        proxy->CoinAnimationView = fly;
        return proxy;
    };
    // Both pages are present at once, so the right counter has to be chosen by the collect point
    // and not by which page exists.
    SceneCommonRewardProxy::HomeProxy1() = page("home");
    SceneCommonRewardProxy::IapProxy() = page("shop");
    for (const auto target :
         {ArtConst::ArtAnchorType::IapShopTopCoinView, ArtConst::ArtAnchorType::HomeTopCoinView}) {
        UseView({CloseClick(), Collected(50)});
        AssetPopupData data;
        // No OnClick and no shown callback are given, so "grant" and "loaded" do not appear in
        // this trace.
        data.Reward = Parse("100_50");
        data.CoinCollectPoint = target;
        AssetsPopupHelper::Push(data, Note("finish"));
        RunOut();
    }
    // The proxies are static and would otherwise stay set for the tests that run afterwards.
    SceneCommonRewardProxy::HomeProxy1().reset();
    SceneCommonRewardProxy::IapProxy().reset();
    EXPECT_EQ(trace, (Trace{"shop 50 from 1,2", "view closed", "finish", "home 50 from 1,2", "view closed",
                            "finish"}));
}

// The pack is opened straight after the grant, before the coins, but its screen waits until the
// view has closed and still comes before "finish".
TEST_F(ArtRouteTest, CardPacksOpenAtTheClaimAndShowAfterTheCoins) {
    UseView({CloseClick(), Collected(50)});
    Push("100_50;1001_1");
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "grant", "open 1001 box", "coins 50", "view closed", "pack screen 1",
                            "finish"}));
}

TEST_F(ArtRouteTest, WithoutCoinsOrPacksTheViewClosesAfterASecond) {
    UseView({CloseClick(), Collected(-1)});
    Push("502_1");
    // 30 frames fall within the one-second wait, so the grant is already in the trace but the view
    // is still open. RunOut then carries it past the close.
    engine.RunFrames(30);
    EXPECT_EQ(trace, (Trace{"loaded", "grant"}));
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "grant", "view closed", "finish"}));
}

TEST_F(ArtRouteTest, TheViewGetsItsKeysInOrder) {
    // An empty script ends the view at its first request, which is enough because the keys are set
    // without any action from it.
    UseView({});
    Push("100_50");
    RunOut();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->keys, (std::vector<std::string>{"title", "btnTitle", "details", "hasDetails", "type",
                                                    "rewards", "delay", "propCollectPoint",
                                                    "lifeCollectPoint", "coinCollectPoint", "rewardList"}));
}

struct KeysCase {
    const char* name;
    AssetsPopupType type;
    // When false, the control point stays unset, and its key must then be left out rather than
    // sent empty.
    bool withControlPoint;
    std::vector<std::string> boxKeys;
};

class BoxKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(BoxKeysTest, OnlyABoxGetsItsKeys) {
    // The box path and the points are filled in for every case, so only the type can keep them
    // from a popup that is not a box.
    AssetsArtPopupShowData data;
    data.Type = GetParam().type;
    data.BoxBodyPath = "atlas#imgBoxBody";
    data.StartPoint = Point{1, 2, 0};
    data.EndPoint = Point{3, 4, 0};
    if (GetParam().withControlPoint) data.ControlPoint = Point{2, 5, 0};
    std::vector<std::string> boxKeys;
    // Keeps the keys that start with "box" and the four flight keys; the general keys are covered
    // by the key order test.
    for (const auto& [key, value] : AssetsArtPopup::DataKeys(data))
        if (key.rfind("box", 0) == 0 || key == "startPoint" || key == "controlPoint" || key == "endPoint" ||
            key == "startScale")
            boxKeys.push_back(key);
    EXPECT_EQ(boxKeys, GetParam().boxKeys);
}

// The last argument names each case after its first field. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Types, BoxKeysTest,
                         ::testing::Values(KeysCase{"NotABox", AssetsPopupType::MultiAssets, true, {}},
                                           KeysCase{"Box",
                                                    AssetsPopupType::RewardBox,
                                                    true,
                                                    {"boxBodyPath", "startPoint", "controlPoint", "endPoint",
                                                     "startScale"}},
                                           KeysCase{"BoxWithoutControlPoint",
                                                    AssetsPopupType::RewardBox,
                                                    false,
                                                    {"boxBodyPath", "startPoint", "endPoint", "startScale"}}),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

TEST(ArtShowDataTest, MergesAssetsAndDropsZeroPointsAndCountersItFlies) {
    AssetPopupData data;
    data.Reward = Corvane::ServerData::Model::Reward2{};
    // Coins are listed twice with another asset between them, so merging cannot rely on equal
    // entries being neighbours: 50 + 30 must give one entry of 80, leaving two entries out of
    // three.
    data.Reward.Content = {{{}, Corvane::ServerData::Actions::AssetEnum::coin, 50},
                           {{}, static_cast<Corvane::ServerData::Actions::AssetEnum>(200), 1},
                           {{}, Corvane::ServerData::Actions::AssetEnum::coin, 30}};
    data.IsBox = true;
    // A point with all coordinates zero counts as not given, while a single non-zero coordinate,
    // as in the end point below, is enough to keep one.
    data.ControlPoint = {0, 0, 0};
    data.EndPoint = {1, 0, 0};
    const auto show = AssetsPopupHelper::CreateAssetsArtPopupShowData(data);
    ASSERT_EQ(show.RewardList.size(), 2u);
    EXPECT_EQ(show.RewardList[0].Type, 100);
    EXPECT_EQ(show.RewardList[0].Count, 80);
    EXPECT_EQ(show.RewardList[1].Type, 200);
    EXPECT_FALSE(show.StartPoint);
    EXPECT_FALSE(show.ControlPoint);
    EXPECT_TRUE(show.EndPoint);
    EXPECT_EQ(show.CoinCollectPoint, ArtConst::ArtAnchorType::None);
    // Neither id was set on the data, so these are the texts the conversion falls back to.
    EXPECT_EQ(show.Title, 151119);
    EXPECT_EQ(show.BtnTitle, 104005);

    // Unlike the default above, which becomes None, this collect point has to reach the view
    // unchanged.
    data.CoinCollectPoint = ArtConst::ArtAnchorType::StoryBackButton;
    EXPECT_EQ(AssetsPopupHelper::CreateAssetsArtPopupShowData(data).CoinCollectPoint,
              ArtConst::ArtAnchorType::StoryBackButton);
}

}  // namespace
}  // namespace rewardtest
