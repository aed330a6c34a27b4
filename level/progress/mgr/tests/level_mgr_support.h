/*
 * Gives the level manager tests a running game without touching real preferences. The fixture
 * installs an in-memory preference store, clears the class-wide state and starts the game. A test
 * then writes table text and the current level, and initialises its manager only afterwards,
 * because managers copy the tables during Init. The row builders produce CSV lines that fit under
 * the two header constants, so a table is head plus rows. Tests reach the stored preferences
 * through a borrowed pointer, both to read what was saved and to plant damaged text.
 */
#pragma once
// The level managers on a test store: the game's action table, the client tables the test sets
// (or the packaged ones), preferences in memory and an act bus under the bootstrap root.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/component/router.h"
#include "core/platform/qx_preferences.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "level/progress/mgr/value_test_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act/i_zur_up_event_service.h"
#include "modules/context/i_zur_context.h"
#include "state/rules/tests/actions_test_support.h"

namespace levelmgrtest {

// Preferences in memory; writes can be made to fail.
class MemoryPrefs final : public QxFramework::QxPreferencesPlatformApi {
public:
    // The check comes before the assignment, so a write that fails throws and leaves the old value
    // in place.
    void SetString(const std::string& key, const std::string& value) override {
        Check();
        strings[key] = value;
    }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        return strings.contains(key) ? strings[key] : fallback;
    }
    void SetInt(const std::string& key, std::int32_t value) override {
        Check();
        ints[key] = value;
    }
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) override {
        return ints.contains(key) ? ints[key] : fallback;
    }
    // Floats are not kept: a write only goes through the failure check, and a read gives back the
    // fallback.
    void SetFloat(const std::string&, float) override { Check(); }
    float GetFloat(const std::string&, float fallback) override { return fallback; }
    bool HasKey(const std::string& key) override { return strings.contains(key) || ints.contains(key); }
    // Deletes skip the failure check, so they still work while failWrites is set.
    void DeleteKey(const std::string& key) override {
        strings.erase(key);
        ints.erase(key);
    }
    void DeleteAll() override {
        strings.clear();
        ints.clear();
    }
    void MigratePrefsData(const std::vector<std::string>&, const std::vector<std::string>&,
                          const std::vector<std::string>&) override {}

    std::map<std::string, std::string> strings;
    std::map<std::string, std::int32_t> ints;
    bool failWrites = false;

private:
    void Check() const {
        if (failWrites) throw std::runtime_error("disk full");
    }
};

inline const std::string kListHead =
    "LevelIndex,LevelId,DDALevelId1,DDALevelId2,DDALevelId3,DDAMatrix,DDAType,LevelType,LevelCoin,"
    "RewardCoinMultiple,LevelDuration,LevelCoinPercentage\nint,string,string,string,string,string,int,int,"
    "int,"
    "int,int,int\n-,-,-,-,-,-,-,-,-,-,-,-\n";
inline const std::string kLevelHead =
    "LevelId,TemplateId,RandomType,DupPara1,DupPara2,DupPara3,DupPara4,DupPara5,DupPara6,DupPara7,DupPara8,"
    "DupPara9,DupPara10\nstring,string,int,string,string,string,string,string,string,string,string,string,"
    "string\n-,-,-,-,-,-,-,-,-,-,-,-,-\n";

// A list row of these part ids and level type.
inline std::string ListRow(int index, const std::string& ids, int type = 0) {
    // ListRow(30, "L30", 1) gives 30,L30,,,,,0,1,0,0,0,0: no DDA ids or matrix, DDAType 0,
    // LevelType 1 and no coins.
    return std::to_string(index) + "," + ids + ",,,,,0," + std::to_string(type) + ",0,0,0,0\n";
}
// A level row whose template is named after it.
inline std::string LevelRow(const std::string& id) {
    // Only DupPara1 and DupPara10 are filled; id C1 gets the TemplateId T_C1.
    return id + ",T_" + id + ",0,6|1|100|6,,,,,,,,,6|10|100|6\n";
}

class LevelMgrTest : public actionstest::ActionsTest {
protected:
    LevelMgrTest() {
        auto memory = std::make_unique<MemoryPrefs>();
        // Taken before the move below, which hands ownership to QxPreferences; the fixture only
        // borrows the store.
        prefs = memory.get();
        QxFramework::QxPreferences::SetPlatformApiForTests(std::move(memory));
        Corvane::Home::Level::ValueTest::ValueTestManager::ResetForTests();
        ResetActBus();
        StartGame();
    }
    ~LevelMgrTest() override {
        ResetActBus();
        Corvane::Home::Level::ValueTest::ValueTestManager::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
    }
    // Static services outlive a test, so this runs both before StartGame and after the test body.
    static void ResetActBus() {
        Zur::IZurActService::ResetForTests();
        Zur::IZurUpEventService::ResetForTests();
        Zur::IZurContext::ResetAppContextForTests();
        RuvelCoroutine::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
    }

    // Client game values, each the same for every user group.
    void SetClientValues(const std::vector<std::pair<std::string, std::string>>& values) {
        // The text is rebuilt from its header, so a second call drops the values of the first.
        // Each key gets five copies, one for Value and four for the U columns: key a with value 1
        // becomes a,1,1,1,1,1.
        std::string text = "Key,Value,U0_0,U1_0,U2_0,U0_2\n-,-,-,-,-,-\n-,-,-,-,-,-\n";
        for (const auto& [key, value] : values) {
            text += key;
            for (int i = 0; i < 5; ++i) text += "," + value;
            text += "\n";
        }
        tables->SetTableText("config_client_game", text);
    }
    void SetServerValues(const std::string& lines) { SetGameValues(lines); }
    void UsePackagedTable(const std::string& name) {
        std::ifstream in(engine::AppPaths::ContentPath() / "config_tables" / (name + ".csv"),
                         std::ios::binary);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(in) << name;
        std::ostringstream text;
        text << in.rdbuf();
        tables->SetTableText(name, text.str());
    }
    // Levels count from 1 here, while the managers' lookups take an index from 0: level 30 is
    // index 29.
    static void SetCurrentLevel(std::int32_t level) {
        storetest::Root().mutable_level()->set_current_level(level);
    }
    static std::int32_t CurrentLevel() { return storetest::Root().level().current_level(); }

    MemoryPrefs* prefs = nullptr;
};

}  // namespace levelmgrtest
