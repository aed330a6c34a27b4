/*
 * Builds the batch-run scene and plays the jobs in it while two labels show the progress. The
 * registered function creates a root object with the table provider, the launcher and the manager
 * behaviour, plus a canvas with the view. Once started, the behaviour's routine waits for the
 * launch to complete, prepares the jobs, performs them one per frame and finally calls Finish and
 * onFinished.
 */
#include "devtools/bot/batch_scene/level_bot_batch_run_scene.h"

#include <string>
#include <utility>

#include "devtools/bot/batch_scene/level_bot_batch_run_launcher.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/waits.h"
#include "launch/framework/manager/launch_manager.h"

namespace Corvane::LevelBot {

namespace {

// A label across the canvas, its top `top` pixels below the canvas's top.
engine::ui::Text* Label(const char* name, engine::GameObject* canvas, float top) {
    auto* rect = engine::ui::RectTransform::Create(name, canvas);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    // The anchors span the canvas's top edge, so the width is the canvas's less 40, which the
    // centred pivot splits into 20 on each side. The height is 160: labels at 40 and 220 cover 40
    // to 200 and 220 to 380 and do not overlap.
    rect->SetSizeDelta({-40, 160});
    rect->SetAnchoredPosition({0, -top});
    auto* text = rect->GetGameObject()->AddComponent<engine::ui::Text>();
    text->SetFontSize(36);
    text->SetAlignment(engine::ui::TextAnchor::UpperLeft);
    return text;
}

}  // namespace

std::string LevelBotBatchRunInfoView::GetProgress(std::int32_t leftLevelCount) const {
    return GetBatchProgress(leftLevelCount, _totalLevelCount);
}

void LevelBotBatchRunInfoView::UpdateUi(std::int32_t leftLevelCount,
                                        const AutoRunBotLevelInfo& curLevelInfo) {
    if (auto* progress = progressText.Get()) progress->SetText(GetProgress(leftLevelCount));
    if (auto* info = curLevelInfoText.Get()) {
        std::string text = "TemplateId: ";
        text += curLevelInfo.TemplateId;
        text += "\n TileTypeCount: ";
        text += std::to_string(curLevelInfo.TileTypeCount);
        text += " \n RandomeSeed: ";
        text += std::to_string(curLevelInfo.RandomSeed);
        info->SetText(std::move(text));
    }
}

void LevelBotBatchRunManagerBehaviour::Start() {
    StartRoutine(Run(this));
}

// The routine holds a Ref instead of a plain pointer because the behaviour may be destroyed while
// it is suspended. It has to be tested after each wait before it is used again.
engine::Routine LevelBotBatchRunManagerBehaviour::Run(engine::Ref<LevelBotBatchRunManagerBehaviour> self) {
    while (!Basic::Launch::LaunchManager::AllDone()) co_yield engine::NextFrame;
    if (!self) co_return;
    if (!self->manager_.Prepare(self->jobFile)) {
        // Listeners learn here that there was nothing to run; the view is never initialized and
        // Finish is not called.
        if (self->onFinished) self->onFinished(false);
        co_return;
    }
    // The total has to be set before the first UpdateUi, which shows the entries left against it.
    if (auto* view = self->infoView.Get()) view->Init(self->manager_.GetProgress().TotalEntries);
    co_yield engine::WaitSeconds(0.2);
    // One run a frame, so the labels show each.
    const LevelBotBatchRunManager::ProgressCallback progress =
        [self](const LevelBotBatchRunManager::Progress& p, const AutoRunBotLevelInfo& entry) {
            // The callback keeps its own Ref and tests it as well, so a call after the behaviour
            // is gone does nothing.
            if (!self) return;
            if (self->infoView) self->infoView->UpdateUi(p.EntriesLeft, entry);
            if (self->onProgress) self->onProgress(p, entry);
        };
    while (self && self->manager_.RunOne(progress)) co_yield engine::NextFrame;
    if (!self) co_return;
    self->manager_.Finish(self->toolOutput);
    if (self->onFinished) self->onFinished(true);
}

void RegisterLevelBotBatchRunScene(engine::SceneManager& scenes, std::optional<std::filesystem::path> jobFile,
                                   std::function<void(LevelBotBatchRunManagerBehaviour&)> configure) {
    scenes.Register(LevelBotBatchRunSceneName,
                    [jobFile = std::move(jobFile), configure = std::move(configure)](engine::Scene&) {
                        auto* root = engine::GameObject::Create(LevelBotBatchRunSceneName);
                        // The provider must sit on the same object as the launcher, which searches
                        // its own components for it. Without it the launch would not complete and
                        // the routine would keep waiting.
                        root->AddComponent<LevelBotLaunchModulesProvider>();
                        root->AddComponent<LevelBotBatchRunLauncher>();
                        auto* manager = root->AddComponent<LevelBotBatchRunManagerBehaviour>();
                        // Copied, not moved, so the registered function still has the job file if
                        // the scene is loaded again.
                        manager->jobFile = jobFile;

                        auto* canvasRect = engine::ui::RectTransform::Create("LevelBotBatchRunInfo");
                        canvasRect->SetAnchorMin({0, 0});
                        canvasRect->SetAnchorMax({1, 1});
                        canvasRect->SetSizeDelta({0, 0});
                        auto* canvas = canvasRect->GetGameObject();
                        canvas->AddComponent<engine::ui::Canvas>();
                        auto* view = canvas->AddComponent<LevelBotBatchRunInfoView>();
                        view->progressText = Label("Progress", canvas, 40);
                        view->curLevelInfoText = Label("CurLevelInfo", canvas, 220);
                        manager->infoView = view;
                        // Runs last, when the job file and labels are in place, so the caller can
                        // override them and attach its callbacks.
                        if (configure) configure(*manager);
                    });
}

}  // namespace Corvane::LevelBot
