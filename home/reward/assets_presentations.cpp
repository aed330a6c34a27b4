/*
 * Plays the reward presentations of the art popup: one item, several items, a box, a card book and
 * a small tip. The host wraps the caller's OnClick and OnClose so that each takes effect once per
 * appearance, settles popup type and scene proxy, and hands the parameters to the first
 * presentation in its list that matches. That presentation turns the reward into item data, makes
 * a copy for each item it shows and builds animation groups whose end leads to Hide. A tap that
 * sends the items off runs OnClick first, because OnClick fills the card pack queue that OnClose
 * reads. Callbacks hold a Ref and test it, since an animation can outlast its popup.
 */
#include "home/reward/assets_presentations.h"

#include <algorithm>
#include <stdexcept>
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
#include "engine/ui/screen.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"
#include "engine/ui/view/component_registry.h"
#include "home/reward/assets_popup_helper.h"
#include "state/store/asset_enum.h"
#include "state/store/user_asset.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/animation_script_group_builder.h"
#include "ui_kit/animation/transform_space.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/views/art_image_view.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::Popup::Assets {

namespace {

using AnimationScript::Base::AnimationScriptBase;
using AnimationScript::Base::AnimationScriptGroupBuilder;
using AnimationScript::Base::AsgPlayType;
using Data::ClientAssetType;
using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using View::CommonReward::SceneCommonRewardProxy;

constexpr const char* LogModule = "CommonReward";
// An item with this asset id also triggers AssetCollectAnimEnd on arrival, except in the card
// book, which passes collectEvent as false.
constexpr std::int32_t DoubleBuffId = 810;
// Side of the bare square MakeItem builds when the item template yields no copy.
constexpr float ItemSize = 110;
// Distances between the centres of neighbouring slots in FallbackSlot, not gaps between item
// edges.
constexpr float SlotSpacingX = 140;
constexpr float SlotSpacingY = 160;
constexpr int SlotsPerRow = 5;
constexpr float BookStartSeconds = 0.1f;
constexpr float TopDropSeconds = 0.2f;
// In layout units, as is TopDropUnits; both are scaled by the screen width before they are used as
// positions.
constexpr float BookRiseUnits = 1.2f;
constexpr float TopDropUnits = 5;

void LogError(const std::string& message, const char* priority) {
    Basic::Log::LogManager::LogFatal(message, nullptr, LogModule, priority);
}

// The switch has no default, so the return after it serves a value outside the listed scenes, such
// as one cast from a bad integer.
const char* SceneName(AssetsPopupScene scene) {
    switch (scene) {
        case AssetsPopupScene::Home:
            return "Home";
        case AssetsPopupScene::MainStory:
            return "MainStory";
        case AssetsPopupScene::LevelPass:
            return "LevelPass";
    }
    return "Unknown";
}

// Slot i (0-based) of n when the view asset has no layout for n: rows of five, centred.
engine::Vector3 FallbackSlot(int i, int n) {
    // Rounds up to whole rows, and a short last row is centred by its own length. For n = 7 there
    // are (7 + 4) / 5 = 2 rows. Item 0 sits at ((0 - 2) * 140, 0.5 * 160) = (-280, 80). Item 6 is
    // in row 1 with inRow = 2 and column 1, so it sits at (0.5 * 140, -0.5 * 160) = (70, -80).
    const int rows = (n + SlotsPerRow - 1) / SlotsPerRow;
    const int row = i / SlotsPerRow;
    const int inRow = std::min(SlotsPerRow, n - row * SlotsPerRow);
    const int column = i % SlotsPerRow;
    return {(static_cast<float>(column) - (inRow - 1) / 2.0f) * SlotSpacingX,
            ((rows - 1) / 2.0f - static_cast<float>(row)) * SlotSpacingY, 0};
}

void Act(engine::Component* on, ArtConst::ActType act) {
    ArtCore::ArtMonoBehaviour::Act(on, act, {});
}

// The test matters because MultiAssetsPopup destroys each copy when its own group ends, so Hide
// can later meet entries whose object is already gone.
void DestroyMade(const engine::Ref<engine::GameObject>& object) {
    if (object) engine::Object::Destroy(object.Get());
}

// A screen point in the world the animation steps move `moving` in (plain positions up its
// chain), so a step that ends there puts it on that point of the screen.
// Puts an item copy on a screen point.
void PlaceAt(engine::GameObject* copy, engine::Vector3 pixel) {
    ArtCore::WorldSpace::SetPosition(copy->GetTransform(), pixel);
}

// The object that shows the item: the view's own.
engine::GameObject* ShownObject(engine::GameObject* copy) {
    auto* view = copy->GetComponentInChildren<CommonRewardItemView>(true);
    return view ? view->GetGameObject() : copy;
}

// Sends the view's "tapArea" button to the target's OnTapped. The listener keeps a Ref instead of
// the reference, so a tap that comes after the target is gone does nothing. A view without that
// button gets no listener.
template <class T>
void OnTap(const ComponentFields& f, T& target) {
    auto* button = f.RefAs<engine::ui::Button>("tapArea");
    if (!button) return;
    engine::Ref<T> self = &target;
    button->onClick.Add([self] {
        if (self) self->OnTapped();
    });
}

// The fields shared by the five presentations registered below. An absent selfPopupType reads as
// -1.
void ApplyBase(AssetsPopupBase& p, const ComponentFields& f) {
    p.selfPopupType = static_cast<AssetsPopupType>(f.Int("selfPopupType", -1));
    p.titleView = f.RefAs<View::CommonReward::CommonRewardTitleView>("titleView");
    p.tipView = f.RefAs<View::CommonReward::CommonRewardTipView>("tipView");
    p.rewardItem = ArtCore::ObjectTemplate::FromField(f, "rewardItem");
    p.rewardPosList = f.RefObject("rewardPosList");
    OnTap(f, p);
}

// A copy of a template; a template that cannot load is logged and makes nothing.
engine::GameObject* Make(const ArtCore::ObjectTemplate& from, engine::GameObject* parent) {
    // An empty template gives null without a log; one that throws gives null with a log. Both
    // callers handle null: MakeItem builds a plain rect and OpenBoxView takes its failure path.
    if (!from) return nullptr;
    try {
        return from.Instantiate(parent);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("reward template failed", std::current_exception(), LogModule, "P1");
        return nullptr;
    }
}

// For the log line of a failed show. It is built after TryShowPopup, so an AutoMatch type may
// already have been replaced by the type derived from the reward.
std::string ParamText(const AssetPopupParam& param) {
    std::string text = "PopupType=" + std::to_string(static_cast<int>(param.PopupType));
    text += " FromScene=";
    text += SceneName(param.FromScene);
    text += " Items=" + std::to_string(param.Reward.Content.size());
    text += " Extras=" + std::to_string(param.ExtraRewards.size());
    return text;
}

// Pixels of one layout unit on this screen.
float PixelsPerUnit() {
    // A screen 1080 pixels wide that measures 10.8 units gives 100. A reported width of zero or
    // less falls back to the standard width, which avoids a division by zero.
    const float units = Infrastructure::Layout::LayoutControl::GetScreenSize().x;
    return static_cast<float>(engine::ui::Screen::Width()) /
           (units > 0 ? units : Infrastructure::Layout::LayoutControl::StandardWidth);
}

// Callers pass the member's present value as the fallback, so a view asset that leaves the field
// out keeps the default of the class.
float Float(const ComponentFields& f, const char* name, float fallback) {
    return static_cast<float>(f.Number(name, fallback));
}

}  // namespace

// --- presentation base ---

bool AssetsPopupBase::CheckShow(const AssetPopupParam& param) {
    // Has a side effect: a presentation that does not match turns its own object off. The host
    // asks in list order and stops at the first match.
    if (param.PopupType == selfPopupType) return true;
    GetGameObject()->SetActive(false);
    return false;
}

// Param comes first because the title, the tip and the reward data are read from it. hidden_ is
// cleared before TryGetShowData, which may call Hide: with the flag still set from an earlier
// show, Hide would return at once and OnClose would not run.
void AssetsPopupBase::Show(std::shared_ptr<AssetPopupParam> param) {
    Param = std::move(param);
    hidden_ = false;
    CanClick = false;
    if (Proxy) Proxy->OnShow();
    if (coverSample) coverSample->GetGameObject()->SetActive(true);
    GetGameObject()->SetActive(true);
    PlayEnterAnimation();
    TryGetShowData();
    BuildAsgAndPlay();
}

// CanClick turns true when the title has risen, so taps that depend on it are ignored until then.
// The tip text is set now but its show animation waits for the same moment.
void AssetsPopupBase::PlayEnterAnimation() {
    if (titleView && Param) titleView->UpdateText(Param->TitleId);
    if (tipView && Param) tipView->UpdateText(Param->TipId);
    engine::Ref<AssetsPopupBase> self = this;
    auto risen = [self] {
        // The popup can close while the title is still rising. Without the hidden_ test this late
        // callback would make a closed popup clickable again.
        if (!self || self->hidden_) return;
        self->CanClick = true;
        if (self->tipView) self->tipView->PlayShowAni({});
    };
    // With no title there is no animation to wait for. The callback runs directly, or CanClick
    // would stay false.
    if (titleView)
        titleView->PlayCurveAriseAni(risen);
    else
        risen();
    PlayScreenCoverShowAnimation();
}

// A remembered alpha of zero or more wins over the cover's present one. Fades and LiftCover leave
// the cover at 0, and reading that back on the next show would make the cover fade in to nothing.
float AssetsPopupBase::CoverAlpha() const {
    return coverAlpha_ >= 0 ? coverAlpha_ : (coverSample ? coverSample->GetColor().a : 0);
}

// Sets the start alpha at once, then tweens to the end value, so the fade does not depend on what
// the cover showed before.
void AssetsPopupBase::FadeCover(float from, float to) {
    if (!coverSample) return;
    auto color = coverSample->GetColor();
    color.a = from;
    coverSample->SetColor(color);
    engine::tween::DOFade(coverSample, to, CoverFadeSeconds)->SetEase(engine::tween::Ease::Linear);
}

// Takes the cover away at once when an item arrives. The running fade is killed first, as its next
// step would write its own alpha over the 0 set here. Further arrivals simply set 0 again.
void AssetsPopupBase::LiftCover() {
    if (!coverSample) return;
    engine::tween::Tweens::Kill(coverSample);
    auto color = coverSample->GetColor();
    color.a = 0;
    coverSample->SetColor(color);
}

void AssetsPopupBase::PlayScreenCoverShowAnimation() {
    if (!coverSample) return;
    // The cover's own alpha, from the view asset, is where the fade ends.
    coverAlpha_ = CoverAlpha();
    FadeCover(0, coverAlpha_);
}

// Reports failure through Hide and not through a return value: a reward without assets is logged
// and the presentation closes, which runs OnClose. BuildAsgAndPlay must therefore check hidden_
// before it builds anything.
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

// Limits the count to what the presentation can lay out. With a cap of 10, a reward of 12 items is
// logged and gives 10, so the last two get no copy. The callers loop below this count, which keeps
// their index inside ItemDataList.
std::int32_t AssetsPopupBase::GetItemCount() const {
    const std::int32_t count = RewardData.GetRewardItemCount();
    const std::int32_t cap = GetLimitMaxCount();
    if (count > cap) {
        LogError("Assets Count More : " + std::to_string(count), "P2");
        return cap;
    }
    return count;
}

void AssetsPopupBase::Run(AnimationScriptGroup* group) {
    if (group) QxFramework::CoroutineUtil::StartCoroutine(group->Play());
}

// Starts the whole group at once. The single item, the box and the card book override this because
// their items leave after a tap or appear after an opening animation.
void AssetsPopupBase::PlayAsg() {
    Run(Asg.Get());
}

// Taps are dropped until the title has risen and while the group cannot be skipped.
void AssetsPopupBase::ClickForContinue() {
    if (!CanClick || !Asg || !Asg->CanSkip()) return;
    // Must run before the group can end. The end leads to Hide and so to OnClose, and the host
    // decides there, from the queue that this call fills, whether to show the pack screen.
    if (Param && Param->OnClick) Param->OnClick();
    PlayHideAnimation();
    QxFramework::CoroutineUtil::StartCoroutine(Asg->Skip(0));
}

// Clearing CanClick first stops a second tap from claiming again in the presentations that test
// it. The cover waits for the title to leave, while the tip starts hiding straight away.
void AssetsPopupBase::PlayHideAnimation() {
    CanClick = false;
    engine::Ref<AssetsPopupBase> self = this;
    auto fadeOut = [self] {
        // Starts from the alpha at this moment. If an arriving item has already lifted the cover,
        // the fade goes from 0 to 0; starting from the remembered alpha would make the cover flash
        // back.
        if (self && self->coverSample) self->FadeCover(self->coverSample->GetColor().a, 0);
    };
    if (titleView)
        titleView->PlayHideAni(fadeOut);
    else
        fadeOut();
    if (tipView) tipView->PlayHideAni({});
}

// Group ends, missing data and a failed box can all lead here, so hidden_ lets the first call
// through and drops the rest. It is set before anything else runs, which also covers a call that
// comes back in through OnClose.
void AssetsPopupBase::Hide() {
    if (hidden_) return;
    hidden_ = true;
    CanClick = false;
    if (Proxy) Proxy->OnHide();
    for (const auto& copy : made_) DestroyMade(copy);
    made_.clear();
    GetGameObject()->SetActive(false);
    // Copied to a local before the call. The host passes parameters that the presentation does not
    // own, and OnClose may close the popup that holds them; the copy keeps the function alive
    // while it runs.
    auto onClose = Param ? Param->OnClose : nullptr;
    if (onClose) onClose();
}

// Item views in the order their copies were made. Copies already destroyed are skipped, as is an
// entry without an item view, which the box copy in made_ may be.
std::vector<CommonRewardItemView*> AssetsPopupBase::Items() const {
    std::vector<CommonRewardItemView*> items;
    for (const auto& copy : made_)
        if (copy)
            if (auto* view = copy->GetComponentInChildren<CommonRewardItemView>(true)) items.push_back(view);
    return items;
}

// Turns on the child laid out for exactly this many items and turns its siblings off. For a count
// of 3 that is the child named ListPathName followed by "3". Null means there is no such child,
// and callers then place the items with FallbackSlot.
engine::GameObject* AssetsPopupBase::Layout(engine::GameObject* holder, std::int32_t count) const {
    if (!holder) return nullptr;
    const std::string name = std::string(ListPathName) + std::to_string(count);
    engine::GameObject* layout = nullptr;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
        engine::GameObject* child = holder->Child(i);
        const bool match = child->Name() == name;
        child->SetActive(match);
        if (match) layout = child;
    }
    return layout;
}

// The index is 1-based, so callers pass i + 1. The first of three items is looked up as
// ItemPathName followed by "3_1".
engine::GameObject* AssetsPopupBase::Slot(engine::GameObject* layout, std::int32_t count,
                                          std::int32_t index) {
    if (!layout) return nullptr;
    return layout->FindChild(std::string(ItemPathName) + std::to_string(count) + "_" + std::to_string(index));
}

// Null is a normal answer: MakeItem then gives the mover no fly view, and ArrivalStep can send the
// coins through AssetsPopupHelper::FlyCoin.
const View::FlyCoinViewBase* AssetsPopupBase::ProxyCoinView() const {
    return Proxy ? Proxy->CoinAnimationView.Get() : nullptr;
}

// Without a proxy the items head for the origin.
engine::Vector3 AssetsPopupBase::FlyTarget(const Data::CommonRewardItemData& item) const {
    return Proxy ? Proxy->GetCollectPosition(item) : engine::Vector3{};
}

// Returns a copy and sets the mover on every path, and callers use both untested. The index must
// be below the size of ItemDataList. Call it before ArrivalStep, which asks the mover whether it
// carries the coins.
engine::GameObject* AssetsPopupBase::MakeItem(engine::GameObject* parent, std::int32_t index,
                                              const View::FlyCoinViewBase* coinView,
                                              CommonRewardItemMoveHelper** mover) {
    const auto& item = RewardData.ItemDataList[static_cast<std::size_t>(index)];
    engine::GameObject* copy = Make(rewardItem, parent);
    if (!copy) {
        // A view asset without its item template still shows the item's picture.
        auto* rect = engine::ui::RectTransform::Create("RewardItem", parent);
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({ItemSize, ItemSize});
        copy = rect->GetGameObject();
    }
    // Recorded before the copy is set up, so that Hide destroys it whatever happens to its
    // animation later.
    made_.emplace_back(copy);
    // A template may lack the item view or the move helper. Each is then added to the copy itself,
    // so the code below needs no null tests.
    auto* view = copy->GetComponentInChildren<CommonRewardItemView>(true);
    if (!view) view = copy->AddComponent<CommonRewardItemView>();
    view->SetData(item);
    auto* move = copy->GetComponentInChildren<CommonRewardItemMoveHelper>(true);
    if (!move) move = copy->AddComponent<CommonRewardItemMoveHelper>();
    // Needs a positive amount: a coin item with Num 0 gets no coin setup and moves like an
    // ordinary item. The same holds for card packs below.
    if (item.Type == ClientAssetType::Coin && item.Num > 0) {
        move->SetBeforeCoinCount();
        move->SetAddCoinCount(item.Num);
        if (coinView) move->SetFlyCoinView(coinView);
    } else if (item.IsCardPack() && item.Num > 0) {
        move->hasCardPackView = true;
    }
    *mover = move;
    return copy;
}

// Builds what happens when an item lands. The needed values are worked out now and captured by
// copy, because the item data and the mover may be gone by then. If the presentation itself is
// gone, only lifting the cover is skipped; the proxy's action, the event and the coins still run.
std::function<void()> AssetsPopupBase::ArrivalStep(const Data::CommonRewardItemData& item,
                                                   const CommonRewardItemMoveHelper& mover,
                                                   bool collectEvent) {
    auto action = Proxy ? Proxy->GetAssetFlyEndAction(item) : std::function<void()>{};
    const bool doubleBuff = collectEvent && item.AssetId == DoubleBuffId;
    // Coins that no fly view of the page carries still count into the home counter.
    const bool coinsLeft = item.Type == ClientAssetType::Coin && item.Num > 0 && !mover.IsFlyCoin();
    const std::int32_t coins = item.Num;
    engine::Ref<AssetsPopupBase> self = this;
    return [self, action, doubleBuff, coinsLeft, coins] {
        if (self) self->LiftCover();
        if (action) action();
        if (doubleBuff)
            Basic::EventBus::EventBus::Trigger(Basic::EventBus::EventBusConst::AssetCollectAnimEnd);
        if (coinsLeft) AssetsPopupHelper::FlyCoin({}, ArtConst::ArtAnchorType::HomeTopCoinView, coins, {});
    };
}

// --- one item ---

void OneAssetPopup::BuildAsg() {
    // Asg holds the departure, not the entrance. PlayAsg leaves it waiting, the tap starts it, and
    // its end closes the popup.
    AnimationScriptGroupBuilder builder(GetGameObject());
    builder.SetPlayType(AsgPlayType::Serial);
    if (GetItemCount() >= 1) {
        CommonRewardItemMoveHelper* mover = nullptr;
        engine::GameObject* copy = MakeItem(GetGameObject(), 0, ProxyCoinView(), &mover);
        copy->SetActive(true);
        const auto& item = RewardData.ItemDataList.front();
        builder.AddAs(
            mover->BuildItemAni(FlyTarget(item), ShownObject(copy), item.Type, ArrivalStep(item, *mover)));
        // Kept outside the group so that the item can appear at once while the group waits for the
        // tap.
        _showAni = mover->GetAriseAni();
    }
    engine::Ref<OneAssetPopup> self = this;
    builder.OnEnd([self] {
        if (self) self->Hide();
    });
    Asg = builder.BuildComplete();
}

void OneAssetPopup::PlayAsg() {
    if (startParticle) startParticle->SetActive(true);
    if (_showAni) QxFramework::CoroutineUtil::StartCoroutine(_showAni->Play());
    Act(this, ArtConst::ActType::TileHomeRewardAppear);
}

// Unlike the other presentations this has no CanSkip test, because the group has not started yet:
// the tap plays it instead of skipping it.
void OneAssetPopup::ClickForContinue() {
    if (!CanClick || !Asg) return;
    if (Param && Param->OnClick) Param->OnClick();
    PlayHideAnimation();
    if (startParticle) startParticle->SetActive(false);
    // The local holds the group while the member is cleared, so a second call finds no Asg and
    // returns at the top.
    auto group = Asg;
    Asg = nullptr;  // the item leaves once
    Run(group.Get());
}

// --- several items ---

void MultiAssetsPopup::BuildAsg() {
    // Each item gets one group that covers both appearing and flying off, and the groups run side
    // by side. Hide waits for the outer group, which means for all the items.
    const std::int32_t n = GetItemCount();
    engine::GameObject* layout = Layout(rewardPosList, n);
    AnimationScriptGroupBuilder builder(GetGameObject());
    builder.SetPlayType(AsgPlayType::Parallel);
    for (std::int32_t i = 0; i < n; ++i) {
        CommonRewardItemMoveHelper* mover = nullptr;
        engine::GameObject* copy = MakeItem(GetGameObject(), i, ProxyCoinView(), &mover);
        if (auto* slot = Slot(layout, n, i + 1)) {
            // A slot gives both position and scale. Without one the item keeps its own scale and
            // is set around the popup's position: two items land 70 to the left and 70 to the
            // right of it.
            PlaceAt(copy, ArtCore::WorldSpace::Position(slot->GetTransform()));
            copy->GetTransform()->localScale = slot->GetTransform()->localScale;
        } else {
            PlaceAt(copy, AnimationScript::operator+(ArtCore::WorldSpace::Position(GetTransform()),
                                                     FallbackSlot(i, n)));
        }
        const auto& item = RewardData.ItemDataList[static_cast<std::size_t>(i)];
        auto* group = mover->BuildItemAniWithArise(FlyTarget(item), ShownObject(copy), item.Type,
                                                   ArrivalStep(item, *mover));
        // Removes each copy as soon as its own flight ends, where Hide would leave early arrivals
        // standing at the target until the last one lands. The Ref stays testable if Hide comes
        // first.
        engine::Ref<engine::GameObject> made = copy;
        AnimationScriptGroupBuilder(group).OnEnd([made] { DestroyMade(made); });
        builder.AddAs(group);
    }
    engine::Ref<MultiAssetsPopup> self = this;
    builder.OnEnd([self] {
        if (self) self->Hide();
    });
    Asg = builder.BuildComplete();
}

void MultiAssetsPopup::ClickForContinue() {
    // Here the group is already running, so the tap skips it forward, and the whole claim is
    // dropped if the group cannot be skipped yet.
    if (!CanClick || !Asg || !Asg->CanSkip()) return;
    if (Param && Param->OnClick) Param->OnClick();
    PlayHideAnimation();
    QxFramework::CoroutineUtil::StartCoroutine(Asg->Skip(itemNextDelay));
}

// --- box ---

void CommonRewardPopup::PlayScreenCoverShowAnimation() {
    // Sets the full alpha without a fade, because PlayAsg turns the cover object off while the box
    // flies and OpenBoxView brings it back in one step. Going through CoverAlpha restores a cover
    // that an earlier show left at 0.
    if (!coverSample) return;
    coverAlpha_ = CoverAlpha();
    auto color = coverSample->GetColor();
    color.a = coverAlpha_;
    coverSample->SetColor(color);
}

// Starts the chain of the box: it flies in, OpenBoxView builds its opening animation, and that
// animation calls ItemsOut. Without a fly view or parameters the box opens on the spot.
void CommonRewardPopup::PlayAsg() {
    if (coverSample) coverSample->GetGameObject()->SetActive(false);
    engine::Ref<CommonRewardPopup> self = this;
    auto landed = [self] {
        if (self) self->OpenBoxView();
    };
    if (flyRewardBox && Param)
        flyRewardBox->PlayFlyBoxAnimation(*Param, landed);
    else
        landed();
}

void CommonRewardPopup::OpenBoxView() {
    // The flight can end after the popup was closed; going on would make a box that no later Hide
    // removes, as hidden_ is already set.
    if (hidden_) return;
    if (coverSample) coverSample->GetGameObject()->SetActive(true);
    engine::GameObject* copy = Make(rewardBox, GetGameObject());
    if (copy) made_.emplace_back(copy);
    _boxView = copy ? copy->GetComponentInChildren<View::CommonReward::CommonRewardBoxView>(true) : nullptr;
    const bool hasData = RewardData.HasAsset();
    if (!_boxView || !hasData) {
        // The text answers "is RewardData null", so "False" means the data is there and the box
        // view is what was missing.
        LogError(std::string("BoxView is null or RewardData is null: ") + (hasData ? "False" : "True"), "P1");
        // With no box there is nothing to tap, so the claim happens here. It comes before Hide so
        // that any card packs are queued when OnClose looks for them.
        if (Param && Param->OnClick) Param->OnClick();
        Hide();
        return;
    }
    _boxView->Init();
    _boxView->UpdateBoxIcon(RewardData.BoxId);
    copy->SetActive(true);
    engine::Ref<CommonRewardPopup> self = this;
    _boxAsg = _boxView->BuildBoxAni([self] {
        if (self) self->ItemsOut();
    });
    if (GetGameObject()->ActiveInHierarchy()) Run(_boxAsg.Get());
}

void CommonRewardPopup::ItemsOut() {
    // The test of _itemAsg makes this run once per box, so a repeated callback cannot make a
    // second set of items.
    if (hidden_ || _itemAsg) return;
    const std::int32_t n = GetItemCount();
    engine::GameObject* layout = Layout(rewardTargets, n);
    AnimationScriptGroupBuilder builder(GetGameObject());
    builder.SetPlayType(AsgPlayType::Parallel).SetStartDelay(itemStartDelay).SetNextDelay(itemNextDelay);
    const engine::Vector3 birth = ArtCore::WorldSpace::Position(
        rewardItemBirthPos ? rewardItemBirthPos->GetTransform() : GetTransform());
    for (std::int32_t i = 0; i < n; ++i) {
        CommonRewardItemMoveHelper* mover = nullptr;
        engine::GameObject* copy = MakeItem(GetGameObject(), i, ProxyCoinView(), &mover);
        // Starts from the computed place and is replaced if the layout has a slot, so an item has
        // a resting point either way.
        engine::Vector3 show = AnimationScript::operator+(birth, FallbackSlot(i, n));
        if (auto* slot = Slot(layout, n, i + 1)) {
            copy->GetTransform()->localScale = slot->GetTransform()->localScale;
            show = ArtCore::WorldSpace::Position(slot->GetTransform());
        }
        PlaceAt(copy, show);
        const auto& item = RewardData.ItemDataList[static_cast<std::size_t>(i)];
        // The three points are the item's path: out of the box at birth, to its resting place at
        // show, then on to the collect target after that.
        builder.AddAs(mover->BuildItemAni(birth, show, FlyTarget(item), ShownObject(copy), item.Type,
                                          ArrivalStep(item, *mover)));
        // Out of sight in the box until its own group starts.
        mover->GetGameObject()->SetActive(false);
    }
    engine::Ref<CommonRewardPopup> self = this;
    builder.OnEnd([self] {
        if (self) self->Hide();
    });
    _itemAsg = builder.BuildComplete();
    Run(_itemAsg.Get());
}

// Works in two taps. While the box animation can be skipped, a tap hurries the box and returns, so
// the same tap cannot also collect. Once the items are out and skippable, the next tap claims and
// sends them off. CanClick is not consulted; the groups themselves decide.
void CommonRewardPopup::ClickForContinue() {
    if (_boxAsg && _boxAsg->CanSkip()) {
        // If the items are already out, this tap merely finishes the box animation, so the claim
        // act is not played.
        if (!_itemAsg) Act(this, ArtConst::ActType::CommonTreasureClaim);
        _boxAsg->Skip();
        engine::Ref<CommonRewardPopup> self = this;
        // The new text is set when the old tip has finished hiding, so the words do not change
        // while they are visible.
        if (tipView)
            tipView->PlayHideAni([self] {
                if (!self || !self->tipView) return;
                self->tipView->UpdateText(OpenedBoxTipId);
                self->tipView->PlayShowAni({});
            });
        return;
    }
    if (_itemAsg && _itemAsg->CanSkip()) {
        Act(this, ArtConst::ActType::CommonTreasureCollect);
        PlayHideAnimation();
        if (_boxView) _boxView->Release();
        // Before the skip for the same reason as in the other presentations: the end of _itemAsg
        // calls Hide, and OnClose needs the packs queued by then.
        if (Param && Param->OnClick) Param->OnClick();
        QxFramework::CoroutineUtil::StartCoroutine(_itemAsg->Skip(itemNextDelay));
    }
}

// --- card book ---

void CardAssetsPopup::PlaceTopCounters() {
    // A missing layout object or one without a RectTransform leaves the counters where they are.
    auto* layout =
        topAssetLayout ? dynamic_cast<engine::ui::RectTransform*>(topAssetLayout->GetTransform()) : nullptr;
    if (!layout) return;
    using Infrastructure::Layout::LayoutControl;
    auto at = layout->AnchoredPosition();
    // Remembers the y of the view asset on the first show. Later shows start again from it;
    // starting from the adjusted y would move the counters further each time.
    if (!topLayoutY_) topLayoutY_ = at.y;
    at.y = LayoutControl::GetLayoutY(*topLayoutY_);
    // A short screen without a notch has room for them one unit higher.
    if (LayoutControl::GetSafeArea().Top <= 0 && LayoutControl::IsShortScreen()) at.y += PixelsPerUnit();
    layout->SetAnchoredPosition(at);
}

// Reads the player's holdings once per show, before any item flies. A std::logic_error leaves the
// count at its default, and any other exception passes through to the caller.
void CardAssetsPopup::RefreshTopCounters() {
    auto show = [](ArtCurrency::View::ArtCurrencyView* view, ServerData::Actions::AssetEnum asset) {
        if (!view) return;
        auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
        try {
            info->Count = ServerData::UserAsset::GetAssetCount(asset);
        } catch (const std::logic_error&) {
            // No player state yet: nothing held.
        }
        view->SetCurrencyType(static_cast<std::int32_t>(asset));
        view->SetInfo(std::move(info));
    };
    show(coinView.Get(), ServerData::Actions::AssetEnum::coin);
    show(starView.Get(), ServerData::Actions::AssetEnum::star);
}

// The counters are placed and filled before their object is turned on, so they do not appear at an
// old place or with old numbers. The items come later, from the routine.
void CardAssetsPopup::PlayAsg() {
    PlaceTopCounters();
    RefreshTopCounters();
    if (topAssetView) topAssetView->SetActive(true);
    if (cardBookImage && Param) cardBookImage->SetSrc(Param->CardBookIconPath);
    StartRoutine(BookRoutine(this));
}

// Waits 0.1 s, plays the book's show animation for its own length, starts the shake and then makes
// the items. Without an animator the items follow directly after the first wait. The popup may be
// destroyed during either wait, so self is tested after each one.
engine::Routine CardAssetsPopup::BookRoutine(engine::Ref<CardAssetsPopup> self) {
    co_yield AnimationScript::Base::WaitGameSeconds(BookStartSeconds);
    if (!self) co_return;
    if (auto* book = self->cardBookAnim.Get()) {
        book->Play(CardBookShow);
        // A book without layers, or with a state of zero length, skips the second wait and goes
        // straight to the shake.
        const float length = book->LayerCount() > 0 ? book->GetCurrentAnimatorStateInfo(0).length : 0;
        if (length > 0) co_yield AnimationScript::Base::WaitGameSeconds(length);
        if (!self) co_return;
        if (self->cardBookAnim) self->cardBookAnim->Play(CardBookShake);
    }
    self->CreateItems();
}

// Stars are tested first, since they are recognised by the item and not by its Type; later they
// could fall into another case. Whatever matches none of the tests goes to the tab view.
ArtConst::ArtAnchorType CardAssetsPopup::EndAnchor(const Data::CommonRewardItemData& item) {
    if (item.IsCardStar()) return ArtConst::ArtAnchorType::HomeLevelButton;
    if (item.Type == ClientAssetType::Live || item.Type == ClientAssetType::LiveTime)
        return ArtConst::ArtAnchorType::HomeTopLifeButton;
    if (item.Type == ClientAssetType::Coin) return ArtConst::ArtAnchorType::HomeTopCoinView;
    return ArtConst::ArtAnchorType::HomeTabView;
}

// Prefers the live anchor on the page and falls back to the proxy's collect position when that
// anchor cannot be located.
engine::Vector3 CardAssetsPopup::EndPosition(const Data::CommonRewardItemData& item) const {
    if (auto* anchor = ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(EndAnchor(item)))
        return ArtCore::WorldSpace::Position(anchor->GetTransform());
    return FlyTarget(item);
}

// The book sends coins to the home coin counter, so it takes the fly view found under that counter
// and not the one of the proxy.
const View::FlyCoinViewBase* CardAssetsPopup::CounterCoinView() {
    auto* counter =
        ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(ArtConst::ArtAnchorType::HomeTopCoinView);
    return counter ? counter->GetComponentInChildren<View::FlyCoinViewBase>(true) : nullptr;
}

// Follows ItemsOut of the box with four differences: coins use the counter's fly view, resting
// places are raised, items end at page anchors, and AssetCollectAnimEnd is not triggered.
void CardAssetsPopup::CreateItems() {
    if (hidden_) return;
    const std::int32_t n = GetItemCount();
    engine::GameObject* layout = Layout(rewardTargets, n);
    AnimationScriptGroupBuilder builder(GetGameObject());
    builder.SetPlayType(AsgPlayType::Parallel).SetStartDelay(itemStartDelay).SetNextDelay(itemNextDelay);
    const engine::Vector3 birth = ArtCore::WorldSpace::Position(
        rewardItemBirthPos ? rewardItemBirthPos->GetTransform() : GetTransform());
    for (std::int32_t i = 0; i < n; ++i) {
        CommonRewardItemMoveHelper* mover = nullptr;
        engine::GameObject* copy = MakeItem(GetGameObject(), i, CounterCoinView(), &mover);
        engine::Vector3 show = AnimationScript::operator+(birth, FallbackSlot(i, n));
        if (auto* slot = Slot(layout, n, i + 1)) {
            copy->GetTransform()->localScale = slot->GetTransform()->localScale;
            show = ArtCore::WorldSpace::Position(slot->GetTransform());
        }
        // Above the book's slot (1.2 layout units), as the items leave it.
        show.y += BookRiseUnits * static_cast<float>(engine::ui::Screen::Width()) /
                  View::CommonReward::CommonRewardAutoSize::StandardWidth;
        PlaceAt(copy, show);
        const auto& item = RewardData.ItemDataList[static_cast<std::size_t>(i)];
        builder.AddAs(mover->BuildItemAni(birth, show, EndPosition(item), ShownObject(copy), item.Type,
                                          ArrivalStep(item, *mover, false)));
        // Keeps the item unseen in the book until its own group starts, as with the box.
        mover->GetGameObject()->SetActive(false);
    }
    engine::Ref<CardAssetsPopup> self = this;
    builder.OnEnd([self] {
        if (self) self->Hide();
    });
    _itemAsg = builder.BuildComplete();
    Run(_itemAsg.Get());
}

// _itemAsg is empty until the book routine has made the items, so on the first show earlier taps
// do nothing.
void CardAssetsPopup::ClickForContinue() {
    if (!_itemAsg || !_itemAsg->CanSkip()) return;
    PlayHideAnimation();
    if (cardBookAnim) cardBookAnim->Play(CardBookHide);
    if (Param && Param->OnClick) Param->OnClick();
    TopCounterDrop();
    QxFramework::CoroutineUtil::StartCoroutine(_itemAsg->Skip(itemNextDelay));
}

// Slides the top counters in from above if the reward holds coins or lives. At 100 pixels per unit
// they start at 5 * 100 = 500 and reach 0 in 0.2 s. The first matching item is enough: the return
// ends the loop, so several such items still give one drop.
void CardAssetsPopup::TopCounterDrop() {
    const std::int32_t n = std::min<std::int32_t>(GetItemCount(), RewardData.GetRewardItemCount());
    for (std::int32_t i = 0; i < n; ++i) {
        const auto type = RewardData.ItemDataList[static_cast<std::size_t>(i)].Type;
        if (type != ClientAssetType::Coin && type != ClientAssetType::Live &&
            type != ClientAssetType::LiveTime)
            continue;
        // Counters that are not visible stay untouched, which leaves their scale and position as
        // they were.
        if (topAssetView && topAssetView->ActiveInHierarchy()) {
            auto* t = topAssetView->GetTransform();
            t->localScale = {1, 1, 1};
            t->localPosition = {0, TopDropUnits * PixelsPerUnit(), 0};
            engine::tween::DOLocalMove(t, {0, 0, 0}, TopDropSeconds);
        }
        return;
    }
}

// Repeats the hidden_ test of the base so that a second call does not replay the drop. The drop
// comes before the base Hide, which turns the popup object off, because it needs counters that are
// active in the hierarchy.
void CardAssetsPopup::Hide() {
    if (hidden_) return;
    TopCounterDrop();
    AssetsPopupBase::Hide();
}

// --- tip ---

void AssetsTipPopup::Show(std::shared_ptr<AssetPopupParam> param) {
    // Replaces the base version without calling it: no cover, title, tip text or proxy OnShow, and
    // CanClick is left as it was. InputPosition is applied as a position local to the parent of
    // targetPos.
    Param = std::move(param);
    hidden_ = false;
    GetGameObject()->SetActive(true);
    TryGetShowData();
    if (targetPos && Param) targetPos->GetTransform()->localPosition = Param->InputPosition;
    BuildAsgAndPlay();
}

void AssetsTipPopup::BuildAsg() {
    // Places items in coordinates local to their parent, so the whole set follows targetPos. They
    // get no fly target, coin view or arrival step, because the tip animation takes none of them.
    const std::int32_t n = GetItemCount();
    engine::GameObject* layout = Layout(rewardPosList, n);
    engine::GameObject* parent = targetPos ? targetPos : GetGameObject();
    AnimationScriptGroupBuilder builder(GetGameObject());
    builder.SetPlayType(AsgPlayType::Parallel).SetNextDelay(nextDelay);
    for (std::int32_t i = 0; i < n; ++i) {
        CommonRewardItemMoveHelper* mover = nullptr;
        engine::GameObject* copy = MakeItem(parent, i, nullptr, &mover);
        if (auto* slot = Slot(layout, n, i + 1))
            ArtCore::WorldSpace::SetLocalPosition(copy->GetTransform(),
                                                  ArtCore::WorldSpace::LocalPosition(slot->GetTransform()));
        else
            ArtCore::WorldSpace::SetLocalPosition(copy->GetTransform(), FallbackSlot(i, n));
        builder.AddAs(mover->BuildItemAniForTip());
    }
    engine::Ref<AssetsTipPopup> self = this;
    builder.OnEnd([self] {
        if (self) self->TipEnd();
    });
    Asg = builder.BuildComplete();
    // The granted card packs open now; taps wait (at most a while) for the pack screen.
    if (Param)
        AssetsPopupHelper::SendCardPackGetClick(Param->Reward, Param->ExtraRewards, _cardPackRewardQueue,
                                                AssetsPopupHelper::CardPackSource);
    // The returned function lifts the mask early. It is kept so that TipEnd or OnDestroy,
    // whichever comes first, can call it before the time limit.
    if (!_cardPackRewardQueue.empty())
        unmask_ = Infrastructure::Layout::FullScreenClickMask::Instance()->ShowAutoHideMask(MaskSeconds);
}

void AssetsTipPopup::TipEnd() {
    // Moves the function out and then sets the member to null, because a moved-from std::function
    // need not be empty. This way the mask is lifted once, even if OnDestroy follows.
    if (auto unmask = std::move(unmask_)) unmask();
    unmask_ = nullptr;
    if (_cardPackRewardQueue.empty()) {
        Hide();
        return;
    }
    engine::Ref<AssetsTipPopup> self = this;
    // Hide is left to the callback, so the caller's OnClose runs after the pack screen and not
    // behind it.
    AssetsPopupHelper::ShowCardPackOpen(
        [self] {
            if (self) self->Hide();
        },
        _cardPackRewardQueue);
}

// Covers a popup destroyed before its group ended; otherwise taps would stay blocked until the
// mask's time limit.
void AssetsTipPopup::OnDestroy() {
    if (auto unmask = std::move(unmask_)) unmask();
    unmask_ = nullptr;
    AssetsPopupBase::OnDestroy();
}

// --- host ---

AssetsPopupType AssetsPopupHost::ConvertRewardTypeToPopupType(const AssetPopupParam& param) {
    // Extra rewards outrank the main type: a box with one extra is shown as several items, not as
    // a box. A type outside the three cases stays AutoMatch, and the show then fails unless a
    // presentation is set to that value.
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

// MainStory has no proxy here, so it is logged and gives null. TryShowPopup then fails, and
// PopupWillAppear claims the reward without a presentation.
std::shared_ptr<CommonRewardProxy> AssetsPopupHost::GetSceneProxy(AssetsPopupScene scene) {
    if (scene == AssetsPopupScene::Home) return SceneCommonRewardProxy::HomeProxy1();
    if (scene == AssetsPopupScene::LevelPass) return SceneCommonRewardProxy::LevelPassProxy();
    LogError(std::string("AssetsPopup no ProxyView : ") + SceneName(scene), "P1");
    return nullptr;
}

// Writes the derived type back into the parameters, where CheckShow reads it. A type the caller
// chose is kept.
bool AssetsPopupHost::CheckoutParam(AssetPopupParam& param, std::shared_ptr<CommonRewardProxy>& proxy) {
    if (param.PopupType == AssetsPopupType::AutoMatch) param.PopupType = ConvertRewardTypeToPopupType(param);
    proxy = GetSceneProxy(param.FromScene);
    if (!proxy) {
        LogError("AssetsPopup param proxy is null", "P1");
        return false;
    }
    return true;
}

// True means a presentation was found and told to show, even if it met an empty reward and closed
// again inside Show. On false the host object is left inactive and the caller has to finish the
// claim.
bool AssetsPopupHost::TryShowPopup(AssetPopupParam& param, engine::ui::Graphic* cover) {
    std::shared_ptr<CommonRewardProxy> proxy;
    if (!CheckoutParam(param, proxy)) {
        GetGameObject()->SetActive(false);
        return false;
    }
    GetGameObject()->SetActive(true);
    AssetsPopupBase* chosen = nullptr;
    for (auto* child : assetsPopupList) {
        if (!child) continue;
        if (!child->CheckShow(param)) continue;
        chosen = child;
        break;
    }
    if (!chosen) {
        GetGameObject()->SetActive(false);
        return false;
    }
    if (sizeHelper) sizeHelper->AutoSize(static_cast<std::int32_t>(param.FromScene));
    // Set before Show, which calls the proxy's OnShow, turns the cover on and reads fly targets
    // while building the items.
    chosen->Proxy = std::move(proxy);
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
    // The host can appear again, so the once-only flags and the pack queue of the last reward are
    // reset before new callbacks are installed.
    claimed_ = false;
    closed_ = false;
    _cardPackRewardQueue.clear();
    engine::Ref<AssetsPopupHost> self = this;
    engine::Ref<AssetsPopup> owner = &popup;

    auto callerClose = param->OnClose;
    // The first close wins. Queued packs are shown first, and then the caller's OnClose runs,
    // followed by the popup leaving the stack. The finish step holds its own Ref to the popup and
    // does not depend on the host.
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
    // The reward and its extras are captured by copy, so the claim does not depend on the
    // parameters still being there when the tap comes.
    param->OnClick = [self, callerClick, reward = param->Reward, extras = param->ExtraRewards] {
        if (!self || self->claimed_) return;
        // Set before the caller's code runs, so a claim that comes back in from there is dropped
        // and nothing is granted twice.
        self->claimed_ = true;
        if (callerClick) callerClick();
        // Tested again because the caller's code has just run and may have destroyed this host
        // along with its queue.
        if (self)
            AssetsPopupHelper::SendCardPackGetClick(reward, extras, self->_cardPackRewardQueue,
                                                    AssetsPopupHelper::CardPackSource);
    };

    if (!TryShowPopup(*param, popup.cover)) {
        LogError("AssetsPopup Pop Param Error : " + ParamText(*param), "P1");
        // Callers grant at the claim: a reward that cannot be shown is still claimed (its packs
        // opened and shown) before the popup goes.
        if (param->OnClick) param->OnClick();
        // After the claim, so that packs it queued still get their screen before the popup goes.
        param->OnClose();
    }
}

// --- registration ---

void RegisterRewardPresentationComponents() {
    // Connects component names in view assets to the functions that copy their fields into the
    // members. Needed before such a view is built.
    View::CommonReward::RegisterRewardViewComponents();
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
            // Cleared first so that applying the fields again does not list a presentation twice.
            // Entries that are not presentations are dropped, and the order in the asset is the
            // order in which TryShowPopup asks.
            host.assetsPopupList.clear();
            for (auto* child : f.Refs("assetsPopupList"))
                if (auto* presentation = dynamic_cast<AssetsPopupBase*>(child))
                    host.assetsPopupList.push_back(presentation);
            host.sizeHelper = f.RefAs<View::CommonReward::CommonRewardAutoSize>("sizeHelper");
        });
    ComponentRegistry::Register<OneAssetPopup>("OneAssetPopup",
                                               [](engine::Component& c, const ComponentFields& f) {
                                                   auto& p = static_cast<OneAssetPopup&>(c);
                                                   ApplyBase(p, f);
                                                   p.startParticle = f.RefObject("startParticle");
                                               });
    ComponentRegistry::Register<MultiAssetsPopup>(
        "MultiAssetsPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<MultiAssetsPopup&>(c);
            ApplyBase(p, f);
            p.itemNextDelay = Float(f, "itemNextDelay", p.itemNextDelay);
        });
    ComponentRegistry::Register<CommonRewardPopup>(
        "CommonRewardPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& box = static_cast<CommonRewardPopup&>(c);
            ApplyBase(box, f);
            box.rewardBox = ArtCore::ObjectTemplate::FromField(f, "rewardBox");
            box.rewardTargets = f.RefObject("rewardTargets");
            box.rewardItemBirthPos = f.RefObject("rewardItemBirthPos");
            box.flyRewardBox = f.RefAs<View::CommonReward::FlyRewardBoxView>("flyRewardBox");
            box.itemStartDelay = Float(f, "itemStartDelay", box.itemStartDelay);
            box.itemNextDelay = Float(f, "itemNextDelay", box.itemNextDelay);
        });
    ComponentRegistry::Register<CardAssetsPopup>(
        "CardAssetsPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& book = static_cast<CardAssetsPopup&>(c);
            ApplyBase(book, f);
            book.rewardTargets = f.RefObject("rewardTargets");
            book.rewardItemBirthPos = f.RefObject("rewardItemBirthPos");
            book.cardBookAnim = f.RefAs<engine::anim::Animator>("cardBookAnim");
            book.topAssetView = f.RefObject("topAssetView");
            book.topAssetLayout = f.RefObject("topAssetLayout");
            book.coinView = f.RefAs<ArtCurrency::View::ArtCurrencyView>("coinView");
            book.starView = f.RefAs<ArtCurrency::View::ArtCurrencyView>("starView");
            book.cardBookImage = f.RefAs<ArtCore::ArtImageView>("cardBookImage");
            book.itemStartDelay = Float(f, "itemStartDelay", book.itemStartDelay);
            book.itemNextDelay = Float(f, "itemNextDelay", book.itemNextDelay);
        });
    ComponentRegistry::Register<AssetsTipPopup>("AssetsTipPopup",
                                                [](engine::Component& c, const ComponentFields& f) {
                                                    auto& tip = static_cast<AssetsTipPopup&>(c);
                                                    ApplyBase(tip, f);
                                                    tip.targetPos = f.RefObject("targetPos");
                                                    tip.nextDelay = Float(f, "nextDelay", tip.nextDelay);
                                                });
}

}  // namespace Corvane::Home::Popup::Assets
