/*
 * Loads the level offered by the entry popup and places it, scaled down, under this view.
 * SetSceneId stores the id and calls Load, which either starts the routine on the popup or marks
 * the load pending until the popup's Start calls StartPending. The routine checks whether the
 * level is local, opens it through Open::OpenScene while feeding the progress bar, and hands the
 * result to SetSceneGameObject. That last step sets the popup's hasFile and data id, which its
 * play button depends on. Since the view can vanish during a wait, the routine works through a Ref
 * that it tests again afterwards.
 */
#include "pull_pins/views/pp_scene_view.h"

#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "pull_pins/runtime/pull_pins_audio.h"
#include "pull_pins/views/art_open.h"
#include "pull_pins/views/local_asset_helper.h"
#include "pull_pins/views/mini_game_popups.h"
#include "pull_pins/views/progress_view.h"
#include "ui_binding/assets/art_reference.h"

namespace ArtPullPins::Art {

namespace {

void ShowContent(ArtPpEntryPopupPrefab* popup) {
    if (!popup) return;
    if (auto* content = popup->ContentView()) content->SetActive(true);
}

}  // namespace

// The search starts at this object and climbs through its parents, so the nearest popup wins. A
// found popup is kept; a failed search is repeated on the next call.
ArtPpEntryPopupPrefab* PpSceneView::Popup() {
    if (!artPpEntryPopupPrefab)
        for (auto* go = GetGameObject(); go; go = go->Parent())
            if (auto* popup = go->GetComponent<ArtPpEntryPopupPrefab>()) {
                artPpEntryPopupPrefab = popup;
                break;
            }
    return artPpEntryPopupPrefab.Get();
}

void PpSceneView::SetSceneId(const std::string& id) {
    if (id.empty() || id == _sceneId) return;
    // Stored before Load because the routine reads the id from this field. If several ids arrive
    // while the load is pending, only the last one is loaded.
    _sceneId = id;
    Load();
}

void PpSceneView::StartPending() {
    if (pending_) Load();
}

void PpSceneView::Load() {
    // On the popup, so the load stops when the popup goes; the popup's start takes it up when
    // the id comes before the popup is live.
    auto* popup = Popup();
    // With no popup found, the load also stays pending. A later Load that finds the popup active
    // clears the flag.
    pending_ = !popup || !popup->IsActiveAndEnabled();
    if (!pending_) popup->StartRoutine(OnLoadSceneView(engine::Ref<PpSceneView>(this)));
}

engine::Routine PpSceneView::OnLoadSceneView(engine::Ref<PpSceneView> self) {
    // The previous preview is released before the next one loads, so the two are never shown
    // together.
    if (self->_sceneView) {
        ArtCore::ArtReference::Release(self->_sceneView.Get());
        self->_sceneView = nullptr;
    }
    // The id is copied because _sceneId can change while the routine waits. The flag is shared so
    // that the callback keeps it alive by itself.
    const std::string sceneId = self->_sceneId;
    auto downloaded = std::make_shared<bool>(false);
    engine::Routine checking =
        Load::LocalAssetHelper::HasDownloadLocal(sceneId, [downloaded](bool d) { *downloaded = d; });
    co_yield std::move(checking);
    if (!self) co_return;
    if (!*downloaded) ShowContent(self->Popup());
    Raw::PullPinsAudio::SetMute(true);
    // Without a holder the context is null, and a load error then goes to the engine's log instead
    // of the context's.
    auto* holder = ArtCore::IArtPrefab::Get(self->GetGameObject());
    std::shared_ptr<ArtCore::IArtOpenContext> context = holder ? holder->OpenContext() : nullptr;
    if (self->progressView) {
        self->progressView->ResetProgress();
        self->progressView->Show();
    }
    engine::Ref<engine::GameObject> level;
    std::exception_ptr error;
    // The progress callback holds its own Ref to the bar, so it need not go through self, which
    // may be gone by then.
    engine::Ref<ProgressView> bar = self->progressView;
    engine::Routine opening = Open::OpenScene(
        context, sceneId,
        [bar](float progress) {
            if (bar) bar->UpdateProgress(progress);
        },
        [&level, &error](Def::IPbSceneViewPrefab* view, std::exception_ptr e) {
            if (view) level = view->ViewObject();
            error = std::move(e);
        });
    co_yield std::move(opening);
    // A load that ends without an error but also without a level counts as failed. hasFile stays
    // false, so play remains locked although the content is shown.
    if (error || !level) {
        const std::string text = error ? engine::ExceptionMessage(error) : "no level";
        if (auto* logged = dynamic_cast<Logic::Pb::IContext*>(context.get()))
            logged->Log(text);
        else
            engine::Debug::LogError(text);
        Basic::Log::LogManager::LogFatal("Load MiniGame Error.Scene id:" + sceneId, error,
                                         Basic::Log::Interface::LogModules::MiniGame, "P2");
        if (self) ShowContent(self->Popup());
        co_return;
    }
    // The level has not been put under this view yet, so it would not go away with it and has to
    // be destroyed here.
    if (!self) {
        engine::Object::Destroy(level.Get());
        co_return;
    }
    self->SetSceneGameObject(sceneId, level.Get());
    // A level that had to be downloaded had its content shown before the load, so only the local
    // case is left.
    if (*downloaded) ShowContent(self->Popup());
    co_yield engine::NextFrame;
}

void PpSceneView::SetSceneGameObject(const std::string& sceneId, engine::GameObject* level) {
    auto* popup = Popup();
    if (popup) popup->hasFile = true;
    if (progressView) progressView->Hide();
    if (popup && popup->Data()) ArtPpEntryPopupPrefab::DataId().Set(*popup->Data(), Logic::Object(sceneId));
    _sceneId = sceneId;
    _sceneView = level;
    if (!level) return;
    level->SetParent(GetGameObject());
    auto* t = level->GetTransform();
    // Set after SetParent because these values are relative to the parent. At scale 0.42 a level
    // 10 units wide takes up 4.2 units of this view's space.
    t->localPosition = {0, 0, 0};
    t->localRotation = 0;
    t->localScale = {kPreviewScale, kPreviewScale, kPreviewScale};
}

}  // namespace ArtPullPins::Art
