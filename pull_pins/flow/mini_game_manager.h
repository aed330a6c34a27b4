#pragma once
// The mini-game levels of the play button: the entries built from "config_minigame_scene" (the
// value-test scene drawn once per start), whether one is due for the player's next level, the
// visit that plays it, the pass progress, the scenes fetched ahead and the reward.
//
//   auto& games = MiniGameManager::Instance();     // installed by the "MiniGame" launch module
//   if (games.ShouldShowMiniGameLevel()) games.ShowCurrentMiniGameLevel();
//
// The progress is a high-water mark kept twice, in the preference and in the player state's
// key-value records, and the larger counts: a restore or a second device never makes a paid
// mini-game due again. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "pull_pins/i_mini_game_manager.h"

namespace TilePullPins {

struct ConfigMinigameSceneMeta {
    ConfigMinigameSceneMeta() = default;
    ConfigMinigameSceneMeta(std::string miniGameLevelID, std::int32_t miniGameLevel, std::int32_t coinReward,
                            bool isValueTestLevel)
        : MiniGameLevelID(std::move(miniGameLevelID)),
          MiniGameLevel(miniGameLevel),
          CoinReward(coinReward),
          IsValueTestLevel(isValueTestLevel) {}

    std::string MiniGameLevelID;  // the scene actually played
    std::int32_t MiniGameLevel = 0;
    std::int32_t CoinReward = 0;
    bool IsValueTestLevel = false;
};

class MiniGameManager : public IMiniGameManager {
public:
    static constexpr const char* MiniGameLevelProgressKey = "MiniGameManager_MiniGameLevelProgressKey";

    MiniGameManager();
    ~MiniGameManager() override;

    // The installed manager; made and installed on first use when the launch has not yet.
    static MiniGameManager& Instance();

    void OnUserDataSynced() override;
    bool ShouldShowMiniGameLevel() override;
    void ShowCurrentMiniGameLevel() override;
    // Starts the visit on the shared routine host; false (nothing started) while a visit runs.
    bool GotoMiniGameLevel(const ConfigMinigameSceneMeta& meta);
    // A visit is between its start and its end.
    bool VisitRunning() const { return visitRunning_; }
    // The visit's end; only the visit calls it.
    void VisitEnded() { visitRunning_ = false; }

    std::int32_t GetLevelIndex();
    bool HasLevelForLevelIndex(std::int32_t level) const;
    std::optional<ConfigMinigameSceneMeta> GetLevelForLevelIndex(std::int32_t level) const;
    // Entries sorted by level, the first of equal levels first.
    const std::vector<ConfigMinigameSceneMeta>& LevelList() const { return levelList_; }

    // The larger of the two stored marks is at least `level`.
    bool HasPassedLevel(std::int32_t level) const;
    // The stored mark, -1 before anything was passed.
    static std::int32_t PassedProgress();
    // Raises both marks to `level` (a lower level leaves them), then fetches ahead again.
    void SaveHasPassedLevel(std::int32_t level);
    // The visit's reward: its coins, and a level star when the pass page shows.
    void SaveGetLevelBonus(const ConfigMinigameSceneMeta& meta);
    void ShowCustomFinishPage(std::int32_t coin, std::int32_t retryTimes,
                              std::function<void()> finishedCallback);

    bool MiniGameEnabled();
    bool PopupNewStyle();
    bool MiniGamePreGamePopupSwitch();
    bool IsValueTestOpen();
    bool ShouldShowCustomFinishPage();

    bool ResourcesHasScene(std::int32_t level) const;
    static bool ResourcesHasScene(const std::string& sceneId);

    void PreDownload();
    void StopDownload();
    // The due scene and the first one above the current level.
    std::vector<std::string> GetDownloadIds();
    // The scene the running fetch handles; empty when none.
    const std::string& DownloadingId() const { return downloading_->id; }

protected:
    void OnInit() override;

private:
    struct Downloading {
        std::vector<std::string> ids;
        std::string id;
        bool running = false;
    };
    ConfigMinigameSceneMeta EntryOf(const Corvane::Config::ConfigMinigameSceneRawMeta& row);
    static engine::Routine PreDownloadEnumerator(std::shared_ptr<Downloading> state);

    std::map<std::int32_t, ConfigMinigameSceneMeta> levelIndex_;
    std::vector<ConfigMinigameSceneMeta> levelList_;
    std::shared_ptr<Downloading> downloading_ = std::make_shared<Downloading>();
    engine::RoutineHandle preDownload_;
    bool visitRunning_ = false;
};

}  // namespace TilePullPins
