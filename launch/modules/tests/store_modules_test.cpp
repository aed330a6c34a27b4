/*
 * Runs the launch modules that bring up the saved player state and what hangs on it: the store,
 * its upgrade, the key-path store and the bonus claimer. Where a test needs player state it starts
 * the store module first, because the actions, the upgrade and the claimer work on what that
 * module loads. A restart is played by NewProcess, which drops the managers and keeps the files,
 * so the next start sees what was written to disk. Payments are read from the list that the test's
 * gain_assets action fills.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/core/persist_helper.h"
#include "activities/core/ranking_bot_info.h"
#include "core/event_bus/event_bus.h"
#include "core/platform/qx_preferences.h"
#include "launch/modules/bonus_claimer.h"
#include "launch/modules/data_launch_modules.h"
#include "launch/modules/durnel_launch_module_sync.h"
#include "launch/modules/tests/modules_support.h"
#include "level/bonus/bonus_info.h"
#include "level/bonus/bonus_manager.h"
#include "level/session/level_manager.h"
#include "play/view/play_start_flow.h"
#include "state/store/attr_tree.h"
#include "state/store/durnel_loop_thread.h"
#include "testing/files.h"

namespace modulestest {
namespace {

using Corvane::Home::BonusSystem::BonusInfo;
using Corvane::Home::BonusSystem::BonusManager;
using Corvane::Home::BonusSystem::BonusSourceMap;
using Corvane::Launch::BonusClaimer;
using Corvane::Launch::UpgradeLaunchModule;
using GameDurnel = Corvane::ServerData::Durnel;

using StoreModuleTest = ModulesTest;

TEST_F(StoreModuleTest, StoreConfigTakesTheSaveSettingsOrANewSaveConfig) {
    {
        // Neither a save function nor save settings in the JSON written by SetUp, so both values
        // stay 0.
        auto module = StoreModule();
        Run(*module);
        ASSERT_TRUE(module->StoreConfig());
        EXPECT_EQ(module->StoreConfig()->SaveType, 0);
        EXPECT_EQ(module->StoreConfig()->SaveFrameCount, 0);
    }
    // The block above has ended the test's hold on the first module before the managers are reset.
    NewProcess();
    auto module = StoreModule([] {
        Infrastructure::Durnel::SaveConfig save;
        save.SaveType = 1;
        save.SaveFrameCount = 5;
        return save;
    });
    Run(*module);
    EXPECT_EQ(module->StoreConfig()->SaveType, 1);
    EXPECT_EQ(module->StoreConfig()->SaveFrameCount, 5);
    // The function leaves PersistentFilePath unset, so the path found here was filled in by the
    // module.
    EXPECT_EQ(module->StoreConfig()->PersistentFilePath, module->ConfigPath());
}

TEST_F(StoreModuleTest, CreatesTheStoreInTheInternalFolderAndLoadsItNextLaunch) {
    auto first = StoreModule();
    Run(*first);
    EXPECT_EQ(first->State(), LaunchState::Success);
    EXPECT_EQ(Calls(*first), 1);
    EXPECT_EQ(fs::path(first->ConfigPath()),
              fs::path(QxFramework::FileUtils::InternalPersistentDataPath()) / "LinkRootAttr.buf");
    ASSERT_TRUE(GameDurnel::InitFinished());
    // A fresh store starts at level 1, so a 7 after the restart can only have come from the file.
    GameDurnel::DoAction("set_level", Logic::List{Logic::Object(7)});
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    ASSERT_TRUE(fs::exists(first->ConfigPath()));

    NewProcess();
    // Calls counts by Uid and not by object; cleared so that the 1 below belongs to the second
    // module alone.
    finishCalls.clear();
    auto second = StoreModule();
    Run(*second);
    EXPECT_EQ(Calls(*second), 1);
    EXPECT_EQ(GameDurnel::RootAttr()->level().current_level(), 7);
}

TEST_F(StoreModuleTest, ThePlayerIsToldWhenTheSavedProgressCouldNotBeRead) {
    auto first = StoreModule();
    Run(*first);
    GameDurnel::DoAction("set_level", Logic::List{Logic::Object(7)});
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    GameDurnel::DoAction("set_level", Logic::List{Logic::Object(8)});
    // Saved a second time, with another level, so that a .bak file lies beside the save.
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    const std::string save = first->ConfigPath();
    ASSERT_TRUE(fs::exists(save + ".bak"));
    EXPECT_TRUE(dialogs->Shown().empty());

    // The save and its backup both damaged.
    corvane::testing::WriteFile(save, "not a save");
    corvane::testing::WriteFile(save + ".bak", "not one either");
    NewProcess();
    auto second = StoreModule();
    Run(*second);
    // Unreadable files do not fail the module: the launch goes on with a fresh state and a dialog.
    EXPECT_EQ(second->State(), LaunchState::Success);
    // With the backup spoiled as well there is nothing older to fall back on, so the level is
    // neither 7 nor 8.
    EXPECT_EQ(GameDurnel::RootAttr()->level().current_level(), 1);
    const auto shown = dialogs->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Your progress could not be read");
    // One name for the save and one for its backup; what follows "damaged-" is left open.
    EXPECT_NE(shown[0].message.find("LinkRootAttr.buf.damaged-"), std::string::npos) << shown[0].message;
    EXPECT_NE(shown[0].message.find("LinkRootAttr.buf.bak.damaged-"), std::string::npos) << shown[0].message;

    // The fresh state saved once is whole again: no notice at the next start.
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    NewProcess();
    auto third = StoreModule();
    Run(*third);
    // The dialog service belongs to the fixture and lives through NewProcess, so it still holds
    // the earlier notice. A size of 1 means the third start added none.
    EXPECT_EQ(dialogs->Shown().size(), 1u);
}

TEST_F(StoreModuleTest, NoStoreFailsTheModule) {
    Basic::Launch::DurnelLaunchModule_Sync module(nullptr, nullptr, nullptr, nullptr, nullptr);
    // With every argument null there is no store to start. Run also turns an exception from the
    // routine into the Fail state, and no finish callback may be counted.
    Run(module);
    EXPECT_EQ(module.State(), LaunchState::Fail);
    EXPECT_EQ(Calls(module), 0);
}

TEST_F(StoreModuleTest, UpgradeOnTheFirstLaunchChangesNothingAndDoesNotSave) {
    auto store = StoreModule();
    Run(*store);
    // Frames run before and after the upgrade so that a delayed save is counted on the right side:
    // one left over from the store's start goes into `writes`, one caused by the upgrade would
    // break the equality at the end.
    engine.RunFrames(2);
    // The whole state is compared in its serialized form, so a change to any set field would show,
    // not just to a chosen few.
    const std::string before = GameDurnel::RootAttr()->SerializeAsString();
    const int writes = StoreWrites();
    UpgradeLaunchModule upgrade;
    Run(upgrade);
    engine.RunFrames(2);
    EXPECT_EQ(upgrade.State(), LaunchState::Success);
    EXPECT_EQ(Calls(upgrade), 1);
    EXPECT_EQ(GameDurnel::RootAttr()->SerializeAsString(), before);
    EXPECT_EQ(StoreWrites(), writes);
}

TEST_F(StoreModuleTest, UpgradeOfAnOldSaveRenumbersTheCupsBots) {
    auto store = StoreModule();
    Run(*store);
    // A save of an older game whose data stopped before the bots' renumbering.
    QxFramework::QxPreferences::SetString("UserInfoKeyFirstLoginAppVersion", "0.0.0-old");
    // The upgrade starts from this stored 1 and has to leave 3, which the last check reads back.
    QxFramework::QxPreferences::SetInt("durnel_ver_x", 1);
    namespace Activity = Corvane::ServerData::Requests::ActivityRelated;
    using Activity::Helper::PersistHelper;
    // Created first, so that the bot recorded next has a GoldenCup record to go into.
    PersistHelper::CreateRecordIfNeeded(
        Activity::ActivityType::GoldenCup,
        PersistHelper::NewRecord(Corvane::ServerData::Attributes::activity_record::kDefaultActivity,
                                 Corvane::ServerData::Attributes::default_activity_record::kGoldenCup));
    PersistHelper::RecordBotInfo(Activity::ActivityType::GoldenCup,
                                 Activity::Attributes::ActivityRankingBotInfo(7, "Ivo", 2.5f).Record());
    UpgradeLaunchModule upgrade;
    Run(upgrade);
    EXPECT_EQ(upgrade.State(), LaunchState::Success);
    const auto bots = PersistHelper::LoadBotInfos(Activity::ActivityType::GoldenCup);
    ASSERT_EQ(bots.size(), 1u);
    // Bot 7 is now found under 4007: its number moved up by 4000, while the name and the 2.5 cups
    // stayed as they were. The size of 1 above shows that no copy remains under the old number.
    EXPECT_EQ(bots.at(4007).name(), "Ivo");
    EXPECT_FLOAT_EQ(bots.at(4007).cupnumber(), 2.5f);
    EXPECT_EQ(QxFramework::QxPreferences::GetInt("durnel_ver_x", 0), 3);
}

TEST_F(StoreModuleTest, ReadyModuleMakesTheDefaultKeyPathStoreAndBonusModuleKeepsTheClaimer) {
    Corvane::Launch::ConfigAndDurnelReadyLaunchModule ready;
    Run(ready);
    EXPECT_EQ(Calls(ready), 1);
    // The storage may become ready some frames later, so this waits for it instead of looking
    // once.
    EXPECT_TRUE(RunUntil([] { return RuvelStorage::Storage::Default().IsReady(); }));

    Corvane::Launch::BonusSystemLaunchModule bonus;
    Run(bonus);
    EXPECT_EQ(Calls(bonus), 1);
    // The cast gives null both for a missing claimer and for one of another class, so this also
    // tells that the game's own claimer was handed over.
    EXPECT_NE(dynamic_cast<BonusClaimer*>(BonusManager::Instance().Claimer()), nullptr);
    EXPECT_TRUE(BonusManager::Instance().PendingBonuses().empty());
    // The level manager is the common managers' to start, once, with the provider's.
    EXPECT_FALSE(Corvane::Home::Level::LevelManager::Instance().Inited());
    // The level's boosters join the play view's start flow; without a game there is nothing to issue.
    auto& flow = Corvane::GamePlayer::View::PlayStartFlow::Current();
    ASSERT_TRUE(flow.preLevelRewards);
    EXPECT_EQ(flow.preLevelRewards(), std::nullopt);
    // Taken off by hand, since the fixture's teardown names no reset of its own for the start
    // flow.
    flow.preLevelRewards = nullptr;
}

TEST_F(StoreModuleTest, PendingBonusesWaitForTheHomePageAndTheBonusModuleNeverPaysThem) {
    auto store = StoreModule();
    Run(*store);
    Corvane::Launch::BonusSystemLaunchModule bonus;
    Run(bonus);
    auto& bonuses = BonusManager::Instance();
    // If anything paid this bonus, Gained would hold "100_30 level_pass".
    bonuses.PrepareBonus(
        std::make_shared<BonusInfo>("100_30", "level_pass", "ShowLevelFinishReward", "home_page_show"));
    // The home page's flow pays it, with its fly-ins: leaving the play screen pays nothing.
    Basic::EventBus::EventBus::Trigger("CorePlay_EndGame");
    EXPECT_TRUE(Gained().empty());

    // Saved by a win, then the game was closed before going home. The next launches' bonus
    // modules only load it: the launch pays it at its end, once the analytics are up.
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    // A size of 1 after each of two restarts shows that loading neither loses the bonus nor adds
    // it again.
    for (int run = 0; run < 2; ++run) {
        NewProcess();
        // The store goes first, because the pending bonus lies in the state it loads.
        auto again = StoreModule();
        Run(*again);
        Corvane::Launch::BonusSystemLaunchModule next;
        Run(next);
        EXPECT_TRUE(Gained().empty());
        EXPECT_EQ(BonusManager::Instance().PendingBonuses().size(), 1u);
    }
}

// The two lists are written in opposite order: an entry has the source first, while `paid` has the
// reward first, as gain_assets records it.
struct ClaimCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;  // source → reward, in order
    std::vector<std::string> paid;                             // "reward source"
};

// GoogleTest finds this function by its argument type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusClaimerTest : public ModulesTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(BonusClaimerTest, PaysEachSourceInOrderUntilOneFails) {
    auto store = StoreModule();
    Run(*store);
    BonusSourceMap map;
    // The entries are set in the order listed, and the payments have to follow that same order.
    for (const auto& [source, reward] : GetParam().entries) map.Set(source, reward);
    BonusInfo bonus;
    bonus.BonusMap(map);
    // In the failing case gain_assets throws at the source "boom": level_pass has been paid by
    // then, minigame is not reached, and the exception must stay inside DoClaimBonus, as one that
    // got out would fail the test.
    BonusClaimer().DoClaimBonus(bonus);
    EXPECT_EQ(Gained(), GetParam().paid);
}

// The names become part of the test names, so each has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BonusClaimerTest,
    ::testing::Values(ClaimCase{"TwoSources",
                                {{"level_pass", "401_3"}, {"minigame", "100_20"}},
                                {"401_3 level_pass", "100_20 minigame"}},
                      ClaimCase{"EmptyMap", {}, {}},
                      ClaimCase{"AFailingEntryEndsTheClaim",
                                {{"level_pass", "401_3"}, {"boom", "100_1"}, {"minigame", "100_20"}},
                                {"401_3 level_pass"}}),
    [](const ::testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace modulestest
