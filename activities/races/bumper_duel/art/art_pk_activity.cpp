/*
 * Adds the hand-written behaviour to the duel's generated popup classes and opens the three
 * popups. Each opener passes its asset address, data and callback through OpenAs to the shared
 * prefab opener, which answers with a view interface. RegisterArtPKActivity binds the generated
 * classes to the subclasses here and registers the scripts that sit on the assets.
 */
#include "activities/races/bumper_duel/art/art_pk_activity.h"

#include <utility>

#include "core/logic/value.h"
#include "engine/game_object.h"
#include "engine/waits.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_kit/animation/animator_extend.h"
#include "ui_kit/views/vertex_scaler.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"

namespace ArtPKActivity::Art {

// ---- ArtBumperPopup ----

void ArtBumperPopup::Awake() {
    Gen::BumperPopupPrefab::Awake();
    // The handler keeps a Ref and checks it, so a click that arrives after the popup is gone does
    // nothing.
    if (boxButton)
        boxButton->onClick.Add([self = engine::Ref<ArtBumperPopup>(this)] {
            if (self) self->ShowBoxBubble();
        });
}

void ArtBumperPopup::ShowBoxBubble() {
    // The data is read at the click and not in Awake, so the bubble shows the reward set at that
    // moment.
    auto data = Logic::Ui::UiLogic::GetData(GetGameObject());
    if (!bubble || !data) return;
    bubble->ShowArtAssetBubble(Logic::Value::GetValue<std::string>(data->Get({"boxReward"})));
}

// The vertex scaler works on the text's mesh, which a new title replaces, so it has to be reset
// after each change.
void ArtBumperPopup::OnDidTitleSetText(const ArtCore::ContextPtr&, const std::string&) {
    if (titleTextVertexScaler) titleTextVertexScaler->ResetTextMeshVertex();
}

// ---- ArtBumperTipPopup ----

void ArtBumperTipPopup::Start() {
    Gen::BumperTipPopupPrefab::Start();
    StartRoutine(PlayAnim());
}

engine::Routine ArtBumperTipPopup::PlayAnim() {
    if (startDelay > 0) co_yield engine::WaitSeconds(startDelay);
    engine::Routine show = ::ArtView::Animation::AnimatorExtend::PlayWaitForComplete(showAnim.Get(), "Show");
    co_yield std::move(show);
    // The action goes out before the object is destroyed, while the view can still report it.
    OnAction("actionOnFinishAnimation");
    engine::Object::Destroy(GetGameObject());
}

// A tip disabled in the middle of its animation stops there without reporting its action. It is
// destroyed as well, so it cannot be enabled again and play a second time.
void ArtBumperTipPopup::OnDisable() {
    StopAllRoutines();
    Gen::BumperTipPopupPrefab::OnDisable();
    engine::Object::Destroy(GetGameObject());
}

// ---- Open ----

namespace {

// The context, data and callback are taken by value because the coroutine can outlive the opener's
// call. The address may stay a bare pointer since the openers pass string constants.
template <class T>
engine::Routine OpenAs(std::shared_ptr<ArtCore::IArtOpenContext> ctx, const char* address, Logic::Object data,
                       Open::Callback<T> cb) {
    // Only the view classes of this package answer as the interface.
    engine::Routine opening = ArtCore::IArtPrefab::Open<T>(std::move(ctx), address, std::move(data),
                                                           std::move(cb), nullptr, {}, true);
    co_yield std::move(opening);
}

}  // namespace

engine::Routine Open::BumperDuelPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                      Callback<Def::IBumperPopupPrefab> cb) {
    return OpenAs<Def::IBumperPopupPrefab>(std::move(ctx), BumperDuelPopupAddress, std::move(data),
                                           std::move(cb));
}

engine::Routine Open::BumperDuelResult(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                       Callback<Def::IBumperResultPopupPrefab> cb) {
    return OpenAs<Def::IBumperResultPopupPrefab>(std::move(ctx), BumperDuelResultAddress, std::move(data),
                                                 std::move(cb));
}

engine::Routine Open::BumperDuelTip(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                    Callback<Def::IBumperTipPopupPrefab> cb) {
    return OpenAs<Def::IBumperTipPopupPrefab>(std::move(ctx), BumperDuelTipAddress, std::move(data),
                                              std::move(cb));
}

void RegisterArtPKActivity() {
    Gen::BumperPopupPrefab::Register<ArtBumperPopup>();
    Gen::BumperResultPopupPrefab::Register<ArtBumperResultPopup>();
    Gen::BumperTipPopupPrefab::Register<ArtBumperTipPopup>();
    View::RegisterArtPKActivityViews();
}

}  // namespace ArtPKActivity::Art
