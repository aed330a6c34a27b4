/*
 * Swaps chosen levels for a candidate level, at a set chance, and remembers the outcome. Init
 * loads the test rows, the won-level history and the last decision; TryGetTestLevelId draws once
 * for an index and stores the answer, which IsTestLevel, GetTestLevelId and AddHistoryLevelId then
 * look up. Rows, decisions and history are static and shared by the managers of a run, while
 * preferences carry the last decision and a window of the history over a restart. Test rows are
 * keyed by level number from 1, decisions and history by index from 0.
 */
#include "level/progress/mgr/value_test_manager.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>

#include "core/log/log_manager.h"
#include "core/platform/qx_preferences.h"
#include "level/difficulty/level_select_helper.h"
#include "level/progress/mgr/current_level.h"
#include "state/config/client_config.h"
#include "state/config/value_utils.h"

namespace Corvane::Home::Level::ValueTest {
namespace {

using QxFramework::QxPreferences;

// The text a||b split at | gives two pieces, and a trailing separator gives no extra one; 29:
// split at the colon therefore counts as one piece, not two.
std::vector<std::string> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (const auto piece : Config::ValueUtils::Split(text, separator))
        if (!piece.empty()) pieces.emplace_back(piece);
    return pieces;
}

}  // namespace

void TestData::SetRandom(std::int32_t value) {
    random_ = std::clamp(value, 0, 100);
}

LastState LastState::FromSaveInfo(const std::string& text) {
    LastState state;
    const auto pieces = SplitDroppingEmpty(text, ':');
    // A fresh state is returned so that a half-read index cannot leak out with the failure.
    if (pieces.size() != 2 || !Config::ValueUtils::IntTryParse(pieces[0], state.index_)) return LastState();
    state.levelId_ = pieces[1];
    state._randomFail = state.levelId_ == ValueTestManager::NoNeedToTest;
    state.restored_ = true;
    return state;
}

LastState::LastState(std::int32_t index, const std::string& levelId) : index_(index), restored_(true) {
    // An empty id becomes NoNeedToTest, because it would be saved as 29: and be refused when read
    // back.
    _randomFail = levelId.empty() || levelId == ValueTestManager::NoNeedToTest;
    levelId_ = _randomFail ? ValueTestManager::NoNeedToTest : levelId;
}

std::string LastState::GetSaveInfo() const {
    std::string text = std::to_string(index_);
    text += ':';
    text += _randomFail ? ValueTestManager::NoNeedToTest : levelId_;
    return text;
}

std::map<std::int32_t, TestData>& ValueTestManager::LevelValueTestDatas() {
    static std::map<std::int32_t, TestData> datas;
    return datas;
}

std::map<std::int32_t, std::string>& ValueTestManager::CurrentColdStartTestLevelIdList() {
    static std::map<std::int32_t, std::string> decisions;
    return decisions;
}

ValueTestManager::History& ValueTestManager::UserLevelIdHistory() {
    static History history;
    return history;
}

// Preferences and the members of existing managers are left alone, which lets tests imitate a
// restart.
void ValueTestManager::ResetForTests() {
    LevelValueTestDatas().clear();
    CurrentColdStartTestLevelIdList().clear();
    UserLevelIdHistory().clear();
}

void ValueTestManager::Init(ListRows levelListRawMetas, LevelRows levelRawMetas) {
    _levelListRawMetas = std::move(levelListRawMetas);
    _levelRawMetas = std::move(levelRawMetas);
    switch_ = Config::ClientConfig::GameBoolValue("level_value_test_switch", false);
    // With the switch off no rows, history or decision are loaded, though AddHistoryLevelId still
    // records wins.
    if (!switch_) return;
    ReadTestRows();
    ReadHistory();
    ReadLastState();
}

void ValueTestManager::ReadTestRows() {
    const auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigLevelValueTestRawMeta>();
    if (!rows) return;
    for (const auto& row : *rows) {
        if (!row) continue;
        // A row that throws is logged and the others still load; the data enters the map only once
        // it is complete. A later row for the same level replaces the earlier one.
        try {
            TestData data(row->TestLevelIndex);
            data.SetRandom(row->TestLevelIndexProb);
            for (auto& id : SplitDroppingEmpty(row->LevelIdList, '|')) data.AddTestLevelId(std::move(id));
            LevelValueTestDatas().insert_or_assign(row->TestLevelIndex, std::move(data));
        } catch (...) {
            Basic::Log::LogManager::LogFatal(
                "TestLevel " + std::to_string(row->TestLevelIndex) + " init fail", std::current_exception(),
                "LevelValueTest", "P2");
        }
    }
}

void ValueTestManager::ReadHistory() {
    History history;
    for (const auto& piece :
         SplitDroppingEmpty(QxPreferences::GetString(ValueTestManagerHistoryLevelListV2, ""), '|')) {
        const auto parts = SplitDroppingEmpty(piece, ':');
        std::int32_t index = 0;
        if (parts.size() != 2 || !Config::ValueUtils::IntTryParse(parts[0], index)) continue;
        // The first entry for an index wins, so the list keeps one entry per level, as
        // AddHistoryLevelId expects.
        const bool known =
            std::any_of(history.begin(), history.end(), [index](const auto& e) { return e.first == index; });
        if (!known) history.emplace_back(index, parts[1]);
    }
    UserLevelIdHistory() = std::move(history);
}

void ValueTestManager::ReadLastState() {
    const std::string saved = QxPreferences::GetString(ValueTestManagerCurrentTestStateKeyV2, "");
    if (saved.empty()) return;
    _lastState = LastState::FromSaveInfo(saved);
    // A saved NoNeedToTest is restored as well, so a restart does not give that level a second
    // draw.
    if (_lastState->Restored())
        CurrentColdStartTestLevelIdList()[_lastState->Index()] = _lastState->LevelId();
}

// Answers from the stored decision if there is one, otherwise draws: chance first, then one of the
// candidates that pass the filters. The outcome is stored even when it is NoNeedToTest, so asking
// again does not change it; NotATestLevel is returned unstored.
std::string ValueTestManager::TryGetTestLevelId(std::int32_t indexFromZero) {
    auto& decisions = CurrentColdStartTestLevelIdList();
    if (const auto found = decisions.find(indexFromZero); found != decisions.end()) return found->second;
    const auto test = LevelValueTestDatas().find(indexFromZero + 1);
    if (test == LevelValueTestDatas().end()) return NotATestLevel;

    _avoidTheSameLevelIds.clear();
    const auto listCount = static_cast<std::int64_t>(_levelListRawMetas.size());
    // Starts behind the level itself and covers one position fewer than the interval: with an
    // interval of 20, index 29 looks at 30 to 48, or less at the end of the list. 64-bit
    // arithmetic keeps the sum from overflowing.
    for (std::int64_t k = std::int64_t{indexFromZero} + 1;
         k < std::int64_t{indexFromZero} + AvoidTheSameLevelIdInterval && k < listCount; ++k)
        _avoidTheSameLevelIds.insert(
            ZurLevelDda::LevelSelectHelper::GetLevelIdInfo(_levelListRawMetas[static_cast<std::size_t>(k)]));
    // The whole history in memory counts here, including entries too old to be saved.
    for (const auto& [index, text] : UserLevelIdHistory()) _avoidTheSameLevelIds.insert(text);

    std::mt19937 random(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::string result = NoNeedToTest;
    // The draw is 0 to 99, so a chance of 100 passes every time, 0 never, and 30 in 30 of 100
    // cases.
    if (std::uniform_int_distribution<std::int32_t>(0, 99)(random) < test->second.Random()) {
        std::vector<std::string> candidates;
        for (const auto& id : test->second.TestLevelIds()) {
            if (_avoidTheSameLevelIds.count(id)) continue;
            const auto row = _levelRawMetas.find(id);
            if (row == _levelRawMetas.end() || !row->second) continue;
            if (!Templates::TemplateFileManager::Instance().TemplateFileExist(row->second->TemplateId()))
                continue;
            candidates.push_back(id);
        }
        // Without this check, size() - 1 would wrap around on an empty list.
        if (!candidates.empty()) {
            const auto pick = std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random);
            result = candidates[pick];
        }
    }
    // Stored before the preferences are written, so a write that throws still leaves the decision
    // standing for this run.
    decisions[indexFromZero] = result;
    _lastState = LastState(indexFromZero, result);
    QxPreferences::SetString(ValueTestManagerCurrentTestStateKeyV2, _lastState->GetSaveInfo());
    return result;
}

// Looks up only: the result is nullopt until TryGetTestLevelId has decided the current level or a
// restart has restored it.
std::optional<std::string> ValueTestManager::GetTestLevelId() const {
    const auto& decisions = CurrentColdStartTestLevelIdList();
    const auto found = decisions.find(CurrentLevelNumber() - 1);
    if (found == decisions.end()) return std::nullopt;
    return found->second;
}

bool ValueTestManager::IsTestLevel() const {
    if (!switch_) return false;
    const auto id = GetTestLevelId();
    return id && *id != NotATestLevel && *id != NoNeedToTest;
}

void ValueTestManager::AddHistoryLevelId(const std::string& levelId) {
    const std::int32_t current = CurrentLevelNumber() - 1;
    std::string text = levelId;
    // IsTestLevel is true only when a decision was found, so the dereferenced optional holds a
    // value.
    if (IsTestLevel()) text = *GetTestLevelId();
    auto& history = UserLevelIdHistory();
    const auto found =
        std::find_if(history.begin(), history.end(), [current](const auto& e) { return e.first == current; });
    // A level recorded twice keeps one entry, with the newer id.
    if (found != history.end())
        found->second = std::move(text);
    else
        history.emplace_back(current, std::move(text));
    SaveHistory(current);
}

void ValueTestManager::SaveHistory(std::int32_t current) const {
    std::string saved;
    for (const auto& [index, text] : UserLevelIdHistory()) {
        // Both ends count: at index 30 with an interval of 20 the saved entries are 10 to 30,
        // which is 21 levels. Entries left out stay in memory.
        if (std::int64_t{index} < std::int64_t{current} - AvoidTheSameLevelIdInterval || index > current)
            continue;
        saved += std::to_string(index);
        saved += ':';
        saved += text;
        saved += '|';
    }
    QxPreferences::SetString(ValueTestManagerHistoryLevelListV2, saved);
}

void ValueTestManager::PreDownLoadTemplateFiles(const std::string& reason) {
    if (!switch_) return;
    if (!_templateFilesDownloader)
        _templateFilesDownloader = std::make_unique<Templates::TemplateFilesDownloader>("ValueTestManager");
    const std::int32_t count = Config::ClientConfig::GameIntValue("level_pre_download_count", 5);
    const std::int32_t current = CurrentLevelNumber();
    // The level number is the key of the test rows, so no 1 is taken off. A count of 5 at level 10
    // covers 10 to 14, the current level included; 0 or less covers nothing.
    for (std::int64_t level = current; level < std::int64_t{current} + count; ++level) {
        const auto test = LevelValueTestDatas().find(static_cast<std::int32_t>(level));
        if (test == LevelValueTestDatas().end()) continue;
        for (const auto& id : test->second.TestLevelIds()) {
            const auto row = _levelRawMetas.find(id);
            if (row == _levelRawMetas.end() || !row->second) continue;
            _templateFilesDownloader->TryEnqueue(row->second->TemplateId(), static_cast<std::int32_t>(level),
                                                 reason);
        }
    }
    // Started once, after the loop has offered the candidates of the whole range.
    _templateFilesDownloader->Start();
}

}  // namespace Corvane::Home::Level::ValueTest
