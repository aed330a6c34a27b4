// The client configuration reads the player's user group from the store: the saved tag once the
// store has loaded, and every change an action makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "store_support.h"

namespace storetest {
namespace {

using Corvane::Config::ClientConfig;
using Corvane::Config::CsvTableSource;
namespace Attr = Infrastructure::Durnel::Attr;

// One game value per group: u0_0 1, u1_0 2, u2_0 3, u0_2 4; a number that is no group, 9.
constexpr const char* kKey = "daily_bonus_slots";

class ConfigUserGroupTest : public StoreTest {
protected:
    // Tag 0 reads the first group column and tag 3 the fourth, so the values 1 to 4 tell which
    // column was used and 9 means the plain Value column.
    void InstallTables() {
        tables_ = CsvTableSource::Install();
        tables_->SetTableText(
            "config_client_game",
            std::string("Key,Value,U0_0,U1_0,U2_0,U0_2\ntypes\nnotes\n") + kKey + ",9,1,2,3,4\n");
    }
    // The fallback -1 is no value of the row, so a key that is not found cannot pass for a group.
    static std::int32_t Slots() { return ClientConfig::GameIntValue(kKey, -1); }
    static void SetGroup(std::int32_t tag) {
        Corvane::ServerData::Durnel::DoAction("set_group", Logic::List{Logic::Object(tag)});
    }

    std::shared_ptr<CsvTableSource> tables_;
};

// Two processes are played in one: the first saves tag 2, the second has to find it in the save
// file.
TEST_F(ConfigUserGroupTest, TheSavedGroupHoldsFromTheLoadOnBeforeTheStoreSaysItHasFinished) {
    InstallTables();
    EXPECT_EQ(Slots(), 1) << "no store yet: the first group";
    Start();
    SetGroup(2);
    Step();  // saved

    // Drops what the first process held in memory; the tables and the recorder therefore have to
    // be set up again below.
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    engine.RunFrames(1);
    AddRecorder();
    InstallTables();
    EXPECT_EQ(Slots(), 1) << "a new process before its store has loaded";
    std::int32_t atFinish = 0;
    store = std::make_unique<Corvane::ServerData::Durnel>();
    // The callback reads the value at the moment Init reports the end, so atFinish is 3 only if
    // the loaded tag reached the configuration before that call.
    store->Init(MakeConfig(), [&] { atFinish = Slots(); });
    EXPECT_EQ(atFinish, 3);
    EXPECT_EQ(Slots(), 3);
}

TEST_F(ConfigUserGroupTest, EveryChangeOfTheTagIsFollowedAndAFailedOneIsNot) {
    InstallTables();
    Start();
    EXPECT_EQ(Slots(), 1);
    SetGroup(1);
    EXPECT_EQ(Slots(), 2);
    SetGroup(3);
    EXPECT_EQ(Slots(), 4);
    SetGroup(7);
    EXPECT_EQ(Slots(), 9) << "a stored number that is no group reads the plain value";

    SetGroup(2);
    // This action writes tag 1 and then throws. If the write survived, Slots() would be 2 instead
    // of the 3 that belongs to tag 2.
    Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor().ActionCollection->Register(
        "group_then_fail", [] {
            Attr::SetLeaf(*Root().mutable_usergroup(), "tag", 1);
            throw std::runtime_error("refused");
        });
    Corvane::ServerData::Durnel::DoAction("group_then_fail");
    EXPECT_EQ(Root().usergroup().tag(), 2);
    EXPECT_EQ(Slots(), 3) << "the undone change is not followed";
}

}  // namespace
}  // namespace storetest
