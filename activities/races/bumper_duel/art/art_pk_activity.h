#pragma once
// The duel's view package "art.pk.activity": the main popup (join, play, claim; the duel bar and
// the countdown), the result popup of a won level and the tip over the play screen, their view
// classes generated from the package's view assets with the hand-written subclasses the assets
// carry, and the openers.
//
//   co_yield Art::Open::BumperDuelPopup(ctx, Logic::Object{}, [](Def::IBumperPopupPrefab* view,
//                                                                std::exception_ptr error) { ... });
//
// Main thread only.
#include <exception>
#include <functional>
#include <memory>

#include "activities/races/bumper_duel/art/art_pk_activity_views.h"
#include "content/Catalog/Packages/art.pk.activity/Assets/Art/art_bumper_popup_prefab.h"
#include "content/Catalog/Packages/art.pk.activity/Assets/Art/art_bumper_result_popup_prefab.h"
#include "content/Catalog/Packages/art.pk.activity/Assets/Art/art_bumper_tip_prefab.h"
#include "engine/routine.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtPKActivity::Art {

class ArtBumperPopup final : public Gen::BumperPopupPrefab {
public:
    void ShowBoxBubble();

protected:
    void Awake() override;
    void OnDidTitleSetText(const ArtCore::ContextPtr& context, const std::string& value) override;
};

class ArtBumperResultPopup final : public Gen::BumperResultPopupPrefab {};

// Shows itself once, reports "actionOnFinishAnimation" and goes.
class ArtBumperTipPopup final : public Gen::BumperTipPopupPrefab {
public:
    float startDelay = 0.1f;

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine PlayAnim();
};

class Open {
public:
    Open() = delete;
    static constexpr const char* BumperDuelPopupAddress =
        "Packages/art.pk.activity/Assets/Art/ArtBumperPopup.prefab";
    static constexpr const char* BumperDuelResultAddress =
        "Packages/art.pk.activity/Assets/Art/ArtBumperResultPopup.prefab";
    static constexpr const char* BumperDuelTipAddress =
        "Packages/art.pk.activity/Assets/Art/ArtBumperTip.prefab";

    template <class T>
    using Callback = std::function<void(T* view, std::exception_ptr error)>;

    static engine::Routine BumperDuelPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                           Callback<Def::IBumperPopupPrefab> cb);
    static engine::Routine BumperDuelResult(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                            Callback<Def::IBumperResultPopupPrefab> cb);
    static engine::Routine BumperDuelTip(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                         Callback<Def::IBumperTipPopupPrefab> cb);
};

// The package's view classes and behaviours for the view assets. Once.
void RegisterArtPKActivity();

}  // namespace ArtPKActivity::Art
