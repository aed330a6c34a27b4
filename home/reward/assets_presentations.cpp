#include "home/reward/assets_presentations.h"

#include <algorithm>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_bus_const.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/reward/assets_popup_helper.h"
#include "launch/language/language_manager.h"
#include "ui_kit/animation/animation_script_base.h"

namespace Corvane::Home::Popup::Assets {

namespace {

using Data::ClientAssetType;
using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

constexpr const char* LogModule = "CommonReward";
constexpr float ItemSize = 110;
constexpr float SlotSpacingX = 140;
constexpr float SlotSpacingY = 160;
constexpr int SlotsPerRow = 5;

void LogError(const std::string& message, const char* priority) {
    Basic::Log::LogManager::LogFatal(message, nullptr, LogModule, priority);
}

std::string DefaultText(std::int32_t id) {
    if (id == 151119) return "Congratulations!";
    if (id == 104005) return "Tap to continue";
    return {};
}

// Slot i (0-based) of n when the view asset has no layout for n: rows of five, centred.
std::pair<float, float> FallbackSlot(int i, int n) {
    const int rows = (n + SlotsPerRow - 1) / SlotsPerRow;
    const int row = i / SlotsPerRow;
    const int inRow = std::min(SlotsPerRow, n - row * SlotsPerRow);
    const int column = i % SlotsPerRow;
    const float x = (static_cast<float>(column) - (inRow - 1) / 2.0f) * SlotSpacingX;
    const float y = ((rows - 1) / 2.0f - static_cast<float>(row)) * SlotSpacingY;
    return {x, y};
}

engine::Routine RiseThenClick(engine::Ref<AssetsPopupBase> self) {
    auto wait = AnimationScript::Base::WaitGameSeconds(AssetsPopupBase::TitleRiseSeconds);
    co_yield std::move(wait);
    if (self) self->TitleRisen();
}

engine::Routine HideAfter(engine::Ref<AssetsPopupBase> self, float seconds) {
    auto wait = AnimationScript::Base::WaitGameSeconds(seconds);
    co_yield std::move(wait);
    if (self) self->Hide();
}

template <class T>
void OnTap(const ComponentFields& f, T& target) {
    auto* button = f.RefAs<engine::ui::Button>("tapArea");
    if (!button) return;
    engine::Ref<T> self = &target;
    button->onClick.Add([self] {
        if (self) self->OnTapped();
    });
}

void ApplyBase(AssetsPopupBase& p, const ComponentFields& f) {
    p.selfPopupType = static_cast<AssetsPopupType>(f.Int("selfPopupType", -1));
    p.titleView = f.RefAs<engine::ui::Text>("titleView");
    p.tipView = f.RefAs<engine::ui::Text>("tipView");
    p.rewardPosList = f.RefObject("rewardPosList");
    OnTap(f, p);
}

}  // namespace

// --- items ---

engine::ui::Color CommonRewardItemView::ColorOf(ClientAssetType type) {
    switch (type) {
        case ClientAssetType::Coin:
            return {1.0f, 0.8f, 0.1f, 1};
        case ClientAssetType::Live:
        case ClientAssetType::LiveTime:
            return {0.9f, 0.2f, 0.25f, 1};
        case ClientAssetType::CardPack:
            return {0.6f, 0.3f, 0.9f, 1};
        default:
            return {0.2f, 0.5f, 0.95f, 1};
    }
}

std::string CommonRewardItemView::CountText(const Data::CommonRewardItemData& item) {
    if (item.NeedShowTime()) return std::to_string(item.Num) + "m";
    return "x" + std::to_string(item.Num);
}

void CommonRewardItemView::SetData(const Data::CommonRewardItemData& item) {
    item_ = item;
    if (icon) icon->SetColor(ColorOf(item.Type));
    if (countText) countText->SetText(CountText(item));
}

CommonRewardItemView* CommonRewardItemView::Create(engine::GameObject& parent,
                                                   const Data::CommonRewardItemData& item, float x, float y) {
    auto* rect = engine::ui::RectTransform::Create("RewardItem", &parent);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({ItemSize, ItemSize});
    rect->SetAnchoredPosition({x, y});
    engine::GameObject* object = rect->GetGameObject();
    auto* view = object->AddComponent<CommonRewardItemView>();
    view->icon = object->AddComponent<engine::ui::Image>();
    auto* label = engine::ui::RectTransform::Create("Count", object);
    label->SetAnchorMin({0, 0});
    label->SetAnchorMax({1, 0});
    label->SetSizeDelta({40, 40});
    label->SetAnchoredPosition({0, -28});
    view->countText = label->GetGameObject()->AddComponent<engine::ui::Text>();
    view->countText->SetFontSize(30);
    view->countText->SetColor(engine::ui::Color::White());
    view->countText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    view->SetData(item);
    return view;
}

// --- presentation base ---

bool AssetsPopupBase::CheckShow(const AssetPopupParam& param) {
    if (param.PopupType == selfPopupType) return true;
    GetGameObject()->SetActive(false);
    return false;
}

void AssetsPopupBase::Show(std::shared_ptr<AssetPopupParam> param) {
    Param = std::move(param);
    hidden_ = false;
    leaving_ = false;
    built_ = false;
    CanClick = false;
    GetGameObject()->SetActive(true);
    PlayEnterAnimation();
    TryGetShowData();
    BuildAsgAndPlay();
}

void AssetsPopupBase::SetText(engine::ui::Text* text, std::int32_t id) const {
    if (!text) return;
    text->SetText(Basic::Language::LanguageManager::Instance().GetTextWithId(id, DefaultText(id)));
}

void AssetsPopupBase::PlayEnterAnimation() {
    if (Param) {
        SetText(titleView, Param->TitleId);
        SetText(tipView, Param->TipId);
    }
    if (tipView) tipView->GetGameObject()->SetActive(false);
    QxFramework::CoroutineUtil::StartCoroutine(RiseThenClick(engine::Ref<AssetsPopupBase>(this)));
}

void AssetsPopupBase::TitleRisen() {
    if (hidden_ || leaving_) return;
    CanClick = true;
    if (tipView) tipView->GetGameObject()->SetActive(true);
}

void AssetsPopupBase::TryGetShowData() {
    if (!Param) return;
    RewardData = Config::CommonRewardManager::Instance().TransRewardData(Param->Reward, Param->ExtraRewards);
    Config::CommonRewardManager::MergeRewardData(RewardData);
    if (!RewardData.HasAsset()) {
        LogError("TryGetShowData fail ", "P2");
        Hide();
    }
}

void AssetsPopupBase::BuildAsgAndPlay() {
    if (hidden_ || !RewardData.HasAsset()) return;
    BuildAsg();
    PlayAsg();
}

std::int32_t AssetsPopupBase::GetItemCount() const {
    const std::int32_t count = RewardData.GetRewardItemCount();
    const std::int32_t cap = GetLimitMaxCount();
    if (count > cap) {
        LogError("Assets Count More : " + std::to_string(count), "P2");
        return cap;
    }
    return count;
}

void AssetsPopupBase::BuildAsg() {
    PlaceItems(*GetGameObject());
    built_ = true;
}

void AssetsPopupBase::PlaceItems(engine::GameObject& parent) {
    ClearItems();
    const std::int32_t n = GetItemCount();
    engine::GameObject* layout = nullptr;
    if (rewardPosList) {
        const std::string name = std::string(ListPathName) + std::to_string(n);
        for (std::size_t i = 0; i < rewardPosList->ChildCount(); ++i) {
            engine::GameObject* child = rewardPosList->Child(i);
            const bool match = child->Name() == name;
            child->SetActive(match);
            if (match) layout = child;
        }
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const auto& item = RewardData.ItemDataList[static_cast<std::size_t>(i)];
        engine::GameObject* slot = nullptr;
        if (layout) {
            std::string slotName = ItemPathName;
            slotName += std::to_string(n);
            slotName += "_";
            slotName += std::to_string(i + 1);
            slot = layout->FindChild(slotName);
        }
        if (slot) {
            items_.push_back(CommonRewardItemView::Create(*slot, item, 0, 0));
        } else {
            const auto [x, y] = FallbackSlot(i, n);
            items_.push_back(CommonRewardItemView::Create(parent, item, x, y));
        }
    }
}

void AssetsPopupBase::ClearItems() {
    for (auto* item : items_)
        if (item) engine::Object::Destroy(item->GetGameObject());
    items_.clear();
}

void AssetsPopupBase::SendItemsHome(std::function<void()> done) {
    std::int32_t coins = 0;
    bool doubleBuff = false;
    for (auto* item : items_) {
        if (!item) continue;
        if (item->Item().AssetId == Data::CommonRewardItemData::CoinId)
            coins += std::max(0, item->Item().Num);
        if (item->Item().AssetId == 810) doubleBuff = true;
    }
    ClearItems();
    if (doubleBuff) Basic::EventBus::EventBus::Trigger(Basic::EventBus::EventBusConst::AssetCollectAnimEnd);
    if (coins > 0)
        AssetsPopupHelper::FlyCoin({}, ArtConst::ArtAnchorType::HomeTopCoinView, coins, std::move(done));
    else if (done)
        done();
}

void AssetsPopupBase::ClickForContinue() {
    if (!CanClick || !built_ || leaving_) return;
    leaving_ = true;
    if (Param && Param->OnClick) Param->OnClick();
    PlayHideAnimation();
    engine::Ref<AssetsPopupBase> self = this;
    SendItemsHome([self] {
        if (self) self->Hide();
    });
}

void AssetsPopupBase::PlayHideAnimation() {
    CanClick = false;
    if (titleView) titleView->GetGameObject()->SetActive(false);
    if (tipView) tipView->GetGameObject()->SetActive(false);
}

void AssetsPopupBase::Hide() {
    if (hidden_) return;
    hidden_ = true;
    CanClick = false;
    ClearItems();
    GetGameObject()->SetActive(false);
    auto onClose = Param ? Param->OnClose : nullptr;
    if (onClose) onClose();
}

// --- box ---

void CommonRewardPopup::BuildAsg() {
    open_ = false;
    if (rewardBox) rewardBox->SetActive(true);
    built_ = true;
}

void CommonRewardPopup::ClickForContinue() {
    if (!CanClick || !built_ || leaving_) return;
    if (!open_) {
        open_ = true;
        if (rewardBox) rewardBox->SetActive(false);
        PlaceItems(*GetGameObject());
        SetText(tipView, OpenedBoxTipId);
        return;
    }
    AssetsPopupBase::ClickForContinue();
}

// --- tip ---

void AssetsTipPopup::Show(std::shared_ptr<AssetPopupParam> param) {
    Param = std::move(param);
    hidden_ = false;
    GetGameObject()->SetActive(true);
    TryGetShowData();
    if (targetPos && Param) targetPos->GetTransform()->localPosition = Param->InputPosition;
    if (hidden_) return;
    PlaceItems(targetPos ? *targetPos : *GetGameObject());
    built_ = true;
    PlayAsg();
}

void AssetsTipPopup::PlayAsg() {
    const float seconds = nextDelay * static_cast<float>(std::max<std::size_t>(1, items_.size()));
    QxFramework::CoroutineUtil::StartCoroutine(HideAfter(engine::Ref<AssetsPopupBase>(this), seconds));
}

// --- host ---

AssetsPopupType AssetsPopupHost::ConvertRewardTypeToPopupType(const AssetPopupParam& param) {
    if (!param.ExtraRewards.empty()) return AssetsPopupType::MultiAssets;
    switch (param.Reward.Type) {
        case ServerData::Model::RewardType::Single:
            return AssetsPopupType::OneAsset;
        case ServerData::Model::RewardType::Multi:
            return AssetsPopupType::MultiAssets;
        case ServerData::Model::RewardType::Box:
            return AssetsPopupType::RewardBox;
        default:
            return AssetsPopupType::AutoMatch;
    }
}

bool AssetsPopupHost::CheckoutParam(AssetPopupParam& param) {
    if (param.PopupType == AssetsPopupType::AutoMatch) param.PopupType = ConvertRewardTypeToPopupType(param);
    // Every scene's fly targets are the home counters' until the other scenes bring theirs, so
    // no scene is refused for want of them.
    return true;
}

float AssetsPopupHost::AutoSizeScale(AssetsPopupScene scene, float screenWidth) {
    if (scene == AssetsPopupScene::MainStory) return MainStoryScale;
    return std::min(1.0f, screenWidth / ScreenWidthPerScale);
}

bool AssetsPopupHost::TryShowPopup(AssetPopupParam& param, engine::ui::Graphic* cover) {
    if (!CheckoutParam(param)) return false;
    AssetsPopupBase* chosen = nullptr;
    for (auto* child : assetsPopupList) {
        if (!child) continue;
        if (!child->CheckShow(param)) continue;
        chosen = child;
        break;
    }
    if (!chosen) return false;
    if (sizeTarget) {
        // The popup's own canvas spans the reference width, so only the story's rule shrinks it.
        const float scale = AutoSizeScale(param.FromScene, ScreenWidthPerScale);
        sizeTarget->GetTransform()->localScale = {scale, scale, 1};
    }
    chosen->coverSample = cover;
    // The popup keeps the parameters; the presentation shares them.
    chosen->Show(std::shared_ptr<AssetPopupParam>(std::shared_ptr<void>(), &param));
    return true;
}

void AssetsPopupHost::PopupWillAppear(AssetsPopup& popup) {
    AssetPopupParam* param = popup.Param();
    if (!param) {
        LogError("AssetsPopup param reward is null", "P1");
        popup.Popup();
        return;
    }
    claimed_ = false;
    closed_ = false;
    _cardPackRewardQueue.clear();
    engine::Ref<AssetsPopupHost> self = this;
    engine::Ref<AssetsPopup> owner = &popup;

    auto callerClose = param->OnClose;
    param->OnClose = [self, owner, callerClose] {
        if (!self || self->closed_) return;
        self->closed_ = true;
        auto finish = [owner, callerClose] {
            if (callerClose) callerClose();
            if (owner) owner->Popup();
        };
        if (self->_cardPackRewardQueue.empty())
            finish();
        else
            AssetsPopupHelper::ShowCardPackOpen(finish, self->_cardPackRewardQueue);
    };
    auto callerClick = param->OnClick;
    param->OnClick = [self, callerClick, reward = param->Reward, extras = param->ExtraRewards] {
        if (!self || self->claimed_) return;
        self->claimed_ = true;
        if (callerClick) callerClick();
        if (self)
            AssetsPopupHelper::SendCardPackGetClick(reward, extras, self->_cardPackRewardQueue,
                                                    AssetsPopupHelper::CardPackSource);
    };

    if (!TryShowPopup(*param, popup.cover)) {
        LogError("AssetsPopup Pop Param Error : " + std::to_string(static_cast<int>(param->PopupType)), "P1");
        popup.Popup();
    }
}

// --- registration ---

void RegisterRewardPresentationComponents() {
    ComponentRegistry::Register<AssetsPopup>("AssetsPopup",
                                             [](engine::Component& c, const ComponentFields& f) {
                                                 static_cast<AssetsPopup&>(c).ApplyTemplateFields(f);
                                             });
    ComponentRegistry::Register<AssetsCardBookPopup>(
        "AssetsCardBookPopup", [](engine::Component& c, const ComponentFields& f) {
            static_cast<AssetsCardBookPopup&>(c).ApplyTemplateFields(f);
        });
    ComponentRegistry::Register<AssetsPopupHost>(
        "AssetsPopupHost", [](engine::Component& c, const ComponentFields& f) {
            auto& host = static_cast<AssetsPopupHost&>(c);
            host.assetsPopupList.clear();
            for (auto* child : f.Refs("assetsPopupList"))
                if (auto* presentation = dynamic_cast<AssetsPopupBase*>(child))
                    host.assetsPopupList.push_back(presentation);
            host.sizeTarget = f.RefObject("sizeHelper");
        });
    ComponentRegistry::Register<OneAssetPopup>(
        "OneAssetPopup",
        [](engine::Component& c, const ComponentFields& f) { ApplyBase(static_cast<OneAssetPopup&>(c), f); });
    ComponentRegistry::Register<MultiAssetsPopup>("MultiAssetsPopup",
                                                  [](engine::Component& c, const ComponentFields& f) {
                                                      ApplyBase(static_cast<MultiAssetsPopup&>(c), f);
                                                  });
    ComponentRegistry::Register<CommonRewardPopup>("CommonRewardPopup",
                                                   [](engine::Component& c, const ComponentFields& f) {
                                                       auto& box = static_cast<CommonRewardPopup&>(c);
                                                       ApplyBase(box, f);
                                                       box.rewardBox = f.RefObject("rewardBox");
                                                   });
    ComponentRegistry::Register<CardAssetsPopup>("CardAssetsPopup",
                                                 [](engine::Component& c, const ComponentFields& f) {
                                                     ApplyBase(static_cast<CardAssetsPopup&>(c), f);
                                                 });
    ComponentRegistry::Register<AssetsTipPopup>(
        "AssetsTipPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& tip = static_cast<AssetsTipPopup&>(c);
            ApplyBase(tip, f);
            tip.targetPos = f.RefObject("targetPos");
            tip.nextDelay = static_cast<float>(f.Number("nextDelay", 0.5));
        });
}

}  // namespace Corvane::Home::Popup::Assets
