/*
 * Gives the generated entry, failed and success popups their behaviour: button handlers, localized
 * texts, the network tip and the level-result acts. The entry popup starts with its content hidden
 * and play locked; PpSceneView loads the level, shows the content and sets hasFile, which unlocks
 * play. Meanwhile a timer routine waits to show the tip, and each of the three button handlers
 * stops it before the popup closes. The failed and success popups report their act when they
 * start.
 */
#include "pull_pins/views/mini_game_popups.h"

#include <utility>

#include "core/logic/pb/boot.h"
#include "engine/ui/anim/string_hash.h"
#include "engine/ui/image.h"
#include "engine/waits.h"
#include "launch/language/language_manager.h"
#include "pull_pins/views/art_open.h"
#include "pull_pins/views/pp_scene_view.h"
#include "pull_pins/views/progress_view.h"
#include "pull_pins/views/pull_pins_views.h"
#include "pull_pins/views/test_scene_list.h"
#include "ui_binding/views/art_act_service.h"

namespace ArtPullPins::Art {

namespace {

ArtPpEntryPopupPrefab::TipsShower& Shower() {
    static ArtPpEntryPopupPrefab::TipsShower shower;
    return shower;
}

// A text the asset leaves out is skipped; the fallback goes along with the id to the language
// manager.
void SetText(const engine::Ref<engine::ui::Text>& target, std::int32_t id, const char* fallback) {
    if (target) target->SetText(Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback));
}

}  // namespace

// The id key is given the address of the data key as its parent, so both are static to keep that
// address valid.
const ArtCore::ArtKey<std::string>& ArtPpEntryPopupPrefab::DataId() {
    static const ArtCore::ArtKey<> data{"data"};
    static const ArtCore::ArtKey<std::string> id{"id", &data};
    return id;
}

void ArtPpEntryPopupPrefab::SetTipsShower(TipsShower shower) {
    Shower() = std::move(shower);
}

engine::GameObject* ArtPpEntryPopupPrefab::ContentView() const {
    return contentView ? contentView->GetGameObject() : nullptr;
}

// The handlers hold a Ref and test it on each click, so a click that arrives after the popup is
// gone does nothing.
void ArtPpEntryPopupPrefab::Awake() {
    // The buttons go through the handlers, which lock play until the preview is placed.
    engine::Ref<ArtPpEntryPopupPrefab> self(this);
    if (playButton)
        playButton->onClick.Add([self] {
            if (self) self->PlayClicked();
        });
    if (skipButton)
        skipButton->onClick.Add([self] {
            if (self) self->SkipClicked();
        });
    if (closeButton)
        closeButton->onClick.Add([self] {
            if (self) self->CloseClicked();
        });
    PpEntryPopupPrefab::Awake();
    // PpSceneView turns the content on again: before loading for a level still to be downloaded,
    // otherwise once the level is placed or its load has failed.
    if (auto* content = ContentView()) content->SetActive(false);
}

void ArtPpEntryPopupPrefab::Start() {
    PpEntryPopupPrefab::Start();
    SetText(titleText, 161001, "Mini-game");
    SetText(skipText, 161002, "Skip");
    SetText(playText, 161003, "Play");
    StartToastCoroutine();
    // Takes up the loads that PpSceneView::Load put off because the popup was not yet active;
    // previews with nothing pending ignore the call.
    for (auto* preview : GetGameObject()->GetComponentsInChildren<PpSceneView>(true)) preview->StartPending();
}

// Stopping the earlier timer first keeps at most one tip waiting, however often this is called.
void ArtPpEntryPopupPrefab::StartToastCoroutine() {
    StopToastCoroutine();
    toast_ = StartRoutine(Toast(engine::Ref<ArtPpEntryPopupPrefab>(this)));
}

void ArtPpEntryPopupPrefab::StopToastCoroutine() {
    if (toast_.Running()) StopRoutine(toast_);
    toast_ = {};
}

engine::Routine ArtPpEntryPopupPrefab::Toast(engine::Ref<ArtPpEntryPopupPrefab> self) {
    engine::WaitSeconds wait(kToastDelaySeconds);
    co_yield std::move(wait);
    // After the wait the popup may be gone, or the preview may have been placed in time; either
    // way there is nothing to warn about. The routine is static and holds a Ref so that it can
    // make this test.
    if (!self || self->hasFile) co_return;
    if (Shower())
        Shower()(
            Basic::Language::LanguageManager::Instance().GetTextWithId(130015, "Please check your network"),
            kToastSeconds);
}

// PpSceneView::SetSceneGameObject sets hasFile, so an earlier click does nothing and leaves the
// tip's timer running.
void ArtPpEntryPopupPrefab::PlayClicked() {
    if (!hasFile) return;
    StopToastCoroutine();
    // Posted before the close, so the visit's context knows a page is on its way and outlives
    // the popup; the page's scene view joins the same context.
    Test::TestSceneController::SetFromList(false);  // the game's road: no way to the developers' list
    // The {data.id} placeholder names the key from DataId, which PpSceneView writes when it places
    // the preview.
    OnOpen(std::string(kScenePage) + "?id={data.id}");
    Play();
    OnClose();
}

// Unlike play, this does not look at hasFile, so the player can skip while the level is still
// loading or after its load failed.
void ArtPpEntryPopupPrefab::SkipClicked() {
    StopToastCoroutine();
    Skip();
    OnClose();
}

void ArtPpEntryPopupPrefab::CloseClicked() {
    StopToastCoroutine();
    OnAction("actionOnClose");
    OnClose();
}

void ArtPpFailedPopupPrefab::Awake() {
    PpFailedPopupPrefab::Awake();
    engine::Ref<ArtPpFailedPopupPrefab> self(this);
    // A button that the asset lacks is null in this list and is passed over.
    for (auto* button : {retryButton.Get(), quitButton.Get(), skipButton.Get()})
        if (button)
            button->onClick.Add([self] {
                if (self) self->OnClose();
            });
}

void ArtPpFailedPopupPrefab::Start() {
    PpFailedPopupPrefab::Start();
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileMinigameLevelFail, Logic::Object{});
    OnAction("actionOnStart");
    SetText(titleText, 161004, "Let's try again!");
    SetText(retryText, 161005, "Retry");
    SetText(quitText, 161006, "Quit");
    SetText(detailText, 161007, "You will lose your coins");
    SetText(skipText, 161009, "Skip");
}

// The hash is computed on the first call and kept for later ones.
std::int32_t ArtPpSuccessPopupPrefab::PlayFromAs() {
    static const std::int32_t hash = engine::anim::StringToHash("PlayFromAs");
    return hash;
}

void ArtPpSuccessPopupPrefab::Start() {
    PpSuccessPopupPrefab::Start();
    // Without an animator the trigger is left out, but the pass act below is still reported.
    if (animator) animator->SetTrigger(PlayFromAs());
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileMinigameLevelPass, Logic::Object{});
}

void RegisterMiniGamePopups() {
    Gen::PpEntryPopupPrefab::Register<ArtPpEntryPopupPrefab>();
    Gen::PpFailedPopupPrefab::Register<ArtPpFailedPopupPrefab>();
    Gen::PpSuccessPopupPrefab::Register<ArtPpSuccessPopupPrefab>();
}

}  // namespace ArtPullPins::Art
