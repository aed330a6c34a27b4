/*
 * Keeps the home icon in step with the star count while letting newly won stars fly in before the
 * number changes. Init opens the view in a coroutine and registers the listeners; RefreshUi copies
 * the helper's current data into the view and remembers the count it took. StarsPending compares
 * that remembered count with the live one, and the event handlers hold back their refresh while it
 * is true. The fly-in then ends in OnCollect, whose refresh brings the two counts together again.
 * OnDestroy undoes the registrations.
 */
#include "activities/contests/star_chest/collect_star_icon.h"

#include <exception>
#include <memory>
#include <utility>

#include "activities/contests/star_chest/collect_star_flow.h"
#include "activities/contests/star_chest/collect_star_zur_helper.h"
#include "activities/entrance/activity_collect_anim_views.h"
#include "activities/entrance/activity_entrance_view.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "home/tile_art/activity_icon_open.h"
#include "home/tile_art/art_activity_icon.h"
#include "level/progress/level_const.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/open_into.h"
#include "ui_kit/animation/animation_script_base.h"

namespace Corvane::Activity::Icons {

namespace {

using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;
using ArtTile::ArtActivityIcon::IconData;
using Basic::EventBus::EventBus;
using Systems::CollectStar::CollectStarFlow;
using Systems::CollectStar::CollectStarZurHelper;

}  // namespace

void ActivityCollectStarIconViewReporter::Init() {
    // A view already present, an opening under way or an empty path each prevent another start, so
    // repeated Init calls do not stack up views.
    if (!uiPrefab && !opening_ && !uiPrefabPath.empty()) {
        opening_ = true;
        // The entrance initialises its icons while they are parked and inactive.
        RuvelCoroutine::StartCoroutine(Open(engine::Ref<ActivityCollectStarIconViewReporter>(this)));
    }
    // Needed even before the view exists: it records the current count as the starting point for
    // StarsPending.
    RefreshUi();
    if (registered_) return;
    // Account syncs run Init again: one registration each.
    registered_ = true;
    // OnDestroy tests the same flag before removing this listener, so the flag must not change
    // between the two calls.
    if (isBackHomeUpdateUi)
        EventBus::AddListener(Entrance::Ui::ActivityEntranceView::BackHome,
                              {this, &ActivityCollectStarIconViewReporter::BackHome});
    EventBus::AddListener(Home::Level::LevelConst::LevelFinish,
                          {this, &ActivityCollectStarIconViewReporter::LevelPass});
    EventBus::AddListener(Home::Level::LevelConst::LevelFail,
                          {this, &ActivityCollectStarIconViewReporter::LevelFail});
    // The slot can outlive this component, so the callback holds a Ref and tests it instead of
    // capturing a bare this.
    engine::Ref<ActivityCollectStarIconViewReporter> self(this);
    CollectStarFlow::OnClaimReward() = [self] {
        if (self) self->RefreshUi();
    };
}

// Static, with a Ref in place of this, because the icon can be destroyed while the coroutine is
// suspended. Each use after a wait must test self first.
engine::Routine ActivityCollectStarIconViewReporter::Open(
    engine::Ref<ActivityCollectStarIconViewReporter> self) {
    const std::string route = "ActivityCollectStarIconViewReporter.Open";
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) throw std::logic_error("no boot");
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(route, ""));
    } catch (...) {
        Basic::Log::LogManager::LogFatal(route + ": no context", std::current_exception(), "Activity", "P1");
        // Clearing the flag lets a later Init try the opening again.
        if (self) self->opening_ = false;
        co_return;
    }
    // Shared with the opening routine, which leaves either the view or the error in it.
    auto opened = std::make_shared<ArtCore::OpenedView<ArtActivityIconUIPrefab>>();
    engine::Routine opening = ArtCore::OpenInto(opened, ctx, self->uiPrefabPath);
    co_yield std::move(opening);
    // The icon went away during the opening. Nobody else would take over the finished view, so it
    // is destroyed here.
    if (!self) {
        if (opened->view) engine::Object::Destroy(opened->view->ViewObject());
        co_return;
    }
    // Cleared before the result is checked, so it is reset on failure too; uiPrefab then stays
    // empty and the next Init can retry.
    self->opening_ = false;
    if (!opened->view) {
        Basic::Log::LogManager::LogFatal(route + ": " + engine::ExceptionMessage(opened->error),
                                         opened->error, "Activity", "P1");
        co_return;
    }
    auto* object = opened->view->ViewObject();
    ArtTile::Outlet::PlaceIconInSlot(*object, *self->GetGameObject());
    self->uiPrefab = opened->view;
    // The refresh in Init returned early for lack of a view, so this one puts the first data on
    // screen.
    self->RefreshUi();
    // The first callback reports whether the icon still exists, and the second tests it again
    // before handling the tap.
    engine::Routine taps = ArtTile::AnswerIconTaps(
        *opened->view, [self] { return static_cast<bool>(self); },
        [self]() -> engine::Routine {
            if (self) self->IconPressed();
            co_return;
        });
    // Waiting here keeps the coroutine frame, and with it the opened view's holder, alive while
    // taps are answered.
    co_yield std::move(taps);
}

bool ActivityCollectStarIconViewReporter::IconEnabled() {
    return CollectStarZurHelper::IsEnable();
}

// The count is taken before the view is checked, so calling this marks the stars as shown even if
// nothing can be drawn. Callers that must not swallow a fly-in have to ask StarsPending first.
void ActivityCollectStarIconViewReporter::RefreshUi() {
    _curCollectStarNum = CollectStarZurHelper::GetCollectStarNum();
    if (!uiPrefab || !uiPrefab->Data()) return;
    const auto shown = CollectStarZurHelper::GetActivityIconData();
    IconData data;
    data.Id = activityType;
    data.CountdownTime = shown.CountDownTime;
    data.StatusText = shown.StatusText;
    data.StatusUiType = shown.StatusUiType;
    data.AngleMaskDirection = AngleMaskDirectionOf(activityEntranceLocation);
    data.AngleMaskType = shown.AngleMaskType;
    data.RewardNumber = shown.RewardNumber;
    data.ProgressState = shown.ProgressState != 0;
    data.Progress = shown.Progress;
    data.Total = shown.Total;
    data.ActivityType = IconData::ActivityTypePve;
    // A fresh IconData replaces the whole value, so a field not filled in above falls back to its
    // default rather than keeping what was shown before.
    uiPrefab->Scheme().iconData.Set(nullptr, *uiPrefab->Data(), Logic::Object::Make<IconData>(data));
}

// With 12 stars shown and 15 counted, this is true until a RefreshUi stores 15. It is false
// whenever IsCollectStar is, even if the counts differ.
bool ActivityCollectStarIconViewReporter::StarsPending() const {
    return CollectStarZurHelper::IsCollectStar() &&
           CollectStarZurHelper::GetCollectStarNum() != _curCollectStarNum;
}

void ActivityCollectStarIconViewReporter::LevelPass(Basic::EventBus::EventParam* /*param*/) {
    // A refresh now would store the new count, and GetCollectNum would then report 0 and leave
    // nothing to fly in. The refresh is left to OnCollect.
    if (StarsPending()) return;
    CollectStarZurHelper::RefreshSystem();
    RefreshUi();
}

void ActivityCollectStarIconViewReporter::LevelFail(Basic::EventBus::EventParam* /*param*/) {
    // The same guard as for a won level: stars from an earlier win may still be waiting for their
    // animation.
    if (StarsPending()) return;
    CollectStarZurHelper::RefreshSystem();
    RefreshUi();
}

void ActivityCollectStarIconViewReporter::BackHome(Basic::EventBus::EventParam* /*param*/) {
    // Coming home with stars pending leaves the old number standing, so that it changes when they
    // land.
    if (!StarsPending()) RefreshUi();
}

// The amount comes from the helper's added stars, not from subtracting the two counts; the counts
// decide only whether there is anything to play.
std::int32_t ActivityCollectStarIconViewReporter::GetCollectNum() {
    return StarsPending() ? CollectStarZurHelper::GetAddStarNum() : 0;
}

// Builds the animation now but runs its callback later. The callback tests the Ref, then waits
// playDelay seconds through ArriveAfter before OnCollect updates the number.
AnimationScript::Base::AnimationScriptGroup* ActivityCollectStarIconViewReporter::GetPlayAsg(
    std::int32_t collectNum) {
    engine::Ref<ActivityCollectStarIconViewReporter> self(this);
    return flyIn.Build(activityEntranceLocation, collectNum, [self] {
        if (self) CollectFlyIn::ArriveAfter(*self, self->playDelay, [self] { self->OnCollect(); });
    });
}

void ActivityCollectStarIconViewReporter::OnCollect() {
    // Arrive decides whether this landing counts; if it returns false, neither the number nor the
    // particle is touched.
    if (!flyIn.Arrive()) return;
    RefreshUi();
    if (isCollectEndUpdateUi) RefreshUi();
    flyIn.PlayParticle(*this);
}

std::int32_t ActivityCollectStarIconViewReporter::GetPlayOrder() {
    return Entrance::Ui::ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(activityEntranceLocation,
                                                                             activityEntranceIndex);
}

void ActivityCollectStarIconViewReporter::OnEndCollectAnim() {
    // With the flag set, this refresh also stores the current count, so stars still pending at
    // this point no longer are.
    if (isCollectEndUpdateUi) RefreshUi();
}

void ActivityCollectStarIconViewReporter::IconPressed() {
    ActivityIconViewHelper::ShowTip(TipTextId, "Collect star to get reward!");
}

void ActivityCollectStarIconViewReporter::OnDestroy() {
    // If Init never registered, there is nothing to remove, and the claim slot may belong to
    // another icon, so it is left alone.
    if (!registered_) return;
    if (isBackHomeUpdateUi)
        EventBus::RemoveListener(Entrance::Ui::ActivityEntranceView::BackHome,
                                 {this, &ActivityCollectStarIconViewReporter::BackHome});
    // Each removal must name the same event, object and method as its registration in Init;
    // otherwise the bus could still call into a destroyed icon.
    EventBus::RemoveListener(Home::Level::LevelConst::LevelFinish,
                             {this, &ActivityCollectStarIconViewReporter::LevelPass});
    EventBus::RemoveListener(Home::Level::LevelConst::LevelFail,
                             {this, &ActivityCollectStarIconViewReporter::LevelFail});
    // The slot is the icon's alone; a later icon sets its own.
    CollectStarFlow::OnClaimReward() = nullptr;
}

// Ties the scene's component name to this type and copies the scene's fields into each new icon.
// The cast in the callback relies on the registry passing the type registered here.
void RegisterCollectStarIcon() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ActivityCollectStarIconViewReporter>(
        "ActivityCollectStarIconViewReporter", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<ActivityCollectStarIconViewReporter&>(c);
            icon.activityType = static_cast<std::int32_t>(f.Number("activityType", 101));
            icon.uiPrefabPath = f.String("uiPrefab");
            // The default is the member's own initial value, so a scene without this field keeps
            // 0.5 and the number is written in one place only.
            icon.playDelay = static_cast<float>(f.Number("playDelay", icon.playDelay));
            icon.isBackHomeUpdateUi = f.Bool("isBackHomeUpdateUi", false);
            icon.isCollectEndUpdateUi = f.Bool("isCollectEndUpdateUi", false);
            icon.flyIn.collectMultiView =
                f.RefAs<Entrance::Ui::ActivityCollectMultiAnimView>("collectMultiView");
            icon.flyIn.onCollectParticle =
                f.RefAs<AnimationScript::Base::AnimationScriptBase>("onCollectParticle");
        });
}

}  // namespace Corvane::Activity::Icons
