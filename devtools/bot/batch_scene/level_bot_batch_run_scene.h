#pragma once
// The batch-run scene: the launcher with its tables, the run manager and two progress labels.
// Once the launch has ended the manager reads the job file and plays one run a frame, then
// copies the database and runs the analysis tool.
//
//   RegisterLevelBotBatchRunScene(engine.Scenes(), jobFile);
//   engine.Scenes().LoadScene(LevelBotBatchRunSceneName);
//
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "devtools/bot/level_bot_batch.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/text.h"

namespace Corvane::LevelBot {

inline constexpr const char* LevelBotBatchRunSceneName = "LevelBotBatchRun";

class LevelBotBatchRunInfoView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Text> curLevelInfoText;

    void Init(std::int32_t totalLevelCount) { _totalLevelCount = totalLevelCount; }
    void UpdateUi(std::int32_t leftLevelCount, const AutoRunBotLevelInfo& curLevelInfo);
    std::string GetProgress(std::int32_t leftLevelCount) const;

private:
    std::int32_t _totalLevelCount = 0;
};

class LevelBotBatchRunManagerBehaviour : public engine::Behaviour {
public:
    // The labels; none updates nothing.
    engine::Ref<LevelBotBatchRunInfoView> infoView;
    // The job file; none reads the working directory's.
    std::optional<std::filesystem::path> jobFile;
    // Told after each run, beside the labels.
    LevelBotBatchRunManager::ProgressCallback onProgress;
    // The analysis tool's output lines.
    ShellUtils::Callback toolOutput;
    // Told once the batch has ended (false when there was nothing to run).
    std::function<void(bool ran)> onFinished;

    const LevelBotBatchRunManager& Manager() const { return manager_; }

protected:
    void Start() override;

private:
    static engine::Routine Run(engine::Ref<LevelBotBatchRunManagerBehaviour> self);

    LevelBotBatchRunManager manager_;
};

// The scene builds the launcher on its own object with the game's client tables, the run manager
// over `jobFile` and the labels on a canvas. `configure` (may be empty) sees the manager first.
void RegisterLevelBotBatchRunScene(engine::SceneManager& scenes, std::optional<std::filesystem::path> jobFile,
                                   std::function<void(LevelBotBatchRunManagerBehaviour&)> configure = {});

}  // namespace Corvane::LevelBot
