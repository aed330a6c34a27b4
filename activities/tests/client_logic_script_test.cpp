/*
 * Runs an activity script on a fake host and checks what its record saves and reads back. Open
 * builds an asset with config, user data and ItemLogicScript, hands the script its metas in a
 * dictionary and steps the opening routine to its end. From then on ItemSystem turns level passes
 * into changes of the Record, and the engine's frames carry a changed record to the in-memory
 * durnel. Tests therefore change the record first, run frames next and only then look at the save
 * count or the stored bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/client/activity.h"
#include "activities/client/activity_core.h"
#include "activities/client/record.h"
#include "activities/core/tests/activity_test_support.h"
#include "client_test_support.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "testing/log/log_recorder.h"

namespace {

using namespace ActivityCore;
using Corvane::Activities::ActivityState;

// A first-generation system over Activity that counts a won level as one item.
class ItemSystem final : public Core::Interface::ISystemBase, public Corvane::Activities::ILevelTrigger {
public:
    void Initialize(Core::Interface::IConfig& config, IZurSerializable& record) override {
        config_ = &config;
        // The cast gives null for a record that is not a Record, and the next line dereferences
        // it, so this system has to be paired with Record as ItemLogicScript does.
        record_ = dynamic_cast<Record*>(&record);
        activity = std::make_unique<Core::Activity>(config, *record_);
    }
    std::int32_t GetActivityId() const override { return config_->ActivityId(); }
    void AddUpdateCallback(const UpdateCallback&) override {}
    void RemoveUpdateCallback(const UpdateCallback&) override {}
    const Raw::ActivityBasicRawMeta* GetActivityBasicRawMeta() const override {
        return config_->GetActivityRawMeta();
    }
    void UpdateByLevelBegin() override {}
    void UpdateByLevelPass() override { record_->ChangeItemCount(1); }
    void UpdateByLevelFail() override {}

    Record* record_ = nullptr;
    std::unique_ptr<Core::Activity> activity;

private:
    Core::Interface::IConfig* config_ = nullptr;
};

class ItemLogicScript final : public Core::LogicScript<Record, ItemSystem> {};

class ClientLogicScriptTest : public activitytest::ActivityTest {
protected:
    void SetUp() override {
        activitytest::ActivityTest::SetUp();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        durnel = clienttest::BindMemoryHost();
    }
    void TearDown() override {
        if (asset) engine::GameObject::Destroy(asset);
        engine.RunFrames(1);
        ActivityCore::Core::Loop::MainCycleManager::ResetForTests();
        TileProvider::Reset();
        activitytest::ActivityTest::TearDown();
    }

    // Replaces the asset of an earlier call, so a script reference from before is dead afterwards.
    // The durnel is left as it is, which lets a second Open with the same id find the bytes of the
    // first.
    ItemLogicScript& Open(std::int32_t id = 101) {
        if (asset) engine::GameObject::Destroy(asset);
        engine.RunFrames(1);
        asset = engine::GameObject::Create("CollectStar");
        asset->AddComponent<Core::Config>();
        asset->AddComponent<Core::UserData>();
        auto* script = asset->AddComponent<ItemLogicScript>();
        Logic::Dictionary data;
        data.Set("basicRawMeta", Logic::Object::Make<Raw::ActivityBasicRawMeta>(
                                     Raw::ActivityBasicRawMeta{id, "Collect Star", 0, 1, true, "default"}));
        data.Set("loopRawMetas",
                 Logic::Object::Make<std::vector<Raw::ActivityLoopRawMeta>>(
                     std::vector<Raw::ActivityLoopRawMeta>{{7, "loop", "", id, true, 14, 10, 72}}));
        engine::Routine open = script->Open(nullptr, Logic::Object(std::move(data)));
        while (open.MoveNext()) {
        }
        return *script;
    }

    std::shared_ptr<clienttest::MemoryDurnel> durnel;
    engine::GameObject* asset = nullptr;
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(ClientLogicScriptTest, TheRecordIsWrittenOnceAtTheEndOfAChangedFrameAndReadBackOnTheNextOpen) {
    ItemLogicScript& script = Open();
    ASSERT_NE(script.GetSystem(), nullptr);
    EXPECT_EQ(script.GetSystemBase()->GetActivityId(), 101);
    engine.RunFrames(2);
    EXPECT_EQ(durnel->saves, 0) << "a fresh record is not written before it changes";

    script.GetSystem()->UpdateByLevelPass();
    script.GetSystem()->UpdateByLevelPass();
    // Both changes fall before the next frame and cost one save; the further frames find nothing
    // changed and add none.
    engine.RunFrames(3);
    EXPECT_EQ(durnel->saves, 1);
    ASSERT_TRUE(durnel->bytes.contains("ZurKey_ActivityUserData_101"));

    ItemLogicScript& again = Open();
    // The two items can only come from the stored bytes, since Open built a new asset and system.
    EXPECT_EQ(again.GetSystem()->record_->TotalItemCount(), 2);
}

TEST_F(ClientLogicScriptTest, UnreadableBytesAreKeptAsideAndTheActivityStartsAfresh) {
    const std::string bad("\xff\xff\xff\x01", 4);
    durnel->bytes["ZurKey_ActivityUserData_101"] = bad;
    ItemLogicScript& script = Open();
    ASSERT_NE(script.GetSystem(), nullptr);
    EXPECT_EQ(script.GetSystem()->record_->TotalItemCount(), 0);
    EXPECT_EQ(durnel->bytes["ZurKey_ActivityUserData_101.unreadable"], bad);
    EXPECT_EQ(durnel->bytes["ZurKey_ActivityUserData_101"], bad) << "nothing written until it changes";
    int failed = 0;
    for (const auto& line : logged)
        if (line.fatal && line.msg.ends_with("Activity is not Valid ZurKey_ActivityUserData_101") &&
            line.level == "P2")
            ++failed;
    EXPECT_EQ(failed, 1);
}

TEST_F(ClientLogicScriptTest, StoppedSavingWritesNothingMore) {
    ItemLogicScript& script = Open();
    // Saving is stopped before the record changes, so the frames below meet a changed record and
    // still leave the count at 0.
    Core::UserData::StopAllSaving();
    script.GetSystem()->UpdateByLevelPass();
    engine.RunFrames(2);
    EXPECT_EQ(durnel->saves, 0);
}

TEST_F(ClientLogicScriptTest, AnActivityKeepsItsJoinedLoopInItsRecord) {
    ItemLogicScript& script = Open();
    Core::Activity& activity = *script.GetSystem()->activity;
    EXPECT_EQ(activity.State(), ActivityState::NotEnable);
    EXPECT_EQ(activity.GetRepeatJoinCount(), 1);
    auto loop = activity.Meta().GetCurrentLoop();
    ASSERT_NE(loop, nullptr);
    activity.ChangeToState(ActivityState::CanJoin, *loop);
    activity.UpdateStartTime(DateTime(2026, 3, 10, 12));
    // The start is the time just passed in, 12:00 on 10 March, while the end stays that of loop 7:
    // day 14 of the cycle from 23 February is 8 March, and 72 hours from 10:00 there end on 11
    // March at 10:00.
    EXPECT_EQ(script.GetSystem()->record_->LoadLoopRecord(),
              std::make_tuple(54, std::string("7|2026/03/10-12-00-00_2026/03/11-10-00-00"), 10));
    activity.RecordHasFinishedLoop();
    EXPECT_TRUE(activity.HasFinishedLoop(*loop));
    // Clearing the join drops the bound loop but leaves the state at CanJoin, so the two must not
    // be taken to change together.
    activity.ClearJoinInfo();
    EXPECT_EQ(activity.State(), ActivityState::CanJoin);
    EXPECT_EQ(activity.LoopInfo(), nullptr);

    // A loop text that does not read starts over from NotEnable.
    script.GetSystem()->record_->RecordLoopRecord(54, "7|bad", 20);
    Core::Config config;
    config.basicRawMeta = Raw::ActivityBasicRawMeta{101, "Collect Star", 0, 1, true, "default"};
    // A second Activity over the same record takes up the stored loop when it is built. The text
    // "7|bad" makes it give up the stored cycle as well, so the index reads 0 and not 54.
    Core::Activity reloaded(config, *script.GetSystem()->record_);
    EXPECT_EQ(reloaded.State(), ActivityState::NotEnable);
    EXPECT_EQ(reloaded.CurMainCycleIndex(), 0);
}

}  // namespace
