#pragma once
// The Zaverovo Dodoz popup: three steps of the offer chain at a time, the top one open, the two
// below locked. A free top step is claimed at its tap; a paid one is bought through the purchase
// road, which claims and grants it itself, so the popup then only moves the chain on screen.
//
//   auto param = std::make_shared<TreasureFeverPopupParam>();
//   param->IapSource = "treasure_fever_click";
//   PopupManager::Instance().Push<TreasureFeverPopup>(param, onClose);
//
// Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/contests/treasure_fever/treasure_fever_system.h"
#include "activities/entrance/activity_timer_view.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Text;
}
namespace ArtCurrency::View {
class ArtCurrencyView;
}
namespace Corvane::AnimationScript::Base {
class AnimationScriptBase;
}

namespace Corvane::Activity::Systems::TreasureFever {

namespace Rules = ::Corvane::ServerData::Requests::ActivityRelated::Systems::TreasureFever;
using Rules::TreasureFeverClientData;
using StepAnimation = engine::Ref<AnimationScript::Base::AnimationScriptBase>;

class TreasureFeverPopupParam : public Home::Popup::PopupNoneParam {
public:
    static constexpr const char* ClickSource = "treasure_fever_click";
    static constexpr const char* AutoSource = "treasure_fever_auto";

    std::string IapSource;
    bool AutoPopup = false;
};

class TreasureFeverScreens {
public:
    TreasureFeverScreens() = delete;
    static constexpr std::int32_t ActivityId = 50;
    static constexpr const char* ProductGroup = "treasure_fever";
    static constexpr const char* IapMedia = "treasure_fever_popup ";
    static constexpr const char* RewardSource = "activity_treasure_fever";
    static constexpr const char* ClaimSound = "story_star_collect";
    static constexpr float TipSeconds = 3;

    static std::shared_ptr<Rules::ITreasureFeverSystem> System();
    static std::string Text(std::int32_t id, const char* fallback);
    // A chain index taken around the chain: past the end from the start, below 0 from the end.
    static std::int32_t Wrap(std::int32_t index, std::int32_t length);
    // The store's price text of a paid step's product, "unknown" without one.
    static std::string PriceText(const std::optional<std::string>& productId);
};

// One reward icon of a step.
class TreasureFeverTaskRewardView : public engine::Behaviour {
public:
    engine::Ref<ArtCurrency::View::ArtCurrencyView> artCurrencyView;
    engine::Ref<engine::ui::Text> countText;

    // Units below the icon where a box's contents bubble points.
    static constexpr float BubbleDrop = 2;

    void UpdateRewardItem(const ServerData::Model::Asset2& item);
    void UpdateRewardBox(const ServerData::Model::Reward2& reward, const std::string& text);
    // The icon's button: a box shows its contents in a bubble below the icon.
    void OnClickBoxBtn();
    // What the icon shows: the box or the asset id and count.
    const std::string& Shown() const { return shown_; }
    int BubblesShown() const { return bubbles_; }

private:
    std::string shown_;
    std::string _boxRewardStr;
    int bubbles_ = 0;
};

class TreasureFeverTaskItemView : public engine::Behaviour {
public:
    // Where a claimed step's reward tip rises, in layout units above the list.
    static constexpr float RewardTipY = 6.5f;
    engine::Ref<TreasureFeverTaskRewardView> rewardItem0, rewardItem1, rewardItem2;
    engine::Ref<engine::GameObject> itemPos0, itemPos1, itemPos2, itemPos3;
    engine::Ref<engine::GameObject> bgSprite1, bgSprite2, lockObject;
    engine::Ref<engine::ui::Text> btnText;
    engine::Ref<engine::GameObject> btnTransform;
    StepAnimation move1Ani, move2Ani, bg1Ani, bg2Ani, unlockAni, lockedAni, deathAni, birthAni, claimAsg;

    void InitItemView(std::int32_t index, std::shared_ptr<const TreasureFeverPopupParam> param,
                      const TreasureFeverClientData& data, std::function<void(bool)> onBuySuccess,
                      std::function<void()> onBuyAniSuccess);
    void ShowItemView();
    void HideItemView();
    void OnClickBtn();
    void ReportIapShow();
    void MoveItemViewUp();
    void UnlockItemView();
    void ChangeColor();
    void UpdateItemView();
    void UpdateItemViewByOtherClaim() { ChangeColor(); }

    std::int32_t Slot() const { return _nowListIndex; }
    void SetSlot(std::int32_t slot) { _nowListIndex = slot; }
    const TreasureFeverClientData& Data() const { return _data; }
    bool Locked() const;

protected:
    void OnDestroy() override;

private:
    void Claim(bool isFree);
    // The claimed reward's tip over the list; it takes itself down when it is over.
    void ShowRewardTip();
    void SetRewardItems();
    void PlaceAtSlot(std::int32_t slot);
    void Play(const StepAnimation& animation, std::function<void()> onEnd);

    std::int32_t _nowListIndex = 0;
    TreasureFeverClientData _data;
    std::function<void(bool)> _onBuySuccess;
    std::function<void()> _onBuyAniSuccess;
    bool _isClicked = false;
    std::shared_ptr<const TreasureFeverPopupParam> _popupParam;
};

// The steps on screen, top first. The four slot anchors are the list's, handed to each step.
class TreasureFeverTaskListView : public engine::Behaviour {
public:
    ArtCore::ObjectTemplate taskItemView;
    engine::Ref<engine::GameObject> itemPos0, itemPos1, itemPos2, itemPos3;

    void InitListView(const std::vector<TreasureFeverClientData>& entries,
                      std::shared_ptr<const TreasureFeverPopupParam> param,
                      std::function<void(bool)> onBuySuccess, std::function<void()> onBuyAniSuccess);
    void PushAndPop(const TreasureFeverClientData& entry);
    void Release();
    // The chain indexes of the steps on screen, top first.
    std::vector<std::int32_t> ShownSteps() const;
    TreasureFeverTaskItemView* StepAt(std::size_t slot) const;

    // A screen under 22 layout units high shrinks the list to fit and lifts it: the scale and the
    // local height in layout units, from the screen's height and the vertical adjustment of the
    // origin. None on a taller screen, where the list stays as laid out.
    struct ListFit {
        float scale = 1;
        float y = 0;
    };
    static std::optional<ListFit> FitFor(float screenHeight, float adjust);

private:
    TreasureFeverTaskItemView* MakeStep(std::int32_t slot, const TreasureFeverClientData& data);
    void AutoLayout();
    void Recolour();

    std::deque<engine::Ref<TreasureFeverTaskItemView>> _viewList;
    std::shared_ptr<const TreasureFeverPopupParam> param_;
    std::function<void(bool)> onBuySuccess_;
    std::function<void()> onBuyAniSuccess_;
};

class TreasureFeverPopup : public Home::Popup::PopupBaseV2<TreasureFeverPopupParam> {
public:
    static constexpr std::int32_t ListShowCount = 3;

    engine::Ref<TreasureFeverTaskListView> listView;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<engine::ui::Text> titleText, descText;

    void CloseButtonPressed();
    bool CanBeAutoDeactive() override { return false; }
    std::int32_t StartIndex() const { return _startIndex; }
    // The "iap_popup_click" state this popup sent, if any (an automatic popup sends one at most).
    std::optional<std::int32_t> AbClickLogged() const { return abClickLogged_; }

protected:
    void OnInit() override;
    void OnFinish() override;

private:
    void BindData();
    void UpdateViews();
    void OnBuySuccess(bool isFree);
    void TryLogAbIapPopupClick(std::int32_t state);
    void ReportPage(bool show);
    void Close();
    bool AutoPopup() const { return Param() && Param()->AutoPopup; }

    std::shared_ptr<Rules::ITreasureFeverSystem> _system;
    std::vector<TreasureFeverClientData> _dataList;
    std::int32_t _startIndex = 0;
    bool _hasReportedLog = false;
    std::optional<std::int32_t> abClickLogged_;
};

// The popup's and its views' components for the view assets. Once, at start-up.
void RegisterTreasureFeverPopupViews();

}  // namespace Corvane::Activity::Systems::TreasureFever
