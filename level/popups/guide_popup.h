#pragma once
// The level tips popup: at the level where a tile, blocker or booster first comes into play it
// shows the first tips row of that level, once: a shown tip is kept in the preferences, so later
// entries into that level (in this run or a later one) skip it. A tap anywhere closes it; a
// booster tip flies the booster's picture to its button first. Never reused. Main thread only.
//
//   GuidePopup::Push([complete] { complete(); });   // a start-flow step
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "state/config/client_tables.h"
#include "ui_binding/views/act_type.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Corvane::GamePlayer::Popup {

enum class GuidePopupType : std::int32_t { Prop = 1, Enemy = 2 };

struct PopupGuideParam {
    std::int32_t LevelIndex = 0;  // one-based
    ArtConst::ArtAnchorType TargetAnchor = ArtConst::ArtAnchorType::None;
    Config::ConfigClientLevelTipsRawMeta LevelTipsRawMeta;
};

class GuidePopup : public Home::Popup::PopupBaseV2<PopupGuideParam> {
public:
    // The flight of the booster's picture to its button.
    static constexpr const char* CollectByGuidePath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Guide/CollectByGuide.view";

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> tips;
    engine::Ref<engine::ui::Text> unlocked;
    // The "Tap to Continue" line under the panel's text.
    engine::Ref<engine::ui::Text> tapText;
    static constexpr std::int32_t TapTextId = 104001;
    static constexpr const char* TapText = "Tap to Continue";

    // Levels whose tips have shown in this run.
    static std::vector<std::int32_t>& HasShowLevelIds();
    static const std::map<std::int32_t, ArtConst::ArtAnchorType>& PropId2AnchorType();
    // The preference set to 1 once the tip of `tipsId` has shown.
    static std::string ShownKey(std::int32_t tipsId);
    static bool HasShown(std::int32_t tipsId);

    static void Push(std::function<void()> closeAction);
    static std::optional<Config::ConfigClientLevelTipsRawMeta> GetLevelTipsRawMeta(std::int32_t levelIndex);

    bool CanBeReusable() override { return false; }

    void Close();
    void AppearAnimationCompleted() { _isClick = true; }
    bool IsClickable() const { return _isClick; }

protected:
    void WillAppear() override;
    void DidAppear() override;

private:
    void LoadUi();
    bool FlyToAnchor();

    bool _isClick = false;
    bool _closing = false;
};

}  // namespace Corvane::GamePlayer::Popup
