#pragma once
// The classic reward popup's host and its presentations. The host sits on the popup's view
// asset: before the popup appears it completes the parameters, picks the presentation child of
// the matching type and wraps the caller's callbacks so that card packs open at the claim and
// show before the popup closes. Each presentation places the display items in the slot layout
// for their count ("RewardItemList" + n holding "ListItem" + n + "_" + i) and decides what a tap
// does. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_pack_service.h"
#include "engine/behaviour.h"
#include "engine/ui/graphic.h"
#include "home/popup/asset_popup_param.h"
#include "home/popup/assets_popup.h"
#include "home/reward/common_reward_data.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Corvane::Home::Popup::Assets {

// One displayed item: a placeholder icon coloured by its display class and its count.
class CommonRewardItemView : public engine::Behaviour {
public:
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* countText = nullptr;

    void SetData(const Data::CommonRewardItemData& item);
    const Data::CommonRewardItemData& Item() const { return item_; }

    // A new item view under `parent` at `at` (the parent's local units).
    static CommonRewardItemView* Create(engine::GameObject& parent, const Data::CommonRewardItemData& item,
                                        float x, float y);
    static engine::ui::Color ColorOf(Data::ClientAssetType type);
    // "x50", or minutes for timed assets ("30m").
    static std::string CountText(const Data::CommonRewardItemData& item);

private:
    Data::CommonRewardItemData item_;
};

class AssetsPopupBase : public engine::Behaviour {
public:
    static constexpr const char* ListPathName = "RewardItemList";
    static constexpr const char* ItemPathName = "ListItem";
    // The title's rise; taps count once it is over.
    static constexpr float TitleRiseSeconds = 0.3f;
    static constexpr std::int32_t OpenedBoxTipId = 104005;

    AssetsPopupType selfPopupType = AssetsPopupType::None;
    engine::ui::Text* titleView = nullptr;
    engine::ui::Text* tipView = nullptr;
    // Holder of the slot layouts.
    engine::GameObject* rewardPosList = nullptr;
    // The popup's dimming cover, set by the host.
    engine::ui::Graphic* coverSample = nullptr;

    bool CanClick = false;
    Data::CommonRewardData RewardData;
    std::shared_ptr<AssetPopupParam> Param;

    virtual void Show(std::shared_ptr<AssetPopupParam> param);
    virtual void Hide();
    virtual void PlayEnterAnimation();
    virtual std::int32_t GetLimitMaxCount() const { return 0; }
    virtual void BuildAsg();
    virtual void PlayAsg() {}
    virtual void ClickForContinue();

    // False (and inactive) when this child presents another type.
    bool CheckShow(const AssetPopupParam& param);
    void TryGetShowData();
    void BuildAsgAndPlay();
    // The item count held to the cap (logged above it).
    std::int32_t GetItemCount() const;
    void PlayHideAnimation();
    // Bound to the tap area.
    void OnTapped() { ClickForContinue(); }
    void TitleRisen();

    const std::vector<CommonRewardItemView*>& Items() const { return items_; }
    bool IsHidden() const { return hidden_; }

protected:
    // The items under `parent`, at the slots of the layout for their count.
    void PlaceItems(engine::GameObject& parent);
    // Coins fly to the counter, the rest arrive; then `done`.
    void SendItemsHome(std::function<void()> done);
    void ClearItems();
    void SetText(engine::ui::Text* text, std::int32_t id) const;

    std::vector<CommonRewardItemView*> items_;
    bool built_ = false;
    bool hidden_ = false;
    bool leaving_ = false;
};

class OneAssetPopup final : public AssetsPopupBase {
public:
    std::int32_t GetLimitMaxCount() const override { return 1; }
};

class MultiAssetsPopup final : public AssetsPopupBase {
public:
    std::int32_t GetLimitMaxCount() const override { return 10; }
};

// The box: the first tap opens it and lets the items out, the second sends them home.
class CommonRewardPopup final : public AssetsPopupBase {
public:
    engine::GameObject* rewardBox = nullptr;

    std::int32_t GetLimitMaxCount() const override { return 10; }
    void BuildAsg() override;
    void ClickForContinue() override;
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

class CardAssetsPopup final : public AssetsPopupBase {
public:
    std::int32_t GetLimitMaxCount() const override { return 10; }
};

// The tip: items shown at a point, no tap; it hides itself after nextDelay per item. It only
// shows: what it shows was granted elsewhere, so it opens no card packs.
class AssetsTipPopup final : public AssetsPopupBase {
public:
    engine::GameObject* targetPos = nullptr;
    float nextDelay = 0.5f;

    std::int32_t GetLimitMaxCount() const override { return 10; }
    void Show(std::shared_ptr<AssetPopupParam> param) override;
    void PlayAsg() override;
    void ClickForContinue() override {}
};

class AssetsPopupHost : public engine::Behaviour, public IAssetsPopupHost {
public:
    static constexpr float MainStoryScale = 0.4f;
    static constexpr float ScreenWidthPerScale = 11.7f;

    std::vector<AssetsPopupBase*> assetsPopupList;
    // Scaled by the size rule of the scene.
    engine::GameObject* sizeTarget = nullptr;

    void PopupWillAppear(AssetsPopup& popup) override;

    bool TryShowPopup(AssetPopupParam& param, engine::ui::Graphic* cover);
    static bool CheckoutParam(AssetPopupParam& param);
    static AssetsPopupType ConvertRewardTypeToPopupType(const AssetPopupParam& param);
    // 0.4 in the main story, else the screen width (world units) over 11.7, at most 1.
    static float AutoSizeScale(AssetsPopupScene scene, float screenWidth);

    const Cards::CardPackRewardQueue& CardPacks() const { return _cardPackRewardQueue; }

private:
    Cards::CardPackRewardQueue _cardPackRewardQueue;
    bool claimed_ = false;
    bool closed_ = false;
};

// The components of the reward popups' view assets.
void RegisterRewardPresentationComponents();

}  // namespace Corvane::Home::Popup::Assets
