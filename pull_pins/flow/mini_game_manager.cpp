/*
 * Turns the configured rows into a list of mini-game levels, decides whether the player's current
 * level has one due, and opens its visit. OnInit builds both the sorted list and the index by
 * level, which the lookups and the downloads read, so it has to run first. Passed progress is a
 * single highest level kept in both the preferences and the player state. Loading, a user data
 * sync and each saved pass restart a background download of the scenes needed next.
 */
#include "pull_pins/flow/mini_game_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/platform/coroutine_util.h"
#include "core/platform/qx_preferences.h"
#include "pull_pins/flow/tile_pull_pins_entry.h"
#include "pull_pins/runtime/pull_pins_audio.h"
#include "pull_pins/views/local_asset_helper.h"
#include "state/rules/request.h"

namespace TilePullPins {

namespace {

using Corvane::ServerData::Requests::Request;
using QxFramework::QxPreferences;

// One pair for the class, seeded as the platform seeds by default: the first decides whether a
// row plays a value-test scene, the second picks it.
std::mt19937& UseValueTest() {
    static std::mt19937 random;
    return random;
}
std::mt19937& PickValueTest() {
    static std::mt19937 random;
    return random;
}

// Empty pieces are kept: "a||b" gives "a", "" and "b", and an empty list gives one empty piece.
// The result therefore has at least one element, which EntryOf needs for its `size() - 1`.
std::vector<std::string> Pieces(const std::string& list) {
    std::vector<std::string> pieces;
    std::string::size_type from = 0;
    for (;;) {
        const auto bar = list.find('|', from);
        pieces.push_back(list.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) return pieces;
        from = bar + 1;
    }
}

// The player state's copy; before the store has started it answers nothing and takes nothing.
std::int32_t StateProgress() {
    try {
        return Request::GetInt(MiniGameManager::MiniGameLevelProgressKey, -1);
    } catch (const std::exception&) {
        // Below level 0, so that a missing copy does not make level 0 count as passed.
        return -1;
    }
}

void StoreStateProgress(std::int32_t level) {
    try {
        Request::SetInt(MiniGameManager::MiniGameLevelProgressKey, level);
    } catch (const std::exception&) {
        // Not started yet: the preference alone holds it until the next pass.
    }
}

}  // namespace

MiniGameManager::MiniGameManager() = default;

MiniGameManager::~MiniGameManager() {
    // The download routine holds its own share of this state, so the flag still reaches it once
    // the manager is gone.
    downloading_->running = false;
}

// Makes and installs a manager when the slot is empty or holds another type. The returned
// reference relies on the slot to keep the object alive after `made` goes out of scope.
MiniGameManager& MiniGameManager::Instance() {
    if (auto* installed = dynamic_cast<MiniGameManager*>(Installed().get())) return *installed;
    auto made = std::make_shared<MiniGameManager>();
    SetInstance(made);
    return *made;
}

// Chooses the scene once, as the list is built, so a level keeps it until the next OnInit.
ConfigMinigameSceneMeta MiniGameManager::EntryOf(const Corvane::Config::ConfigMinigameSceneRawMeta& row) {
    std::string scene = row.MiniGameLevelID;
    bool valueTest = false;
    if (IsValueTestOpen()) {
        std::uniform_int_distribution<int> percent(0, 99);
        // The draw plus one lies in 1 to 100: a ValueTestProb of 30 is met by draws 0 to 29, 0
        // never matches and 100 always does.
        if (percent(UseValueTest()) + 1 <= row.ValueTestProb) {
            const auto pieces = Pieces(row.ValueTestLevelIDList);
            // The second generator is used only after a hit, so picking a scene does not shift the
            // percentage draws of later rows.
            std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
            const std::string& picked = pieces[pick(PickValueTest())];
            // An empty piece keeps the row's own scene and leaves the entry unmarked as a value
            // test.
            if (!picked.empty()) {
                scene = picked;
                valueTest = true;
            }
        }
    }
    return ConfigMinigameSceneMeta(std::move(scene), row.MiniGameLevel, row.CoinReward, valueTest);
}

void MiniGameManager::OnInit() {
    levelList_.clear();
    levelIndex_.clear();
    if (DataList()) {
        if (auto rows = DataList()->AllRawMetas())
            for (const auto& row : *rows)
                if (row) levelList_.push_back(EntryOf(*row));
    }
    // Rows of the same level keep their data order, and `emplace` below ignores later duplicates,
    // so the first row of a level wins in the index. GetDownloadIds relies on the ascending order.
    std::stable_sort(levelList_.begin(), levelList_.end(),
                     [](const auto& a, const auto& b) { return a.MiniGameLevel < b.MiniGameLevel; });
    for (const auto& entry : levelList_) levelIndex_.emplace(entry.MiniGameLevel, entry);
    ArtPullPins::Raw::PullPinsAudio::RegisterAudio();
    PreDownload();
}

void MiniGameManager::OnUserDataSynced() {
    // The current level and the passed progress may both differ after a sync, so the scenes to
    // fetch are worked out again.
    PreDownload();
}

bool MiniGameManager::ShouldShowMiniGameLevel() {
    const std::int32_t level = GetLevelIndex();
    return MiniGameEnabled() && HasLevelForLevelIndex(level) && !HasPassedLevel(level) &&
           ResourcesHasScene(level);
}

// Checks neither the switch, the passed progress nor the resources; that is the job of
// ShouldShowMiniGameLevel. Without an entry nothing opens.
void MiniGameManager::ShowCurrentMiniGameLevel() {
    if (auto meta = GetLevelForLevelIndex(GetLevelIndex())) GotoMiniGameLevel(*meta);
}

bool MiniGameManager::GotoMiniGameLevel(const ConfigMinigameSceneMeta& meta) {
    // A second tap while the first visit's popup opens would stack a second visit on it.
    if (visitRunning_) return false;
    // Raised before the routine starts, so a call made while it opens is refused. It is not
    // lowered here: the end of the visit has to do that.
    visitRunning_ = true;
    QxFramework::CoroutineUtil::StartCoroutine(TilePullPinsEntry::Open(meta));
    return true;
}

std::int32_t MiniGameManager::GetLevelIndex() {
    return LevelInfo() ? LevelInfo()->GetCurrentLevel() : 0;
}

bool MiniGameManager::HasLevelForLevelIndex(std::int32_t level) const {
    return levelIndex_.count(level) != 0;
}

std::optional<ConfigMinigameSceneMeta> MiniGameManager::GetLevelForLevelIndex(std::int32_t level) const {
    const auto found = levelIndex_.find(level);
    if (found == levelIndex_.end()) return std::nullopt;
    return found->second;
}

// The higher copy wins: with -1 in the preferences and 12 in the player state, the progress is 12.
std::int32_t MiniGameManager::PassedProgress() {
    return std::max(QxPreferences::GetInt(MiniGameLevelProgressKey, -1), StateProgress());
}

// Progress is one highest level, not a set: once 20 is passed, an entry at 10 counts as passed
// too.
bool MiniGameManager::HasPassedLevel(std::int32_t level) const {
    return PassedProgress() >= level;
}

void MiniGameManager::SaveHasPassedLevel(std::int32_t level) {
    // An earlier entry passed later (a skip from an old popup) must not make later ones due.
    const std::int32_t kept = std::max(PassedProgress(), level);
    QxPreferences::SetInt(MiniGameLevelProgressKey, kept);
    QxPreferences::Save();
    StoreStateProgress(kept);
    // Runs after both stores, so the level just passed drops out of the download list.
    PreDownload();
}

void MiniGameManager::SaveGetLevelBonus(const ConfigMinigameSceneMeta& meta) {
    if (Bonus()) Bonus()->PrepareBonus(meta.CoinReward, ShouldShowCustomFinishPage() ? 1 : 0);
}

// Without a level pass popup nothing is shown and `finishedCallback` is not called.
void MiniGameManager::ShowCustomFinishPage(std::int32_t coin, std::int32_t retryTimes,
                                           std::function<void()> finishedCallback) {
    if (LevelPassPopup()) LevelPassPopup()->ShowFinishPage(coin, retryTimes, std::move(finishedCallback));
}

// Without a configuration this switch reads as off, as do the ones below.
bool MiniGameManager::MiniGameEnabled() {
    return Config() && Config()->minigame_switch();
}
bool MiniGameManager::PopupNewStyle() {
    return Config() && Config()->minigame_entry_popup_new_style_switch();
}
bool MiniGameManager::MiniGamePreGamePopupSwitch() {
    return Config() && Config()->minigame_pre_game_popup_switch();
}
bool MiniGameManager::IsValueTestOpen() {
    return Config() && Config()->minigame_level_value_test_switch();
}
bool MiniGameManager::ShouldShowCustomFinishPage() {
    return Config() && Config()->minigame_get_story_star_switch();
}

bool MiniGameManager::ResourcesHasScene(std::int32_t level) const {
    const auto entry = GetLevelForLevelIndex(level);
    return entry && ResourcesHasScene(entry->MiniGameLevelID);
}

bool MiniGameManager::ResourcesHasScene(const std::string& sceneId) {
    return ArtPullPins::Load::LocalAssetHelper::HasScene(sceneId, false);
}

void MiniGameManager::PreDownload() {
    if (!MiniGameEnabled()) return;
    StopDownload();
    // A fresh state for each run: raising the flag on the old one could revive a routine that was
    // just told to stop.
    downloading_ = std::make_shared<Downloading>();
    downloading_->ids = GetDownloadIds();
    downloading_->running = true;
    preDownload_ = QxFramework::CoroutineUtil::StartCoroutine(PreDownloadEnumerator(downloading_));
}

void MiniGameManager::StopDownload() {
    downloading_->running = false;
    if (preDownload_.Running()) QxFramework::CoroutineUtil::StopCoroutine(preDownload_);
    preDownload_ = {};
}

// Gives at most two scenes. With entries at 10, 20 and 30 and the player at 20, it returns those
// of 20 and 30, or only 30 once 20 is passed; at 15 it returns only 20.
std::vector<std::string> MiniGameManager::GetDownloadIds() {
    std::vector<std::string> ids;
    if (!MiniGameEnabled()) return ids;
    const std::int32_t level = GetLevelIndex();
    if (auto due = GetLevelForLevelIndex(level); due && !HasPassedLevel(level))
        ids.push_back(due->MiniGameLevelID);
    // The next one is the first entry above the current level, whether or not it has one.
    const auto next = std::find_if(levelList_.begin(), levelList_.end(),
                                   [level](const auto& entry) { return entry.MiniGameLevel > level; });
    if (next != levelList_.end()) ids.push_back(next->MiniGameLevelID);
    return ids;
}

engine::Routine MiniGameManager::PreDownloadEnumerator(std::shared_ptr<Downloading> state) {
    for (const std::string& id : state->ids) {
        if (!state->running) break;
        state->id = id;
        if (!ResourcesHasScene(id)) continue;
        // Shared with the callback, so the result stays valid whichever of the two is released
        // last.
        auto downloaded = std::make_shared<bool>(false);
        engine::Routine checking =
            ArtPullPins::Load::LocalAssetHelper::IsDownloaded(id, [downloaded](bool d) { *downloaded = d; });
        co_yield std::move(checking);
        // The run may have been stopped during the check, and then no fetch should start.
        if (!state->running) break;
        if (*downloaded) continue;
        // A failed fetch is tried again when the visit opens the level.
        engine::Routine loading = ArtPullPins::Load::LocalAssetHelper::LoadEnumerator(id, nullptr);
        co_yield std::move(loading);
    }
    state->id.clear();
    state->running = false;
}

}  // namespace TilePullPins
