// The in-level guides: the matching-tile finder, the tray warnings, the booster-use guide's steps
// and the free guided use's claim.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "core/platform/qx_preferences.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "level/loading/packaged_model_source.h"
#include "play/guides/beginner_guide_helper.h"
#include "play/guides/prop_use_guide.h"
#include "play/guides/warning_tips.h"
#include "state/config/csv_table_source.h"

namespace guidestest {
namespace {

using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::Guide::AssetEnum;
using Corvane::GamePlayer::Guide::BeginnerGuideHelper;
using Corvane::GamePlayer::Guide::GuideTrayFacts;
using Corvane::GamePlayer::Guide::IPropUseGuideItem;
using Corvane::GamePlayer::Guide::PropUseGuideControl;
using Corvane::GamePlayer::Guide::PropUseGuideHelper;
using Corvane::GamePlayer::Guide::WarningTipsControl;
using Corvane::GamePlayer::Guide::WarningTipsView;

// ---- the finder ----

// Tiles by letter: A, B, C and P are normal tiles, M the magic tile.
std::int32_t IdOf(char letter) {
    // So 'A' is 1001, 'B' is 1002 and 'P' is 1016, all well clear of the magic tile's 10.
    return letter == 'M' ? 10 : 1000 + (letter - 'A' + 1);
}

struct FinderCase {
    const char* name;
    // One letter per tray tile, in tray order; the places in bagTiles count from 0 along this
    // string.
    const char* bag;
    const char* board;
    // One string per column, with the top tile as its last letter: in "CA" the A can be tapped, in
    // "AC" only the C.
    std::vector<const char*> staging;
    // "b1" (board tile 1), "s0.2" (staging column 0, tile 2) or "" for none.
    const char* tile;
    // The tray tiles completed, by place in the tray.
    const char* bagTiles;
};

// Googletest finds this overload through the argument's namespace and prints the row's name on a
// failure instead of its raw bytes.
void PrintTo(const FinderCase& c, std::ostream* os) {
    *os << c.name;
}

class FinderTable : public ::testing::TestWithParam<FinderCase> {
protected:
    TileDataList Make(const char* letters, const std::string& prefix) {
        TileDataList tiles;
        for (int i = 0; letters[i]; ++i) {
            auto tile = std::make_shared<TileData>(2 * i, 0, 0, IdOf(letters[i]), Models());
            // Names are kept by pointer and not by content. Each list starts again at x = 0, so a
            // tray A and a board A can be equal in position and id and still need different names.
            names_[tile] = prefix + std::to_string(i);
            tiles.push_back(tile);
        }
        return tiles;
    }
    static const Corvane::Config::BoardModelsPtr& Models() {
        // Loaded on first use and shared by all rows, so the packaged models are read once per
        // run.
        static const auto packaged = Corvane::Config::PackagedModelSource::LoadModels();
        return packaged;
    }
    std::map<TileDataPtr, std::string> names_;
};

TEST_P(FinderTable, FindsTheTileToTap) {
    const auto& c = GetParam();
    const auto bag = Make(c.bag, "t");
    const auto board = Make(c.board, "b");
    std::vector<TileDataList> staging;
    // Column 1, tile 1 becomes "s1.1", the form the table uses for staging tiles.
    for (std::size_t i = 0; i < c.staging.size(); ++i)
        staging.push_back(Make(c.staging[i], "s" + std::to_string(i) + "."));

    const auto found = BeginnerGuideHelper::GetMatchingTile(bag, board, staging);
    if (std::string(c.tile).empty()) {
        // The message is built only when the check fails, so an empty result is never read here.
        EXPECT_FALSE(found) << "found " << names_[found->tile];
        return;
    }
    // An assert and not an expect, because the lines below read the result.
    ASSERT_TRUE(found);
    EXPECT_EQ(names_[found->tile], c.tile);
    std::string completed;
    // The "t" is cut from each name and the places are joined by commas in the finder's order, so
    // "1,0" and "0,1" are different results.
    for (const auto& t : found->bagTiles) completed += (completed.empty() ? "" : ",") + names_[t].substr(1);
    EXPECT_EQ(completed, c.bagTiles);
}

// The rows pin down which tile wins. With "AABB" in the tray and "CB" on the board, the A pair
// finds nothing and the B pair takes b1. With "AA", a magic tile on the board (b0 in "MC") goes
// before an A on top of a staging column. For a magic tile in the tray, "PM" gives "1,0": the
// magic tile is listed before its partner. Googletest uses the names as test suffixes, so they
// have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Trays, FinderTable,
    ::testing::Values(FinderCase{"PairAndMagicTakeThePairFirst", "AAM", "BA", {}, "b1", "0,1"},
                      FinderCase{"PairsInOrderOfTheirFirstTile", "BAAB", "AB", {}, "b1", "0,3"},
                      FinderCase{"APairWithoutATileGivesWayToTheNext", "AABB", "CB", {}, "b1", "2,3"},
                      FinderCase{"ThreeOfAKindAreNoPair", "AAA", "A", {}, "", ""},
                      FinderCase{"StagingTopWhenTheBoardHasNone", "AA", "C", {"B", "CA"}, "s1.1", "0,1"},
                      FinderCase{"OnlyTheTopOfAColumnCounts", "AA", "", {"AC"}, "", ""},
                      FinderCase{"BoardMagicBeforeAStagingMatch", "AA", "MC", {"A"}, "b0", "0,1"},
                      FinderCase{"TheLastMagicTileOfTheList", "AA", "MCM", {}, "b2", "0,1"},
                      FinderCase{"MagicInTheTrayPairsWithATappableTile", "PM", "CP", {}, "b1", "1,0"},
                      FinderCase{"MagicInTheTrayTakesABoardMagicTile", "PM", "CM", {}, "b1", "1,0"},
                      FinderCase{"NoPairNoMagic", "AB", "AB", {"A"}, "", ""},
                      FinderCase{"EmptyTray", "", "AAA", {}, "", ""}),
    [](const ::testing::TestParamInfo<FinderCase>& info) { return std::string(info.param.name); });

// ---- shared set-up: client game values and preferences ----

class MemoryPrefs final : public QxFramework::QxPreferencesPlatformApi {
public:
    void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        // The key is looked up first because operator[] would insert an empty entry, after which
        // HasKey would report a key that was never set.
        return strings.contains(key) ? strings[key] : fallback;
    }
    void SetInt(const std::string& key, std::int32_t value) override { ints[key] = value; }
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) override {
        return ints.contains(key) ? ints[key] : fallback;
    }
    void SetFloat(const std::string& key, float value) override { floats[key] = value; }
    float GetFloat(const std::string& key, float fallback) override {
        return floats.contains(key) ? floats[key] : fallback;
    }
    bool HasKey(const std::string& key) override {
        return strings.contains(key) || ints.contains(key) || floats.contains(key);
    }
    void DeleteKey(const std::string& key) override {
        // The key's type is not known here, so it is erased from all three maps.
        strings.erase(key);
        ints.erase(key);
        floats.erase(key);
    }
    void DeleteAll() override {
        strings.clear();
        ints.clear();
        floats.clear();
    }
    // Each test starts with a new, empty store, so there is nothing to move.
    void MigratePrefsData(const std::vector<std::string>&, const std::vector<std::string>&,
                          const std::vector<std::string>&) override {}
    // One map per type: an int stored under a key is not seen by GetString, which returns its
    // fallback.
    std::map<std::string, std::string> strings;
    std::map<std::string, std::int32_t> ints;
    std::map<std::string, float> floats;
};

class GuideTest : public ::testing::Test {
protected:
    GuideTest() {
        // The singletons are reset first, so that the table source, the preferences and the guide
        // state are set up on a clean start.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        tables_ = Corvane::Config::CsvTableSource::Install();
        QxFramework::QxPreferences::SetPlatformApiForTests(std::make_unique<MemoryPrefs>());
        PropUseGuideHelper::ResetForTests();
    }
    ~GuideTest() override {
        // Undone in reverse order: the guide helper is reset while the preferences it uses are
        // still in place, and the singletons go last.
        PropUseGuideHelper::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    void SetGameValues(const std::vector<std::pair<std::string, std::string>>& values) {
        // Three heading lines come before the rows. Each value is written to all five value
        // columns, so it holds whichever of them the config picks. Nothing is quoted, so a value
        // must not contain a comma.
        std::string text = "Key,Value,U0_0,U1_0,U2_0,U0_2\ntypes\nnotes\n";
        for (const auto& [key, value] : values)
            text += key + "," + value + "," + value + "," + value + "," + value + "," + value + "\n";
        // The text replaces the table as a whole: keys from an earlier call are gone, and an empty
        // list switches everything back to its default.
        tables_->SetTableText("config_client_game", text);
    }

    engine::Engine engine;

private:
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
};

// ---- the tray warnings ----

class RecordedTips final : public Corvane::GamePlayer::View::CorePlay::Bag::IWarningTips {
public:
    void WarningAnimation(bool canMatchingTiles) override {
        calls.push_back(canMatchingTiles ? "warn(match)" : "warn(dead end)");
    }
    // The flag is ignored, so the table tells only that a removal was asked for, not how.
    void RemoveWarningAnimation(bool) override { calls.push_back("remove"); }
    std::vector<std::string> calls;
};

struct WarningCase {
    const char* name;
    // "" (off) or the level from which the check runs; the player is on level 1.
    const char* matchingFrom;
    const char* deadEndFrom;
    bool pressure;
    bool matching;
    // The calls expected, in order; an empty list means that the tips must not be touched at all,
    // not even cleared.
    std::vector<std::string> calls;
};

void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.name;
}

class WarningTable : public GuideTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningTable, OnBagChanged) {
    const auto& c = GetParam();
    std::vector<std::pair<std::string, std::string>> values;
    // This tests for the empty string and not for the number: "0" is not empty, so it turns the
    // check on from level 0. For "" both keys are left out of the table.
    if (*c.matchingFrom) {
        values.emplace_back("high_pressure_has_matching_tiles_switch", "true");
        values.emplace_back("high_pressure_has_matching_tiles_switch_level", c.matchingFrom);
    }
    if (*c.deadEndFrom) {
        values.emplace_back("high_pressure_no_matching_tiles_switch", "true");
        values.emplace_back("high_pressure_no_matching_tiles_switch_level", c.deadEndFrom);
    }
    SetGameValues(values);
    // Declared before the control, which holds a pointer to it, so it is destroyed after the
    // control.
    RecordedTips tips;
    GuideTrayFacts tray;
    // The row belongs to the test framework and outlives the control, so a capture by reference is
    // enough.
    tray.isHighPressure = [&c] { return c.pressure; };
    tray.hasMatchingTiles = [&c] { return c.matching; };
    WarningTipsControl control(&tips, tray);
    control.OnBagChanged();
    EXPECT_EQ(tips.calls, c.calls);
}

// Each check speaks only for its own case, so with both on at a dead end there is a single
// warning. A calm tray is cleared once per active check, which gives two removals. "1" in the
// DeadEnd row shows that a level equal to the limit counts, while "2" leaves both checks silent
// for a player on level 1.
INSTANTIATE_TEST_SUITE_P(
    Trays, WarningTable,
    ::testing::Values(WarningCase{"BothChecksOff", "", "", true, false, {}},
                      WarningCase{"MatchingReachable", "0", "", true, true, {"warn(match)"}},
                      WarningCase{"MatchingCheckAtADeadEndSaysNothing", "0", "", true, false, {}},
                      WarningCase{"DeadEnd", "", "1", true, false, {"warn(dead end)"}},
                      WarningCase{"DeadEndCheckWithAMatchSaysNothing", "", "0", true, true, {}},
                      WarningCase{"CalmTrayClearsForEachCheck", "0", "0", false, false, {"remove", "remove"}},
                      WarningCase{"BothOnAtADeadEnd", "0", "0", true, false, {"warn(dead end)"}},
                      WarningCase{"LevelBelowTheCheck", "2", "2", true, true, {}}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

TEST_F(GuideTest, TheGlowShowsOnPlayAndAStopWithoutAParticleHidesIt) {
    auto* go = engine::GameObject::Create("WarningTips");
    auto* view = go->AddComponent<WarningTipsView>();
    // Hidden first, so that the check after Play proves that Play itself switches the object on.
    go->SetActive(false);
    view->Play();
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_TRUE(view->IsPlaying());
    // No particle was added to the object, so there is no fading out to wait for, and the object
    // must be hidden when Stop returns.
    view->Stop();
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_FALSE(go->ActiveSelf());
}

// ---- the booster-use guide ----

class GuideButton final : public engine::Behaviour, public IPropUseGuideItem {
public:
    void StartPropUseGuide(AssetEnum asset, bool isStrong, std::function<void()> finished) override {
        // The start is recorded as the asset's number and the kind of guide, "503 strong" for the
        // magneto.
        starts.push_back(std::to_string(Corvane::ServerData::Actions::ToInt(asset)) +
                         (isStrong ? " strong" : " weak"));
        // Kept but not called, so the flow step stays open just as it does while a real guide
        // popup is showing.
        this->finished = std::move(finished);
    }
    std::vector<std::string> starts;
    std::function<void()> finished;
};

class PropGuideTest : public GuideTest {
protected:
    PropGuideTest() {
        SetGameValues({{"booster_guide_unlock", "true"}});
        auto* go = engine::GameObject::Create("PropView");
        button = go->AddComponent<GuideButton>();
        // The lambdas read the fixture's members at the time of each call, so a test can change
        // the tray after the control has been built.
        tray.isHighPressure = [this] { return pressure; };
        tray.hasMatchingTiles = [this] { return matching; };
        tray.isBagFull = [this] { return full; };
        tray.bagTileCount = [this] { return count; };
        tray.guideOpportunity = [this](AssetEnum) { return opportunity; };
        // Built last, once the tray's functions are filled in and the button is on its object, as
        // the control reaches the button through that object.
        control = std::make_unique<PropUseGuideControl>(AssetEnum::magneto, go, tray);
    }
    // Runs the hook; true when it completed at once.
    bool Finished() {
        bool done = false;
        // False means that a guide has started and holds the flow; true means that the hook let it
        // go straight on.
        control->OnTileAnimationFinished([&done] { done = true; });
        return done;
    }

    GuideButton* button = nullptr;
    GuideTrayFacts tray;
    bool pressure = false, matching = false, full = false;
    // Both start at 0, so the strong guide is due at the first hook unless a test changes one of
    // them.
    std::int32_t count = 0, opportunity = 0;
    std::unique_ptr<PropUseGuideControl> control;
};

TEST_F(PropGuideTest, TheStrongGuideOpensWhenTheTrayHoldsTheGuideCount) {
    EXPECT_FALSE(Finished()) << "guide count 0: at once, on the empty tray";
    EXPECT_EQ(button->starts, std::vector<std::string>{"503 strong"});
    EXPECT_TRUE(PropUseGuideControl::IsGuiding());
    ASSERT_TRUE(button->finished) << "the popup closes the flow step";

    // The button never ran its callback, so the first guide still counts as running and the hook
    // passes straight through.
    EXPECT_TRUE(Finished()) << "no second guide while one runs";
    // Cleared by hand in place of a closing popup. With 2 tiles against a guide count of 0 no
    // guide is due; the check is for the exact count.
    PropUseGuideControl::SetGuiding(false);
    count = 2;
    EXPECT_TRUE(Finished());
    opportunity = 2;
    // The count now fits, 2 against 2, so the full tray alone holds the guide back; the next check
    // shows it once there is room.
    full = true;
    EXPECT_TRUE(Finished()) << "never on a full tray";
    full = false;
    EXPECT_FALSE(Finished());
    EXPECT_EQ(button->starts.size(), 2u);
}

TEST_F(PropGuideTest, OnceUsedOnlyTheWeakGuideShowsAndOnlyAtADeadEnd) {
    control->OnClickProp(AssetEnum::undo);
    EXPECT_FALSE(PropUseGuideHelper::GetPropUseFlag(AssetEnum::magneto)) << "another booster's tap";
    control->OnClickProp(AssetEnum::magneto);
    EXPECT_TRUE(PropUseGuideHelper::GetPropUseFlag(AssetEnum::magneto));

    // The count still equals the guide count, so without the used flag the strong guide would open
    // here.
    EXPECT_TRUE(Finished()) << "a calm tray";
    pressure = true;
    matching = true;
    EXPECT_TRUE(Finished()) << "a tap still saves the tray";
    // High pressure with no match left is the one state that brings up the weak guide.
    matching = false;
    EXPECT_FALSE(Finished());
    EXPECT_EQ(button->starts, std::vector<std::string>{"503 weak"});
}

TEST_F(PropGuideTest, NoGuideWithTheSwitchOffOrWithoutItsButton) {
    SetGameValues({});
    // The count fits and the tray is calm, so only the missing switch stops the guide.
    EXPECT_TRUE(Finished());
    SetGameValues({{"booster_guide_unlock", "true"}});
    engine::Object::Destroy(button->GetGameObject());
    // Destroying takes effect with the frame. The control then has no button to start the guide
    // on, so it must finish at once and leave the guiding flag unset.
    engine.RunFrames(1);
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(PropUseGuideControl::IsGuiding());
}

TEST_F(GuideTest, TheNewlyUnlockedBoosterIsFreeUntilItsUseIsClaimed) {
    EXPECT_FALSE(PropUseGuideHelper::IsFree(AssetEnum::magneto, AssetEnum::magneto)) << "switch off";
    SetGameValues({{"booster_guide_unlock", "true"}});
    EXPECT_TRUE(PropUseGuideHelper::IsFree(AssetEnum::magneto, AssetEnum::magneto));
    EXPECT_FALSE(PropUseGuideHelper::IsFree(AssetEnum::undo, AssetEnum::magneto));
    // Two equal values are not enough: without an unlocked booster nothing is free.
    EXPECT_FALSE(PropUseGuideHelper::IsFree(AssetEnum::none, AssetEnum::none));

    PropUseGuideHelper::SetHaveClaimedUnlockPropReward(true);
    // The claim is stored in the preferences as an int, so it outlasts the level; the fallback of
    // 0 stands for not claimed.
    EXPECT_EQ(QxFramework::QxPreferences::GetInt(PropUseGuideHelper::KeyHaveClaimedUnlockPropReward, 0), 1);
    EXPECT_FALSE(PropUseGuideHelper::IsFree(AssetEnum::magneto, AssetEnum::magneto))
        << "free once, on a replay of the level too";
    PropUseGuideHelper::SetHaveClaimedUnlockPropReward(false);  // a won level
    EXPECT_TRUE(PropUseGuideHelper::IsFree(AssetEnum::magneto, AssetEnum::magneto));
}

}  // namespace
}  // namespace guidestest
