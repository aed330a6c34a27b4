#pragma once
// The mini-game's three popups: the entry popup (level preview, play locked until the preview is
// placed, a network tip when it is still missing after 5 s), the failed popup (retry, quit or
// skip, which the flow chooses with "skipMode" and "quitMode") and the success popup.
#include <functional>
#include <string>

#include "content/Catalog/Packages/art.pullpins/Assets/Art/art_pp_entry_popup_prefab_prefab.h"
#include "content/Catalog/Packages/art.pullpins/Assets/Art/art_pp_failed_popup_prefab_prefab.h"
#include "content/Catalog/Packages/art.pullpins/Assets/Art/art_pp_success_popup_prefab_prefab.h"
#include "engine/behaviour.h"

namespace ArtPullPins::Art {

inline constexpr const char* EntryPopupAddress =
    "Packages/art.pullpins/Assets/Art/ArtPpEntryPopupPrefab.prefab";
inline constexpr const char* FailedPopupAddress =
    "Packages/art.pullpins/Assets/Art/ArtPpFailedPopupPrefab.prefab";
inline constexpr const char* SuccessPopupAddress =
    "Packages/art.pullpins/Assets/Art/ArtPpSuccessPopupPrefab.prefab";

class ArtPpEntryPopupPrefab : public Gen::PpEntryPopupPrefab {
public:
    static constexpr float kToastDelaySeconds = 5;
    static constexpr float kToastSeconds = 3;
    // The game's toast; none until the game sets one.
    using TipsShower = std::function<void(const std::string& text, float seconds)>;
    static void SetTipsShower(TipsShower shower);

    // Written by the close button (a generated "Close" would clash with the view's own).
    static inline const ArtCore::ArtKey<Logic::Object> actionOnClose{"actionOnClose"};

    bool hasFile = false;
    // "data.id" of the popup's data: the level on offer, and the page's id when play opens it.
    static const ArtCore::ArtKey<std::string>& DataId();

    void PlayClicked();
    void SkipClicked();
    void CloseClicked();
    void StartToastCoroutine();
    void StopToastCoroutine();
    // Both styles look the same.
    void SetNewPopupSwitch(const bool& value) override { (void)value; }
    // The preview's content object.
    engine::GameObject* ContentView() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDidSceneSetSceneId(const ArtCore::ContextPtr& context, const std::string& value) override {
        (void)context;
        (void)value;
    }

private:
    static engine::Routine Toast(engine::Ref<ArtPpEntryPopupPrefab> self);

    engine::RoutineHandle toast_;
};

class ArtPpFailedPopupPrefab : public Gen::PpFailedPopupPrefab {
public:
    // Written when the popup starts; the flow answers with the two modes.
    static inline const ArtCore::ArtKey<Logic::Object> actionOnStart{"actionOnStart"};

protected:
    // Each button also closes the popup.
    void Awake() override;
    void Start() override;
};

class ArtPpSuccessPopupPrefab : public Gen::PpSuccessPopupPrefab {
public:
    static std::int32_t PlayFromAs();

protected:
    void Start() override;
};

void RegisterMiniGamePopups();

}  // namespace ArtPullPins::Art
