/*
 * Loads a level, puts it under the play page's view and starts it. Start takes the level id from
 * the page's data and steps the load in place; ReloadGame runs the same steps as a routine of the
 * view. LoadSteps releases the old level, opens the new one through Open::OpenScene, scales and
 * parents it, and a frame later writes actionOnStart, which the handler bound in Awake turns into
 * onStart. The level id is one static string shared by all views, so it has to be set before a
 * load begins.
 */
#include "pull_pins/views/art_pp_scene_prefab.h"

#include <cmath>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/logic/value.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "pull_pins/runtime/game_types.h"
#include "pull_pins/runtime/pull_pins_audio.h"
#include "pull_pins/runtime/pull_pins_game.h"
#include "pull_pins/views/art_open.h"
#include "ui_binding/assets/art_reference.h"
#include "ui_binding/ui_page.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/layout_control.h"

namespace ArtPullPins::Art {

namespace {

// Made on first use, so it is ready whichever caller comes first.
std::string& Index() {
    static std::string index = "101";
    return index;
}

void LogTo(const std::shared_ptr<ArtCore::IArtOpenContext>& ctx, const std::string& text) {
    // The cast of a null context gives null as well, so the text then goes to the engine's error
    // log.
    if (auto* logged = dynamic_cast<Logic::Pb::IContext*>(ctx.get()))
        logged->Log(text);
    else
        engine::Debug::LogError(text);
}

}  // namespace

float ArtPpScenePrefab::LevelScale(const engine::Transform* view) {
    using Infrastructure::Layout::LayoutControl;
    // Falls back to the standard width while the layout reports no width, which keeps the division
    // below from dividing by zero.
    const float units = LayoutControl::GetScreenSize().x > 0 ? LayoutControl::GetScreenSize().x
                                                             : LayoutControl::GetStandardWidth();
    const float pixelsPerUnit = static_cast<float>(engine::ui::Screen::Width()) / units;
    const engine::ui::Matrix2D m = engine::ui::WorldMatrixOf(view);
    // The length of (a, b) is the scale whatever the rotation: a quarter turn at double size has a
    // = 0 and b of size 2, and gives 2, where a alone would give 0.
    const float viewScale = std::hypot(m.a, m.b);
    // Divides out the view's own scale, which the level takes on once it is a child. With a layout
    // factor of 1.5, 2 pixels per unit and a view scale of 2, the result is 1.5 * 2 / 2 = 1.5. A
    // view scale of 0 counts as 1.
    return LayoutControl::GetLayoutY(1) * pixelsPerUnit / (viewScale > 0 ? viewScale : 1);
}

const std::string& ArtPpScenePrefab::CurrentIndex() {
    return Index();
}

void ArtPpScenePrefab::SetCurrentIndex(std::string sceneIndex) {
    Index() = std::move(sceneIndex);
}

void ArtPpScenePrefab::Awake() {
    UseState(
        [this](const ArtCore::ContextPtr& c, ArtCore::IDataObserver& data) {
            onStart(std::dynamic_pointer_cast<Logic::Pb::IRouteContext>(c), actionOnStart.As(data));
        },
        std::vector<std::string>{"actionOnStart"});
    PpScenePrefab::Awake();
    // Quit leaves the page as well as telling the visit.
    if (quitButton)
        quitButton->onClick.Add([self = engine::Ref<ArtPpScenePrefab>(this)] {
            // The button holds only a Ref to the view, so a click after the view is gone does
            // nothing.
            if (self) self->OnClose();
        });
}

void ArtPpScenePrefab::Start() {
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileMinigameLevelEnter, Logic::Object{});
    // The page still loading, or, once its load has ended, the page this view's scene is.
    auto page = Logic::Ui::UiPage::GetLoadingPage();
    if (!page) page = Logic::Ui::UiPage::GetPage(GetGameObject()->GetScene());
    if (page) {
        const Logic::Object& data = page->Data();
        if (data.Is<Logic::Dictionary>()) {
            const auto id = Logic::Value::GetValue<std::string>(data.As<Logic::Dictionary>()->Get("id"));
            // An empty id leaves the shared index alone, so the level set before is loaded again.
            if (!id.empty()) SetCurrentIndex(id);
        }
    }
    // Has to follow the choice of the id above, because LoadSteps reads CurrentIndex while it
    // runs.
    RuvelCoroutine::WaitBlockForSeconds(LoadGame(), kInPlaceLoadSeconds, nullptr);
    PpScenePrefab::Start();
}

engine::Routine ArtPpScenePrefab::LoadGame() {
    return LoadSteps(engine::Ref<ArtPpScenePrefab>(this));
}

void ArtPpScenePrefab::ReloadGame() {
    StartRoutine(LoadGame());
}

void ArtPpScenePrefab::MoveLayerUp() {
    // Walks from this object up through its parents and changes only the nearest canvas; with none
    // on the way nothing happens.
    for (auto* go = GetGameObject(); go; go = go->Parent())
        if (auto* canvas = go->GetComponent<engine::ui::Canvas>()) {
            canvas->SetSortingLayerName("Ui");
            return;
        }
}

void ArtPpScenePrefab::BindAllPpScenePrefabSetter() {
    std::vector<Raw::IArtPpScenePrefabSetter*> setters;
    Raw::CollectActive(GetGameObject(), setters);
    for (auto* setter : setters) setter->Set(this);
}

// Static, with the view passed as a Ref, because the view can be destroyed while the routine
// waits. self is tested again after a yield before it is used.
engine::Routine ArtPpScenePrefab::LoadSteps(engine::Ref<ArtPpScenePrefab> self) {
    Raw::PullPinsAudio::SetMute(false);
    if (self->_level) {
        ArtCore::ArtReference::Release(self->_level.Get());
        // Cleared at once, so Level() gives null during the load and stays null if the load fails.
        self->_level = nullptr;
    }
    // Held in a local, so the error below can be logged even if the view has gone by then.
    const std::shared_ptr<ArtCore::IArtOpenContext> ctx = self->OpenContext();
    engine::Ref<engine::GameObject> level;
    std::exception_ptr error;
    engine::Routine opening = Open::OpenScene(
        ctx, CurrentIndex(), [](float) {},
        [&level, &error](Def::IPbSceneViewPrefab* view, std::exception_ptr e) {
            if (view) level = view->ViewObject();
            error = std::move(e);
        });
    co_yield std::move(opening);
    if (error) {
        LogTo(ctx, engine::ExceptionMessage(error));
        co_return;
    }
    if (!self) {
        if (level) engine::Object::Destroy(level.Get());
        co_return;
    }
    self->_level = level;
    // Scaled before it joins the page, so the controller takes the gravity of its drawn size.
    const float s = LevelScale(self->GetTransform());
    level->GetTransform()->localScale = {s, s, s};
    if (auto* game = level->GetComponent<Raw::PullPinsGame>()) game->ppScenePrefab = self.Get();
    level->SetParent(self->GetGameObject());
    co_yield engine::NextFrame;
    if (!self) co_return;
    self->OnAction("actionOnStart");
    self->BindAllPpScenePrefabSetter();
}

}  // namespace ArtPullPins::Art
