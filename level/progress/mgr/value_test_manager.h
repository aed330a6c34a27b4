#pragma once
// Value tests: for a configured share of players, a level is played as one candidate level row
// instead of what the level list gives, so the candidate can be measured on real play. The
// decision is taken once per level, on first request, avoiding candidates the player won
// recently or meets in the next levels, and the last one survives a restart. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/progress/level_raw_meta.h"
#include "level/progress/templates/template_files.h"

namespace Corvane::Home::Level::ValueTest {

class TestData {
public:
    explicit TestData(std::int32_t levelIndex) : _levelIndex(levelIndex) {}

    std::int32_t LevelIndex() const { return _levelIndex; }
    const std::vector<std::string>& TestLevelIds() const { return testLevelIds_; }
    // The chance in percent, 0 to 100.
    std::int32_t Random() const { return random_; }

    void AddTestLevelId(std::string id) { testLevelIds_.push_back(std::move(id)); }
    void SetRandom(std::int32_t value);

private:
    std::int32_t _levelIndex;
    std::vector<std::string> testLevelIds_;
    std::int32_t random_ = 100;
};

// The last decision, as saved: "<index>:<level id>" or "<index>:NoNeedToTest".
class LastState {
public:
    // Restores nothing (Restored() false) unless the text is two pieces whose first is a number.
    static LastState FromSaveInfo(const std::string& text);
    LastState(std::int32_t index, const std::string& levelId);

    bool Restored() const { return restored_; }
    std::int32_t Index() const { return index_; }
    const std::string& LevelId() const { return levelId_; }
    bool RandomFail() const { return _randomFail; }
    std::string GetSaveInfo() const;

private:
    LastState() = default;

    std::int32_t index_ = 0;
    std::string levelId_;
    bool _randomFail = false;
    bool restored_ = false;
};

class ValueTestManager {
public:
    using ListRows = Templates::LevelPreDownloader::ListRows;
    using LevelRows = Templates::LevelPreDownloader::LevelRows;

    static constexpr const char* ValueTestManagerCurrentTestStateKeyV2 =
        "ValueTestManagerCurrentTestStateKeyV2";
    static constexpr const char* ValueTestManagerHistoryLevelListV2 = "ValueTestManagerHistoryLevelListV2";
    static constexpr const char* NoNeedToTest = "NoNeedToTest";
    static constexpr const char* NotATestLevel = "NotATestLevel";
    static constexpr std::int32_t AvoidTheSameLevelIdInterval = 20;

    void Init(ListRows levelListRawMetas, LevelRows levelRawMetas);

    // A candidate id, NoNeedToTest or NotATestLevel; decides on first request.
    std::string TryGetTestLevelId(std::int32_t indexFromZero);
    bool IsTestLevel() const;
    // The decision already taken for the current level; never decides.
    std::optional<std::string> GetTestLevelId() const;
    // Records a won level; called before the level number advances.
    void AddHistoryLevelId(const std::string& levelId);
    void PreDownLoadTemplateFiles(const std::string& reason);

    bool Switch() const { return switch_; }

    // The class-wide tables: the same for every instance of a run.
    static std::map<std::int32_t, TestData>& LevelValueTestDatas();
    static std::map<std::int32_t, std::string>& CurrentColdStartTestLevelIdList();
    // Tests only: a new run.
    static void ResetForTests();

private:
    // Level index from zero → level-id text, in the order first recorded.
    using History = std::vector<std::pair<std::int32_t, std::string>>;
    static History& UserLevelIdHistory();

    void ReadTestRows();
    void ReadHistory();
    void ReadLastState();
    void SaveHistory(std::int32_t current) const;

    bool switch_ = false;
    std::optional<LastState> _lastState;
    std::set<std::string> _avoidTheSameLevelIds;
    std::unique_ptr<Templates::TemplateFilesDownloader> _templateFilesDownloader;
    LevelRows _levelRawMetas;
    ListRows _levelListRawMetas;
};

// Kept for the name only.
class ValueTestPreDownloader {};

}  // namespace Corvane::Home::Level::ValueTest
