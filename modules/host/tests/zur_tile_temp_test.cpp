/*
 * Drives ZurTileTemp through fakes of the activity, shop and home services and checks what it
 * returns, grants, plays and shows. The fixture installs an empty activity lookup; a test then
 * files a System under a numeric activity type and changes its public fields, which later calls on
 * the component see through the shared pointer. The purchase and popup tests install their own
 * shop and home, and the home keeps the popup callbacks so that the test decides when a popup
 * ends. Frames are run where a routine has to advance; the rest is checked right after the call.
 */
#include "modules/host/zur_tile_temp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/audio/audio_backend.h"
#include "launch/framework/assets/download_asset_helper.h"
#include "modules/host/tests/host_support.h"
#include "state/rules/reward_helper.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/audio_player.h"

namespace {

using Corvane::Activities::ActivityState;
using Corvane::Launch::Modules::Zur::ZurTileTemp;
using hosttest::AssetEnum;

class Task final : public Corvane::Activities::IPveTask {
public:
    Task(std::int32_t id, std::int32_t current, std::int32_t target)
        : id(id), current(current), target(target) {}
    // Current comes first and target second, so Task(1, 8, 10) reports {8, 10}.
    std::pair<std::int32_t, std::int32_t> GetTaskProgress() const override { return {current, target}; }
    std::string GetFreeReward() const override { return "100_20"; }
    std::int32_t GetTaskId() const override { return id; }
    std::int32_t id, current, target;
};

// One stub stands for every kind of activity in these tests; what it acts as depends on the type
// number it is filed under in Systems.
class System final : public Corvane::Activities::ISystem {
public:
    bool CanCollect() const override { return true; }
    // Tile 4 is the one event tile, so a level map needs an entry for 4 to collect anything, and
    // an entry such as {9, 5} counts for nothing.
    bool IsCollectTileId(std::int32_t tileId) const override { return tileId == 4; }
    std::int32_t GetTileMultiplier(std::int32_t) const override { return 2; }
    // Hands the count back unchanged, so no bonus or cap from the activity side enters the
    // expected numbers.
    std::int32_t GetRealAddCount(std::int32_t tileCount, std::int32_t) const override { return tileCount; }
    std::int32_t GetPassLevelKeyCount(std::int32_t) const override { return 1; }
    std::shared_ptr<const Corvane::Activities::IPveTask> GetCurrentTask() const override { return task; }
    std::vector<std::shared_ptr<const Corvane::Activities::IPveTask>> GetAllTasks() const override {
        return tasks;
    }
    ActivityState GetState() const override { return state; }
    std::int32_t GetSelfCupCount() const override { return cups; }
    std::shared_ptr<const Corvane::Activities::IPveTask> task;
    std::vector<std::shared_ptr<const Corvane::Activities::IPveTask>> tasks;
    // The Space Race test is the one that sets this. The flower, bounty and pass tests leave it at
    // NotEnable and still expect their results, so those previews must not depend on it.
    ActivityState state = ActivityState::NotEnable;
    std::int32_t cups = 0;
};

class Systems final : public Corvane::Activities::IActivityLookup {
public:
    std::map<std::int32_t, std::shared_ptr<System>> systems;
    // No test files an activity under 0, so by default none of the registered ones is at the top.
    std::int32_t top = 0;
    std::shared_ptr<const Corvane::Activities::IInfo> GetInfo(std::int32_t) override { return nullptr; }
    // An unregistered type answers null, which is how a test expresses that an activity does not
    // exist.
    std::shared_ptr<Corvane::Activities::ISystem> GetSystem(std::int32_t type) override {
        auto found = systems.find(type);
        return found == systems.end() ? nullptr : found->second;
    }
    Corvane::Activities::IActivityLogicScript* GetActivityLogicScript(std::int32_t) override {
        return nullptr;
    }
    std::int32_t TopActivityType() override { return top; }
};

class ZurTileTempTest : public hosttest::HostTest {
protected:
    // Member initializers run before this body, so lookup is already filled here, and temp has
    // been created before the lookup is installed.
    ZurTileTempTest() { Corvane::Activities::ActivityZurHelper::SetLookup(lookup); }
    ZurTile::CalculateContext Level(std::map<std::int32_t, std::int32_t> eliminated) {
        ZurTile::CalculateContext context;
        // Copied first and moved on the next line; in the reverse order this field would be filled
        // from a moved-from map.
        context.EliminatedTilesInfo = eliminated;
        context.TotalTilesInfo = std::move(eliminated);
        return context;
    }
    std::shared_ptr<Systems> lookup = std::make_shared<Systems>();
    ZurTileTemp* temp = engine::GameObject::Create("temp")->AddComponent<ZurTileTemp>();
};

TEST_F(ZurTileTempTest, WithoutRunningEventsEveryPreviewIsEmpty) {
    // Replaces the fixture's empty lookup with none at all, so the previews must cope without a
    // lookup, not just without an entry in it.
    Corvane::Activities::ActivityZurHelper::SetLookup(nullptr);
    const auto level = Level({{4, 3}});
    EXPECT_EQ(temp->GetFlowerFestivalCollectNum(level), 0);
    EXPECT_EQ(temp->GetBountyTreasureReward(level), (ZurTile::TaskReward{0, std::nullopt}));
    EXPECT_EQ(temp->GetDuzeVezuReward(level), (ZurTile::PassReward{0, 0, std::nullopt, false}));
    EXPECT_EQ(temp->GetSpaceRaceCollectNum(level), 0);
    EXPECT_EQ(temp->GetActivityLogicScript(13), nullptr);
}

// The quit-level offer's stake of a running Space Race: the player's cups, only while it runs.
TEST_F(ZurTileTempTest, TheSpaceRacesCupsAreAtStakeOnlyWhileItRuns) {
    auto race = std::make_shared<System>();
    lookup->systems[11] = race;
    const auto level = Level({{4, 3}});
    struct Case {
        ActivityState state;
        std::int32_t cups, stake;
    };
    // The level stays the same in each round, with three event tiles. The stake still follows the
    // cups, as zero cups give 0, and three cups count for nothing in CanJoin or Completed.
    for (const Case c : {Case{ActivityState::Active, 3, 3}, Case{ActivityState::Active, 0, 0},
                         Case{ActivityState::CanJoin, 3, 0}, Case{ActivityState::Completed, 3, 0}}) {
        race->state = c.state;
        race->cups = c.cups;
        EXPECT_EQ(temp->GetSpaceRaceCollectNum(level), c.stake)
            << static_cast<int>(c.state) << " with " << c.cups;
    }
}

TEST_F(ZurTileTempTest, CollectedItemsCountOnlyTheEventsTilesTimesItsMultiplier) {
    lookup->systems[3] = std::make_shared<System>();
    // Three tiles of id 4 times the multiplier 2 make 6; the five tiles of id 9 are left out.
    EXPECT_EQ(temp->GetFlowerFestivalCollectNum(Level({{4, 3}, {9, 5}})), 6);
    EXPECT_EQ(temp->GetFlowerFestivalCollectNum(Level({{9, 5}})), 0);
}

TEST_F(ZurTileTempTest, TheBountyRewardNeedsTheEventAtTheTopOfTheEntrance) {
    auto bounty = std::make_shared<System>();
    bounty->task = std::make_shared<Task>(1, 8, 10);
    lookup->systems[5] = bounty;
    const auto level = Level({{4, 3}});
    // The activity and its task are registered, but top is still 0, so the reward stays empty.
    EXPECT_EQ(temp->GetBountyTreasureReward(level), (ZurTile::TaskReward{0, std::nullopt}));
    lookup->top = 5;
    // The expected count is the task's target 10, although 8 done plus the level's three tiles
    // would make 11.
    EXPECT_EQ(temp->GetBountyTreasureReward(level), (ZurTile::TaskReward{10, "100_20"}));
}

TEST_F(ZurTileTempTest, APassTaskMissingFromTheListShowsAtTheLastPlace) {
    auto pass = std::make_shared<System>();
    pass->task = std::make_shared<Task>(9, 4, 5);
    pass->tasks = {std::make_shared<Task>(1, 5, 5), std::make_shared<Task>(2, 5, 5),
                   std::make_shared<Task>(3, 0, 5)};
    lookup->systems[2] = pass;
    // Task 9 is not among the three listed tasks, so its place is the last index, 2. The 5 is the
    // task's target and also its progress of 4 plus the one pass key.
    EXPECT_EQ(temp->GetDuzeVezuReward(Level({})), (ZurTile::PassReward{5, 2, "100_20", false}));
    // Once the task is in the list, its own index counts: it is the fourth entry, so the place
    // becomes 3.
    pass->tasks.push_back(pass->task);
    EXPECT_EQ(std::get<1>(temp->GetDuzeVezuReward(Level({}))), 3);
}

TEST_F(ZurTileTempTest, ParseRewardGivesTheFirstItemOrTheBox) {
    // The text has the id before the count, while the pair has the count first: "100_5" becomes
    // {5, 100}.
    EXPECT_EQ(temp->ParseReward("100_5"), (std::pair<std::int32_t, std::int32_t>{5, 100}));
    // With a box id before the bar, the result is one box, {1, 901}, and the items behind the bar
    // do not show up in it.
    EXPECT_EQ(temp->ParseReward("901|100_5;502_1"), (std::pair<std::int32_t, std::int32_t>{1, 901}));
    EXPECT_EQ(temp->ParseReward("nothing here"), (std::pair<std::int32_t, std::int32_t>{0, 0}));
}

// A shop whose purchase succeeds, and a home whose popups stay open until closed by hand.
class PayingShop final : public Corvane::Shop::IIAPHelper {
public:
    void ShowIAPShop(const std::string&, const std::string&, const Corvane::Shop::IAPShopParam&,
                     std::function<void()>) override {}
    void BuyProduct(const std::string& productId,
                    std::function<void(const Corvane::Shop::IAPPurchase&)> success,
                    std::function<void()> fail, std::function<void()>) override {
        // Answers inside the call, so a test can check the outcome as soon as the purchase method
        // returns. The success callback is called unchecked and must not be empty; the failure
        // callback may be.
        if (pays)
            success({productId, {}, {}});
        else if (fail)
            fail();
    }
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    void SetPurchaseSource(const std::string& ui, const std::string& media) override {
        source = ui + " " + media;
    }
    void LogIapShow(const std::string&, const std::string&, const std::string&) override {}
    std::string source;
    bool pays = true;
};
class SlowHome final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t, std::function<void()>) override {}
    void ShowTips(const std::string&, float) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t, std::function<void()>) override {}
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()> onClose) override {
        // Kept and not called: whatever the caller postponed until the popup closes happens when a
        // test calls closeSuccess.
        closeSuccess = std::move(onClose);
    }
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finish,
                         std::function<void()> loaded) override {
        // Stored as text, so a test can compare the shown reward with a plain string such as
        // "100_500".
        assetPopups.push_back(Corvane::ServerData::Helper::RewardHelper::ConvertRewardToStr(data.Reward));
        finishAsset = std::move(finish);
        // Loading is reported at once while finish is held back, so the popup counts as loaded but
        // still open.
        if (loaded) loaded();
    }
    std::function<void()> closeSuccess;
    std::function<void()> finishAsset;
    std::vector<std::string> assetPopups;
};

TEST_F(ZurTileTempTest, PiggyBankCoinsAreGrantedWithThePurchaseNotWhenAPopupCloses) {
    auto shop = std::make_shared<PayingShop>();
    auto home = std::make_shared<SlowHome>();
    Corvane::Shop::IIAPHelper::SetInstance(shop);
    Corvane::Home::IHomeServices::SetInstance(home);
    SetCount(AssetEnum::coin, 10);
    int succeeded = 0;
    temp->PiggyBankBuy("piggy_1", "home", false, 500, [&succeeded] { ++succeeded; });
    EXPECT_EQ(shop->source, "home piggy_bank_popup");
    // The 10 coins set above plus the 500 bought, counted while the success popup is still open.
    EXPECT_EQ(Count(AssetEnum::coin), 510);
    EXPECT_EQ(succeeded, 1);
    // The popup with the coins must wait for the success popup to close, so nothing has been shown
    // yet.
    EXPECT_TRUE(home->assetPopups.empty());

    // Saved with the purchase, although the player never closes the popup.
    RestartGame();
    EXPECT_EQ(Count(AssetEnum::coin), 510);

    // Closing the popup shows the coins and grants nothing more.
    ASSERT_TRUE(home->closeSuccess);
    home->closeSuccess();
    EXPECT_EQ(home->assetPopups, std::vector<std::string>{"100_500"});
    EXPECT_EQ(Count(AssetEnum::coin), 510);
}

TEST_F(ZurTileTempTest, APaidPiggyBankOpensWithItsSoundAndAFailedOneIsSilent) {
    using Infrastructure::Audio::AudioManager;
    using Infrastructure::Audio::AudioPlayer;
    engine::audio::Audio::SetBackend(std::make_unique<engine::audio::SilentAudioBackend>());
    AudioPlayer::ResetForTests();
    // Cleans up in a destructor so that the global audio state is also reset when the test is left
    // early, for example by an exception.
    struct Reset {
        ~Reset() {
            AudioPlayer::ResetForTests();
            AudioManager::ResetForTests();
            engine::audio::Audio::SetBackend(nullptr);
        }
    } reset;
    auto& audio = AudioManager::Instance();
    // The loader returns an in-memory clip instead of reading a file. Its parameters are taken by
    // value, so they live in the coroutine's own frame and stay valid however late its body runs.
    audio.SetClipLoader([](std::string address,
                           std::function<void(std::exception_ptr, Infrastructure::Audio::ClipPtr)> result)
                            -> engine::Routine {
        result(nullptr,
               std::make_shared<engine::audio::AudioClip>(address, 1, 1000, std::vector<float>(500, 0.1f)));
        // Makes the lambda a coroutine; without it the body would be a plain function that returns
        // no Routine.
        co_return;
    });
    audio.Init(true, "sound", 1, true, "music", 1, {{ZurTileTemp::PiggyBankOpenSound, "piggy.wav"}});
    audio.LoadResidentResources({ZurTileTemp::PiggyBankOpenSound}, nullptr);
    // Gives the resident load frames to finish in, so the clip is there before a purchase asks for
    // it.
    engine.RunFrames(2);
    auto opened = [] { return AudioPlayer::Instance()->Playing("AudioSource/local/piggy.wav").size(); };

    auto shop = std::make_shared<PayingShop>();
    Corvane::Shop::IIAPHelper::SetInstance(shop);
    Corvane::Home::IHomeServices::SetInstance(std::make_shared<SlowHome>());
    // The failing purchase goes first, so its expected count of 0 cannot be mixed up with a sound
    // left over from the paid one.
    shop->pays = false;
    temp->PiggyBankBuy("piggy_1", "home", false, 500, nullptr);
    EXPECT_EQ(opened(), 0u);
    shop->pays = true;
    temp->PiggyBankBuy("piggy_1", "home", false, 500, nullptr);
    EXPECT_EQ(opened(), 1u);
}

TEST_F(ZurTileTempTest, TheCommonRewardPopupRoutineEndsWhenThePopupHasFinished) {
    auto home = std::make_shared<SlowHome>();
    Corvane::Home::IHomeServices::SetInstance(home);
    engine::Routine routine = temp->OpenCommonRewardPopup(1, 2, 3, "100_5", nullptr, nullptr);
    auto* host = engine::GameObject::Create("host")->AddComponent<hosttest::RoutineHost>();
    bool ended = false;
    // The lambda captures nothing and gets its state as parameters. The closure is a temporary
    // that is gone after this statement, while the coroutine runs on in later frames; captures
    // would dangle, but parameters are kept in the coroutine frame.
    host->StartRoutine([](engine::Routine inner, bool* ended) -> engine::Routine {
        // The flag behind this line is set once the inner routine has ended, which makes its end
        // visible to the test.
        co_yield std::move(inner);
        *ended = true;
    }(std::move(routine), &ended));
    engine.RunFrames(3);
    // Frames alone must not end the routine, since the popup has not called finish.
    EXPECT_FALSE(ended);
    ASSERT_TRUE(home->finishAsset);
    home->finishAsset();
    engine.RunFrames(3);
    EXPECT_TRUE(ended);
}

TEST_F(ZurTileTempTest, DownloadActionsOfOneAssetAreCombined) {
    std::vector<int> ran;
    temp->RegisterActivityDownload("art", [&ran] { ran.push_back(1); });
    temp->RegisterActivityDownload("art", [&ran] { ran.push_back(2); });
    // One stored action runs both registrations in the order they were made; at() throws if
    // nothing was stored under the name.
    Corvane::Assets::DownloadAssetHelper::DownloadSuccessActions.at("art")();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // The stored actions hold references to the local vector ran, so they must be dropped before
    // the test returns.
    Corvane::Assets::DownloadAssetHelper::ResetForTests();
}

}  // namespace
