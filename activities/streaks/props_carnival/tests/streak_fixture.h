/*
 * Gives each test an empty world that moves only when the test ticks it. The fixture resets the
 * process-wide state before the test body and again after it, and its members hold the engine, the
 * temp directory and the log lines. The two fakes are components to be placed under the root
 * object, and a successful grant in the reward service looks up the host fake there to raise its
 * counts. Run drives a routine to its end by ticking frames, while Record gathers act names in the
 * background. Objects must be created after the base constructor has run, since its resets clear
 * the root they hang on.
 */
#pragma once
// What the streak event tests share: an engine on the manual clock with a fresh bootstrap root,
// store, act bus and routine host per test; a host API that keeps assets and grants in memory; a
// reward service whose grants can be made to fail; and a recorder of the acts sent.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/component/router.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/configs/interfaces/reward_interface.h"
#include "modules/host/i_zur_tile_temp.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace streaktest {

// Asset counts, claims, game starts and reward popups are kept for the tests to read. The other
// overrides return a neutral value or do nothing, and callbacks passed to this class are not
// called, so a test must not wait for one.
class FakeTileTemp final : public engine::Component, public ZurTile::IZurTileTemp {
public:
    std::map<ZurTile::AssetEnum, std::int32_t> assets;
    std::vector<std::pair<std::string, std::string>> claimed;  // (reward, reason)
    std::vector<std::string> games;                            // sources of GotoGame
    std::vector<std::string> rewardPopups;                     // reward texts presented

    // operator[] inserts a zero for an asset not seen before, so an unknown asset reads as 0 and
    // gains an entry.
    std::int32_t GetAssetCount(ZurTile::AssetEnum asset) override { return assets[asset]; }
    // The count is a signed change with no floor: 3 changed by -3 leaves 0, while 1 changed by -3
    // would leave -2.
    void ChangeAssetCount(ZurTile::AssetEnum asset, std::int32_t count, const std::string&) override {
        assets[asset] += count;
    }
    void GotoGame(const std::string& source) override { games.push_back(source); }
    // Records the claim and leaves the assets alone, unlike DoClaimReward below, which also raises
    // the counts.
    void ClaimReward(const std::string& reward, const std::string& reason) override {
        claimed.emplace_back(reward, reason);
    }
    // Ends in the same step that records the text, as if the popup had been shown and closed at
    // once.
    engine::Routine OpenCommonRewardPopup(std::int32_t, std::int32_t, std::int32_t, std::string assetStr,
                                          std::function<void()>, std::function<void()>) override {
        rewardPopups.push_back(assetStr);
        co_return;
    }

    std::int32_t GetBountyTreasureCollectNum(const ZurTile::CalculateContext&) override { return 0; }
    ZurTile::TaskReward GetBountyTreasureReward(const ZurTile::CalculateContext&) override { return {}; }
    std::int32_t GetGoldenTreasureCollectNum(const ZurTile::CalculateContext&) override { return 0; }
    ZurTile::TaskReward GetGoldenTreasureReward(const ZurTile::CalculateContext&) override { return {}; }
    std::int32_t GetFlowerFestivalCollectNum(const ZurTile::CalculateContext&) override { return 0; }
    std::int32_t GetSpaceRaceCollectNum(const ZurTile::CalculateContext&) override { return 0; }
    std::int32_t GetViziReruvCollectNum(const ZurTile::CalculateContext&) override { return 0; }
    ZurTile::TaskReward GetBalloonRiseReward(const ZurTile::CalculateContext&) override { return {}; }
    ZurTile::PassReward GetDuzeVezuReward(const ZurTile::CalculateContext&) override { return {}; }
    Corvane::Activities::IActivityLogicScript* GetActivityLogicScript(std::int32_t) override {
        return nullptr;
    }
    void PlayHomeCoinAnim(std::int32_t, std::function<void()>) override {}
    void EventTrigger(const std::string&, Basic::EventBus::EventParam&) override {}
    std::string ActivityAssetPreload(const std::string&, std::int32_t, const std::string&) override {
        return {};
    }
    std::string GetActivityAssetPath(const std::string&, std::int32_t, const std::string&) override {
        return {};
    }
    // Says yes for each asset, so a caller that asks first has no need of the registration below,
    // which does not call back.
    bool ActivityAssetIsDownload(const std::string&) override { return true; }
    void RegisterActivityDownload(const std::string&, std::function<void()>) override {}
    bool ActivitySupportDoubleBuff(std::int32_t) override { return false; }
    std::int32_t GetUnlimitedAssetRemainingTime(ZurTile::AssetEnum) override { return 0; }
    void PiggyBankReporterIAPShow(const std::string&, const std::string&) override {}
    void PiggyBankBuy(const std::string&, const std::string&, bool, std::int32_t,
                      std::function<void()>) override {}
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    std::pair<std::int32_t, std::int32_t> ParseReward(const std::string&) override { return {0, 0}; }
};

// Grants go into the host API's assets: "530_1" adds one of asset 530.
class FakeRewardService final : public engine::Component, public ZurRewardInterface::Gen::IZurRewardService {
public:
    // While true, DoClaimReward answers with an exception and false, and neither the grant list
    // nor the assets change.
    bool failGrant = false;
    int convertFrames = 0;                                    // frames the conversion takes
    std::vector<std::pair<std::string, std::string>> grants;  // (reward, source)

    ZurRewardInterface::App& App() const override { return ZurRewardInterface::App::Instance(); }
    // Calls back once on either path. A grant is recorded even when no FakeTileTemp is found; then
    // just the asset counts stay as they were.
    engine::Routine DoClaimReward(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext>,
                                  ZurRewardInterface::Reward reward, std::string source) override {
        if (failGrant) {
            cb(std::make_exception_ptr(std::runtime_error("grant failed")), false);
            co_return;
        }
        grants.emplace_back(reward.RewardStr, source);
        // Looked up for each grant and not kept, so a test may destroy the host without leaving a
        // stale pointer here.
        if (auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<FakeTileTemp>())
            for (const auto& item : reward.RewardItems)
                temp->assets[static_cast<ZurTile::AssetEnum>(item.CurrencyType)] += item.Count;
        // Comes last, so the grant list and the counts are already up to date when the caller goes
        // on.
        cb(nullptr, true);
    }
    // Reads one type and count around the first underscore: "530_1" is cut at index 3 into type
    // 530 and count 1. Text without an underscore gives a reward with no items, and a part that
    // does not start with a number makes std::stoi throw.
    engine::Routine ConvertToReward(Zur::ZurResultCallback<std::shared_ptr<ZurRewardInterface::Reward>> cb,
                                    std::shared_ptr<Zur::IZurContext>, std::string rewardStr) override {
        // With 0 the answer comes without a frame passing; with 30 it comes thirty frames later,
        // which exposes a caller that does not wait for it.
        for (int i = 0; i < convertFrames; ++i) co_yield engine::NextFrame;
        auto reward = std::make_shared<ZurRewardInterface::Reward>();
        reward->RewardStr = rewardStr;
        const auto cut = rewardStr.find('_');
        if (cut != std::string::npos)
            reward->RewardItems.push_back(
                {std::stoi(rewardStr.substr(0, cut)), 0, std::stoi(rewardStr.substr(cut + 1)), {}});
        cb(nullptr, reward);
    }
};

// The base constructor has finished before a derived fixture's constructor starts, so a derived
// one can create objects under Root at once.
class StreakTest : public ::testing::Test {
protected:
    StreakTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        // The recorder writes through the address of logged, so it is usable only while this
        // fixture exists.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        // Points saved data at this fixture's own directory, so that one test does not read what
        // another has saved.
        engine::AppPaths::SetDataPath(temp.Path());
        QxFramework::FileUtils::ResetForTests();
        RuvelStorage::Storage::ResetDefaultForTests();
        RouterCore::Router::ResetRootForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Zur::IZurActService::ResetForTests();
    }
    // Undoes the setup in reverse order. The body runs before the members are destroyed, so the
    // engine, the log list and the temp directory still exist while the objects are released.
    ~StreakTest() override {
        Zur::IZurActService::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
        RuvelStorage::Storage::ResetDefaultForTests();
        // Drops the path while the temp member is still alive, so that nothing is left pointing at
        // this test's directory.
        engine::AppPaths::SetDataPath({});
        QxFramework::FileUtils::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // Searches the lines gathered since the fixture was built. Nothing here clears them, so a
    // match may stem from an earlier step of the same test.
    bool Logged(const std::string& part) const {
        for (const auto& line : logged)
            if (line.msg.find(part) != std::string::npos) return true;
        return false;
    }

    // Runs the routine frame by frame until it ends; false when it had not ended in 20 s.
    bool Run(engine::Routine routine) {
        // Shared with the wrapper routine, because after a timeout Run returns while that routine
        // may still be alive; a plain local would then be written after its end.
        auto done = std::make_shared<bool>(false);
        RuvelCoroutine::StartCoroutine(Ended(std::move(routine), done));
        // The limit is real time, while the routine sees 1/60 s of game time for each pass. A wait
        // of one game second takes about 60 passes however fast they run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!*done && std::chrono::steady_clock::now() < limit) {
            e.Tick(1.0 / 60.0);
            // Gives other threads a chance to run between frames, in case the routine waits for
            // work done there.
            std::this_thread::yield();
        }
        return *done;
    }
    engine::GameObject* Root() { return Corvane::Assets::Bootstrap::RootObject(); }

    // The names of the acts matching `pattern` from now on, in order.
    std::shared_ptr<std::vector<std::string>> Record(const char* pattern) {
        // The handler holds its own reference, so the list stays valid even if the test drops the
        // returned pointer.
        auto seen = std::make_shared<std::vector<std::string>>();
        // Kept for the whole test, so a list goes on growing until the test empties it.
        off_.push_back(Zur::IZurActService::GetInstance()->OnPattern(
            core::Regex(pattern),
            [seen](std::shared_ptr<Zur::IZurContext>, const std::string& name, const Logic::Object&) {
                seen->push_back(name);
                // An empty routine: there is nothing for the sender to wait for.
                return engine::Routine();
            }));
        return seen;
    }

    // Declared before the other members and so destroyed after them, which keeps the recorder's
    // target alive while the engine goes down.
    std::vector<corvane::testing::LoggedLine> logged;
    corvane::testing::TempDir temp{"streaks"};
    corvane::testing::LogCapture log;
    engine::Engine e;

private:
    // Takes both arguments by value, so they live in the coroutine's own frame once Run has moved
    // on. The flag is set after the inner routine has ended and stays false if it does not end.
    static engine::Routine Ended(engine::Routine routine, std::shared_ptr<bool> done) {
        co_yield std::move(routine);
        *done = true;
    }
    std::vector<Zur::Unsubscribe> off_;
};

}  // namespace streaktest
