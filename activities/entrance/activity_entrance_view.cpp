/*
 * Runs the home entrance: it makes icons for the plug-ins, places all icons in the slots of the
 * top row and the two side columns, and slides these parts in and out. Awake builds things in a
 * fixed order, since checking the icons needs the controller and the controller needs the
 * plug-ins. Afterwards changes from activities, client systems, plug-ins, the downloader and the
 * account sync come together in UpdateByActivity. A layout parks every icon, has the controller
 * make a new plan and fills the slots from it. OnDestroy takes back the handlers and callbacks.
 */
#include "activities/entrance/activity_entrance_view.h"

#include <algorithm>
#include <string>

#include "activities/entrance/activity_icon_view_outlet.h"
#include "core/event_bus/event_bus.h"
#include "core/platform/qx_lifecycle_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/assets/download_asset_helper.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "remote_config/account/acc_sys.h"
#include "state/config/client_config.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"

namespace Corvane::Activity::Entrance::Ui {

namespace {

using ArtTile::Outlet::IArtTileHomeActivityCollectPlugin;
using ArtTile::Outlet::IArtTileHomeActivityIconPlugin;
using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::ActivityUpdateCallback;
using ServerData::Requests::ActivityRelated::ActivityUpdateSource;

constexpr std::size_t kColumnSlots = 5;
constexpr std::size_t kExpandedColumnSlots = 6;

// The downloader's handler while it is this entrance's: found again by its owner.
struct DownloadHandler {
    // The owner is only compared, never followed, so it can identify the handler at any time;
    // calls go through view, which is tested first.
    const ActivityEntranceView* owner;
    engine::Ref<ActivityEntranceView> view;
    void operator()() const {
        if (view) view->UpdateWhenPluginActiveChange();
    }
};

// A plug-in's handler with the entrance's refresh added after what was there.
struct PluginHandler {
    const ActivityEntranceView* owner;
    engine::Ref<ActivityEntranceView> view;
    // Kept so that it still runs ahead of the refresh and can be put back by OnDestroy.
    std::function<void()> previous;
    void operator()() const {
        if (previous) previous();
        if (view) view->UpdateWhenPluginActiveChange();
    }
};

void RunBackToHome() {
    ServerData::Actions::ActionCollection::TryDoAction("back_to_home");
}

// MoveTo starts its tween on the RectTransform where there is one and on the plain transform
// otherwise, so both are cleared.
void KillTweens(engine::GameObject* object) {
    auto* transform = object->GetTransform();
    engine::tween::Tweens::Kill(transform);
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform)) engine::tween::Tweens::Kill(rect);
}

// A RectTransform is moved by its anchored position, any other transform by its local position
// with z kept.
void MoveTo(engine::GameObject* object, float x, float y, float time, engine::tween::Ease ease, float delay,
            bool hideAtEnd) {
    std::shared_ptr<engine::tween::Tween> tween;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())) {
        tween = engine::tween::DOAnchorPos(rect, {x, y}, time);
    } else {
        auto* transform = object->GetTransform();
        tween = engine::tween::DOLocalMove(transform, {x, y, transform->localPosition.z}, time);
    }
    tween->SetEase(ease).SetDelay(delay);
    if (hideAtEnd) {
        // The object may be gone by the time the tween ends, so the callback holds a Ref and tests
        // it.
        engine::Ref<engine::GameObject> ref(object);
        tween->OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
}

}  // namespace

bool ActivityEntranceView::NeedExpandHomeEntranceIconCount() {
    return Config::ClientConfig::GameBoolValue("home_activity_entrance_expand", false);
}

void ActivityEntranceView::Awake() {
    QxFramework::QxLifecycleManager::Instance().AddApplicationToForegroundOnMainThreadAction(
        {this, &ActivityEntranceView::ApplicationToForegroundOnMainThread});

    plugins_ = Assets::Bootstrap::GetComponentsInChildren<IArtTileHomeActivityIconPlugin>(false);
    for (auto* plugin : plugins_) {
        auto* rect = engine::ui::RectTransform::Create(plugin->Title(), iconParentView.Get());
        auto* object = rect->GetGameObject();
        SetLocalPosition(object, 0, 0);
        rect->localScale = {1, 1, 1};
        // As large as the slot it is placed in, as the scene's own icons are.
        rect->SetSizeDelta({1.7f, 1.7f});
        auto* outlet = object->AddComponent<ActivityIconViewOutlet>();
        outlet->SetPlugin(plugin);
        // Added before InitIcons runs, so plug-in icons pass the same validity check, Init and
        // update registration as the asset's own.
        iconViews.emplace_back(outlet);
        // The present handler is read before the new one is set, and is wrapped inside it rather
        // than lost.
        plugin->SetActiveChangeHandler(PluginHandler{this, this, plugin->ActiveChangeHandler()});
    }
    for (auto* plugin : Assets::Bootstrap::GetComponentsInChildren<IArtTileHomeActivityCollectPlugin>(false))
        RuvelCoroutine::StartCoroutine(plugin->Load(nullptr));

    SetUpColumns();
    // Must exist before InitIcons, because InitViews uses the controller without a null test.
    _controller = std::make_unique<Data::ActivityEntranceController>(plugins_);
    _controller->Init();
    // Layout assigns the scale outright whereas SetUpColumns multiplies it. Running second, it
    // replaces the factor on a shared object instead of applying it twice.
    for (const auto& column : columnViews)
        if (column) column->Layout(NeedExpandHomeEntranceIconCount(), SmallScaleSize);
    InitIcons();
    Assets::DownloadAssetHelper::ActiveChangeHandler = DownloadHandler{this, this};
    Subscribe();

    auto& acc = ::AccSys::AccSys::Instance();
    // The callbacks are taken off before a sync and come back through OnDurnelUiSync after it.
    acc.AddOnWillDurnelSyncAction({this, &ActivityEntranceView::Unsubscribe});
    acc.AddDurnelUiSyncAction({this, &ActivityEntranceView::OnDurnelUiSync});
    // OnDestroy does nothing without this flag, so an entrance whose Awake never ran takes nothing
    // back.
    started_ = true;
}

// The icons and their update lists are rebuilt before the callbacks return, so an update that
// arrives afterwards finds the new lists. The last call then lays everything out again.
void ActivityEntranceView::OnDurnelUiSync() {
    InitIcons();
    Subscribe();
    UpdateByActivity(ActivityUpdateSource::BackToHome);
}

// Slot lists are only cut, never extended, and an icon beyond the last slot stays parked. The
// expanded scale is multiplied into the current one, so a second run would shrink the columns by
// the square of SmallScaleSize.
void ActivityEntranceView::SetUpColumns() {
    const bool expanded = NeedExpandHomeEntranceIconCount();
    const std::size_t slots = expanded ? kExpandedColumnSlots : kColumnSlots;
    if (leftIconViews.size() > slots) leftIconViews.resize(slots);
    if (rightIconViews.size() > slots) rightIconViews.resize(slots);
    if (!expanded) return;
    for (auto* side : {left.Get(), right.Get()}) {
        if (!side) continue;
        auto& scale = side->GetTransform()->localScale;
        scale = {scale.x * SmallScaleSize, scale.y * SmallScaleSize, scale.z * SmallScaleSize};
    }
}

void ActivityEntranceView::InitIcons() {
    InitViews();
    InitActivityFlows();
    InitActivityUpdate();
}

void ActivityEntranceView::InitViews() {
    // Drops icons for good: a later InitIcons does not add them back, even if their activity has
    // become valid. Each living icon that fails is reported in the log.
    std::erase_if(iconViews, [this](const engine::Ref<BaseActivityIconView>& view) {
        return !view || !_controller->IsActivityValid(view->activityType, true);
    });
    for (const auto& view : std::vector(iconViews))
        if (view) view->Init();
}

// Makes a new helper each time and registers the collect sequence with it. The callbacks hold a
// Ref, since the helper may call them when the view is gone.
void ActivityEntranceView::InitActivityFlows() {
    _activityViewFlowHelper = std::make_unique<ActivityViewFlowHelper>();
    _activityViewFlowHelper->Init();
    engine::Ref<ActivityEntranceView> self(this);
    _activityViewFlowHelper->RegisterIconCollectAnim(
        [self](std::function<void()> finish) {
            if (!self) {
                // The finish has to run even without a view, or whoever waits for it would not go
                // on.
                if (finish) finish();
                return;
            }
            self->PlayAllCollectAnimAsg(std::move(finish));
        },
        [self] { return self && self->CanPlayAllCollectAnimAsg(); });
}

void ActivityEntranceView::InitActivityUpdate() {
    // Rebuilt, so a view stands once per source however often this runs.
    _updateIconViewDic.clear();
    for (const auto& view : iconViews) {
        if (!view) continue;
        for (auto source : view->GetNeedUpdateSources()) {
            auto& list = _updateIconViewDic[source];
            // A view that names the same source twice is still listed once.
            if (std::find(list.begin(), list.end(), view) == list.end()) list.push_back(view);
        }
    }
}

// Returns a separate list, so that rebuilding the map during a refresh cannot disturb a loop over
// the result.
std::vector<BaseActivityIconView*> ActivityEntranceView::UpdateListOf(ActivityUpdateSource source) const {
    std::vector<BaseActivityIconView*> views;
    if (auto found = _updateIconViewDic.find(source); found != _updateIconViewDic.end())
        for (const auto& view : found->second)
            if (view) views.push_back(view.Get());
    return views;
}

void ActivityEntranceView::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    Request::AddActivityAllUpdateCallback(
        ActivityUpdateCallback(this, &ActivityEntranceView::UpdateByActivity));
    // The systems are remembered, so Unsubscribe removes the callback from exactly those that got
    // it, even if the set of systems has changed since.
    subscribedSystems_ = Activities::ActivityZurHelper::GetAllSystem();
    for (const auto& system : subscribedSystems_)
        if (system)
            system->AddUpdateCallback(
                Activities::ClientUpdateCallback(this, &ActivityEntranceView::UpdateSystemCallback));
}

void ActivityEntranceView::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    Request::RemoveActivityAllUpdateCallback(
        ActivityUpdateCallback(this, &ActivityEntranceView::UpdateByActivity));
    for (const auto& system : subscribedSystems_)
        if (system)
            system->RemoveUpdateCallback(
                Activities::ClientUpdateCallback(this, &ActivityEntranceView::UpdateSystemCallback));
    subscribedSystems_.clear();
}

void ActivityEntranceView::OnEnable() {
    RunBackToHome();
}

void ActivityEntranceView::OnDestroy() {
    if (!started_) return;
    for (auto* plugin : Assets::Bootstrap::GetComponentsInChildren<IArtTileHomeActivityIconPlugin>(false)) {
        auto handler = plugin->ActiveChangeHandler();
        // The target is null when the handler is of another type, and the owner test leaves
        // another entrance's handler alone. If something has wrapped this one, it stays in place,
        // and its Ref keeps the refresh from reaching a destroyed view.
        if (const auto* mine = handler.target<PluginHandler>(); mine && mine->owner == this)
            plugin->SetActiveChangeHandler(mine->previous);
    }
    QxFramework::QxLifecycleManager::Instance().RemoveApplicationToForegroundOnMainThreadAction(
        {this, &ActivityEntranceView::ApplicationToForegroundOnMainThread});
    Unsubscribe();
    auto& acc = ::AccSys::AccSys::Instance();
    acc.RemoveOnWillDurnelSyncAction({this, &ActivityEntranceView::Unsubscribe});
    acc.RemoveDurnelUiSyncAction({this, &ActivityEntranceView::OnDurnelUiSync});
    auto& download = Assets::DownloadAssetHelper::ActiveChangeHandler;
    // Cleared only while it is still this entrance's, because a newer one may have put its own
    // handler there.
    if (const auto* mine = download.target<DownloadHandler>(); mine && mine->owner == this)
        download = nullptr;
}

// Coming home or buying refreshes the whole entrance, and trying again only closes the collect
// animations. Any other source reaches just the views that asked for it.
void ActivityEntranceView::UpdateByActivity(ActivityUpdateSource source) {
    switch (source) {
        case ActivityUpdateSource::BackToHome:
        case ActivityUpdateSource::BuyProduct:
            UpdateEntrancesLayout();
            for (const auto& view : std::vector(iconViews))
                if (view) view->ResetIconActive();
            return;
        case ActivityUpdateSource::TryAgain:
            OnFlowSkip();
            return;
        default:
            break;
    }
    // However many views change state, one layout is enough: if the second and third of three do,
    // the second triggers it and the third is not asked. Then all three are refreshed, after the
    // layout, so that they act on their new places.
    bool laidOut = false;
    for (auto* view : UpdateListOf(source)) {
        if (!laidOut && view->NeedChangeActiveState()) {
            UpdateEntrancesLayout();
            laidOut = true;
        }
    }
    for (auto* view : UpdateListOf(source)) view->ResetIconActive();
}

void ActivityEntranceView::UpdateWhenPluginActiveChange() {
    UpdateByActivity(ActivityUpdateSource::BackToHome);
}

void ActivityEntranceView::UpdateSystemCallback(std::int32_t /*source*/) {
    UpdateByActivity(ActivityUpdateSource::BackToHome);
}

// The first match in list order wins. With placedOnly, icons whose IconEnabledAb is false are
// passed over.
BaseActivityIconView* ActivityEntranceView::FindView(std::int32_t activityType, bool placedOnly) const {
    for (const auto& view : iconViews)
        if (view && (!placedOnly || view->IconEnabledAb()) && view->activityType == activityType)
            return view.Get();
    return nullptr;
}

// Fills slots in plan order and steps over null ones. With slots A, null, C and three enabled
// icons, the first goes to A with index 1, the second to C with index 3, and the third gets no
// slot.
void ActivityEntranceView::PlaceLocation(ActivityEntranceLocation location,
                                         const std::vector<engine::Ref<engine::GameObject>>& slots) {
    std::size_t next = 0;
    for (const auto& meta : _controller->GetActivityIconMetas(location)) {
        auto* view = FindView(meta.ActivityEntranceRawMeta().ActivityType, true);
        // A view that is missing or off uses up no slot, so the next icon moves forward.
        if (!view || !view->IconEnabled()) continue;
        while (next < slots.size() && !slots[next]) ++next;
        if (next >= slots.size()) return;
        view->SetPatent(slots[next].Get());
        view->activityEntranceLocation = location;
        view->activityEntranceIndex = static_cast<std::int32_t>(next) + 1;
        ++next;
    }
}

void ActivityEntranceView::UpdateEntrancesLayout() {
    if (!_controller) return;
    for (const auto* slots : {&topIconViews, &leftIconViews, &rightIconViews})
        for (const auto& slot : *slots) {
            if (!slot) continue;
            // Moving a child away shortens the slot's list, so the loop takes child 0 until none
            // is left; counting an index up would skip every second child.
            while (slot->ChildCount() > 0) {
                auto* child = slot->Child(0);
                child->SetParent(iconParentView.Get());
                SetLocalPosition(child, 0, 0);
            }
        }
    _controller->UpdateData();
    PlaceLocation(ActivityEntranceLocation::Top, topIconViews);
    PlaceLocation(ActivityEntranceLocation::Left, leftIconViews);
    PlaceLocation(ActivityEntranceLocation::Right, rightIconViews);

    // The same lookup as the placement, so the type names a placed icon.
    BaseActivityIconView* first = nullptr;
    // Looks for the first top icon that is on. It decides whether the row is shown and how high
    // the side columns sit.
    for (const auto& meta : _controller->GetActivityIconMetas(ActivityEntranceLocation::Top)) {
        auto* view = FindView(meta.ActivityEntranceRawMeta().ActivityType, true);
        if (view && view->IconEnabled() && !topIconViews.empty()) {
            first = view;
            break;
        }
    }
    // Without a top icon nothing is set here, so the type from an earlier layout is not
    // overwritten.
    if (first) Activities::ActivityZurHelper::SetTopActivityType(first->activityType);
    if (top) top->SetActive(first != nullptr);
    // With the top row hidden, the side columns take the moved-up height; only y changes.
    const float y = first ? OriginPositionY : MoveUpPositionY;
    for (auto* side : {left.Get(), right.Get()}) {
        if (!side) continue;
        const auto at = LocalPositionOf(side);
        SetLocalPosition(side, at.x, y);
    }
}

void ActivityEntranceView::ApplicationToForegroundOnMainThread(bool /*isInGameScene*/) {
    // A hidden entrance skips all of this, including the closing of the collect animations.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    RunBackToHome();
    if (auto* acts = Zur::IZurActService::GetInstance()) acts->Act(Zur::ZurActActivityHotStart{});
    Basic::EventBus::EventBus::Trigger(BackHome);
    PlayAllCollectAnimAsgByBackHome();
}

// Unset parts are left out, so the animation methods need no null tests.
std::vector<engine::GameObject*> ActivityEntranceView::AnimatedObjects() const {
    std::vector<engine::GameObject*> objects;
    for (const auto* ref : {&topAni, &leftAni, &rightAni, &teamLeftBottom, &teamRightBottom})
        if (*ref) objects.push_back(ref->Get());
    return objects;
}

// Everything is switched on first, because HideAnimation leaves its objects inactive. The top then
// moves to y 0 at once and the other parts to x 0 after the delay; each keeps its other
// coordinate.
void ActivityEntranceView::ShowAnimation(float time, engine::tween::Ease ease, float delay) {
    for (auto* object : AnimatedObjects()) object->SetActive(true);
    for (const auto& view : std::vector(iconViews))
        if (view) view->ResetIconActive();
    for (auto* object : AnimatedObjects()) {
        // A hide still under way would go on pulling the object out and switch it off at its end.
        KillTweens(object);
        const auto at = LocalPositionOf(object);
        if (object == topAni.Get())
            MoveTo(object, at.x, 0, time, ease, 0, false);
        else
            MoveTo(object, 0, at.y, time, ease, delay, false);
    }
}

// The reverse of ShowAnimation, with the delay changed over: the sides leave at once and the top
// waits.
void ActivityEntranceView::HideAnimation(float time, engine::tween::Ease ease, float delay) {
    for (auto* object : AnimatedObjects()) {
        KillTweens(object);
        const auto at = LocalPositionOf(object);
        if (object == topAni.Get()) {
            MoveTo(object, at.x, HiddenOffset, time, ease, delay, true);
        } else {
            // The team objects go with their side: the left ones end at x -HiddenOffset, the right
            // ones at +HiddenOffset.
            const bool leftSide = object == leftAni.Get() || object == teamLeftBottom.Get();
            MoveTo(object, leftSide ? -HiddenOffset : HiddenOffset, at.y, time, ease, 0, true);
        }
    }
}

// Jumps to the shown state without a tween. Both coordinates become zero here, whereas
// ShowAnimation changes only one.
void ActivityEntranceView::ResetAnimation() {
    for (auto* object : AnimatedObjects()) {
        object->SetActive(true);
        KillTweens(object);
        SetLocalPosition(object, 0, 0);
    }
}

// Jumps to the places HideAnimation slides to, with the other coordinate at zero, but does not
// switch the objects off.
void ActivityEntranceView::EndAnimation() {
    for (auto* object : AnimatedObjects()) {
        KillTweens(object);
        if (object == topAni.Get())
            SetLocalPosition(object, 0, HiddenOffset);
        else if (object == leftAni.Get() || object == teamLeftBottom.Get())
            SetLocalPosition(object, -HiddenOffset, 0);
        else
            SetLocalPosition(object, HiddenOffset, 0);
    }
}

}  // namespace Corvane::Activity::Entrance::Ui
