#pragma once
// The level pass popup opened through the popup stack from its packaged view, with the texts of
// the packaged text table and an ads layer a test can script.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/tile_ad_qx_sdk_util.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/popups/level_end_popups.h"
#include "level/popups/level_pass_popup_v3.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/rules/game_actions.h"
#include "state/store/durnel.h"

namespace levelpass {

// Rewarded ads that fill and pay at once (or fail when told), with what was asked of them.
class ScriptedAds final : public Corvane::Ads::IAdService {
public:
    void ShowInterstitial(const std::string& chance) override { interstitials.push_back(chance); }
    void ShowReward(const std::string& chance, Done onSuccess, Done onFail) override {
        rewards.push_back(chance);
        if (pay) {
            if (onSuccess) onSuccess();
        } else if (onFail) {
            onFail();
        }
    }
    bool CanShowReward(const std::string&) override { return fill; }
    bool CanShowRewardAndReady(const std::string&) override { return fill; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float AdBannerHeight() override { return 0; }
    void EnterGamePlayerView() override {}
    std::string RewardBlockReason(const std::string&) override { return {}; }

    bool fill = true;
    bool pay = true;
    std::vector<std::string> interstitials;
    std::vector<std::string> rewards;
};

// Sets up the popup stack, the texts and the player-state rules; call from a test fixture that
// has an engine and the scene components registered.
inline void UsePassPopups() {
    playscene::UseGamePopupViews();
    Corvane::Home::Level::ILevelEndPopups::SetInstance(
        std::make_shared<Corvane::GamePlayer::Popup::LevelEndPopups>());
    Basic::Language::LanguageManager::Instance().SetCmsProvider(
        [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
    auto& actions = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
    actions.ActionCollection = std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
    actions.Init();
}

template <class T>
T* Shown() {
    auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    return parent ? parent->GetComponentInChildren<T>() : nullptr;
}

inline std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
    return text ? text->GetText() : "no text";
}

inline bool Shows(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace levelpass
