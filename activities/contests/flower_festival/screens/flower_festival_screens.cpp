/*
 * Fits the shared ranking screens to the flower festival. One table of traits gives the shared
 * code this event's type, texts, sources, flows and switches, and the registration at the end ties
 * component names to classes and fills their fields from the view data. The popup adds its own
 * layout step, which stretches the list and its mask between two marks. The timer adds a choice
 * between the calendar's end and the player's own end.
 */
#include "activities/contests/flower_festival/screens/flower_festival_screens.h"

#include <memory>

#include "activities/contests/flower_festival/flower_festival_system.h"
#include "activities/contests/golden_cup/screens/ranking_components.h"
#include "core/platform/date_time_utils.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "level/pregame/pre_game_popup_manager.h"
#include "state/rules/request.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Activity::Systems::Contests {

// The table is built on the first call and lives until the program ends, so the shared screens may
// keep the reference. Every caller gets the same row.
const RankingScreenTraits& FlowerFestivalScreens() {
    static const RankingScreenTraits row = [] {
        RankingScreenTraits t;
        t.Type = ActivityType::FlowerFestival;
        t.StateChange = ActivityUpdateSource::FlowerFestivalStateChange;
        t.ClaimReward = ActivityUpdateSource::FlowerFestivalClaimReward;
        t.OpenPopup = ActivityUpdateSource::FlowerFestivalOpenPopup;
        t.Anchor = ArtConst::ArtAnchorType::ActivityIconFlowerFestival;
        t.JoinTipId = 151302;
        t.JoinTip = "Win a level to earn unlimited lives and join Vizuzu Davodede!";
        t.NoNetworkTipId = 151312;
        t.JoinTitleId = 151304;
        t.JoinTipLineId = 151305;
        t.TitleId = 151306;
        t.Title = "Vizuzu Davodede";
        t.RankId = 151307;
        t.RewardId = 151308;
        t.FinishId = 151309;
        t.Reason = "activity_flower_festival";
        t.NextLevelSource =
            static_cast<std::int32_t>(Home::PreGame::Ui::PreGamePopupSource::activity_flower_festival);
        t.EmptyFieldLog = "all players is empty by vizuzu davodede";
        t.PinnedRow = false;
        t.ClaimSounds = false;
        t.BoxSound = false;
        t.ThreeBadges = false;
        t.CountsByThree = true;
        t.AutoConfirmSwitch = "flower_festival_auto_confirm_switch";
        t.AutoConfirmCount = "flower_festival_auto_confirm_level_count";
        t.IntroFlow = "ShowFlowerFestivalIntro";
        t.ResultFlow = "ShowFlowerFestivalResult";
        t.CollectAppearAct = ArtConst::ActType::FlowerFestivalHomeCollectionAppear;
        t.CollectAct = ArtConst::ActType::FlowerFestivalHomeCollectionCollect;
        // Binds the shared push function to this event's popup and parameter types, so the shared
        // screens can open the popup through a plain function pointer without knowing either type.
        t.PushPopup = &PushPopupOf<FlowerFestival::FlowerFestivalPopup, FlowerFestivalPopupParam>;
        return t;
    }();
    return row;
}

}  // namespace Corvane::Activity::Systems::Contests

namespace Corvane::Activity::Systems::FlowerFestival {

namespace {

namespace Rel = ServerData::Requests::ActivityRelated;
using Infrastructure::Layout::LayoutControl;

// Measures how far one layout unit reaches on the screen along x. Taking the difference of two
// points cancels the screen offset: if x = 1 lands at 640 and x = 0 at 540, the result is 100. It
// is measured anew on each call, so it follows a changed screen.
float PixelsPerUnit() {
    return LayoutControl::LayoutToScreen({1, 0, 0}).x - LayoutControl::LayoutToScreen({0, 0, 0}).x;
}

}  // namespace

// Takes both edges in layout units and scales the mask by 100 per unit. A top of 5 and a bottom of
// -7 give a height of 12 and a mask scale of 1200. When expired, the mask gets one unit more, 1300
// here, while the height stays 12.
FlowerListLayout FlowerListLayout::Of(float topY, float bottomY, bool expired) {
    FlowerListLayout layout;
    layout.height = topY - bottomY;
    layout.maskScale = {1200, (layout.height + (expired ? 1.0f : 0.0f)) * 100, 1};
    return layout;
}

// Stretches the list between the top and bottom marks. Without both marks, or with no usable unit,
// everything stays where it was. The list and the mask are optional and handled separately, so
// either can be absent.
void FlowerFestivalPopup::AutoLayout() {
    if (!topPointTransform || !bottomPointTransform) return;
    const bool expired = Contests::RankingEvent::State(Traits()) == 30;
    const float unit = PixelsPerUnit();
    // The edges are divided by this below: zero would give no finite size, and a negative value
    // would turn the list upside down.
    if (unit <= 0) return;
    const auto top = ArtCore::WorldSpace::Position(topPointTransform->GetTransform());
    auto bottom = ArtCore::WorldSpace::Position(bottomPointTransform->GetTransform());
    // An expired event uses a different lower edge. The bottom layout is moved first and its world
    // position read afterwards, because the list has to end where the layout now stands. If the
    // layout is absent, the bottom mark still counts.
    if (expired && bottomLayout) {
        bottomLayout->GetTransform()->localPosition =
            bottomLayout->GetAdJustYPosition({0, ExpiredBottomY, 0});
        bottom = ArtCore::WorldSpace::Position(bottomLayout->GetTransform());
    }
    const auto layout = FlowerListLayout::Of(top.y / unit, bottom.y / unit, expired);
    if (scrollViewSize) {
        auto* transform = scrollViewSize->GetTransform();
        // Centres the list between the edges: a top of 400 and a bottom of -200 put it at 100. Its
        // x and z come from the top mark.
        ArtCore::WorldSpace::SetPosition(transform, {top.x, (top.y + bottom.y) * 0.5f, top.z});
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform)) {
            // The size is set in the parent's space, which may be scaled against the world. Both
            // edges are therefore converted before they are subtracted; the plain world distance
            // would be wrong under a scaled parent.
            const auto low = ArtCore::WorldSpace::ToParentSpace(rect, {0, bottom.y, 0});
            const auto high = ArtCore::WorldSpace::ToParentSpace(rect, {0, top.y, 0});
            // Starts from the present size, so the width is kept and just the height changes.
            auto size = rect->SizeDelta();
            size.y = high.y - low.y;
            rect->SetSizeDelta(size);
        }
    }
    if (maskTransform) maskTransform->GetTransform()->localScale = layout.maskScale;
}

// Picks the moment the countdown runs to. Before joining it is the end of the loop, and after that
// the end the info reports for this player.
void FlowerFestivalTimerView::ResetTimerEndDateTime() {
    auto loop = ActivityInfo ? ActivityInfo->GetLoopInfo() : nullptr;
    if (ActivityInfo && ActivityInfo->GetState() == Rel::Enums::ActivityState::CanJoin) {
        // Without a loop there is no end to count to, so the old value is cleared rather than left
        // standing.
        EndDateTime =
            loop ? std::optional(QxFramework::DateTimeUtils::DateTimeToUnixMs(loop->EndTime)) : std::nullopt;
        return;
    }
    auto own = std::dynamic_pointer_cast<Rel::Systems::FlowerFestival::ITimeInfo>(ActivityInfo);
    // The cast also gives null when there is no info at all, so that case goes to the base timer
    // together with infos that have no personal end.
    if (!own) {
        ActivityTimerView::ResetTimerEndDateTime();
        return;
    }
    EndDateTime = QxFramework::DateTimeUtils::DateTimeToUnixMs(own->GetActivityEndTime());
}

// The icon, timer and popup have classes of their own, while the index, cell and scroll names map
// straight to the shared ranking classes. The names must match the component types used in the
// view assets. Each static_cast relies on the registry passing the type it was registered with.
void RegisterFlowerFestivalScreens() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    namespace C = Contests;
    ComponentRegistry::Register<FlowerFestivalIconView>(
        "FlowerFestivalIconView", [](engine::Component& c, const ComponentFields& f) {
            C::ApplyIconFields(static_cast<FlowerFestivalIconView&>(c), f);
        });
    ComponentRegistry::Register<FlowerFestivalTimerView>(
        "FlowerFestivalTimerView", [](engine::Component& c, const ComponentFields& f) {
            auto& timer = static_cast<FlowerFestivalTimerView&>(c);
            timer.timerText = f.RefAs<engine::ui::Text>("timerText");
            timer.timerTextShadow = f.RefAs<engine::ui::Text>("timerTextShadow");
            timer.stateText = f.RefAs<engine::ui::Text>("stateText");
            timer.clockAni = f.RefAs<engine::Behaviour>("clockAni");
        });
    ComponentRegistry::Register<C::RankingIndexView>(
        "FlowerFestivalIndexView", [](engine::Component& c, const ComponentFields& f) {
            C::ApplyIndexFields(static_cast<C::RankingIndexView&>(c), f);
        });
    ComponentRegistry::Register<C::RankingCellView>(
        "FlowerFestivalCellView", [](engine::Component& c, const ComponentFields& f) {
            // The cell class is shared between events and cannot tell which one it belongs to, so
            // it also gets this event's traits.
            C::ApplyCellFields(static_cast<C::RankingCellView&>(c), f, C::FlowerFestivalScreens());
        });
    ComponentRegistry::Register<C::RankingScrollView>(
        "FlowerFestivalScrollView", [](engine::Component& c, const ComponentFields& f) {
            C::ApplyScrollFields(static_cast<C::RankingScrollView&>(c), f);
        });
    ComponentRegistry::Register<FlowerFestivalPopup>(
        "FlowerFestivalPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<FlowerFestivalPopup&>(c);
            // Fills the fields the popup shares with the other rankings; the five set below are
            // the ones AutoLayout reads.
            C::ApplyPopupFields(popup, f);
            popup.bottomLayout = engine::Ref<Infrastructure::Layout::AutoLayout>(
                f.RefAs<Infrastructure::Layout::AutoLayout>("bottomLayout"));
            popup.scrollViewSize = engine::Ref<engine::GameObject>(f.RefObject("scrollViewSize"));
            popup.topPointTransform = engine::Ref<engine::GameObject>(f.RefObject("topPointTransform"));
            popup.bottomPointTransform = engine::Ref<engine::GameObject>(f.RefObject("bottomPointTransform"));
            popup.maskTransform = engine::Ref<engine::GameObject>(f.RefObject("maskTransform"));
        });
    // Registers a factory, so each request for the flow gets a new object that the caller owns.
    ActivityViewFlowHelper::RegisterPopupFlow(static_cast<std::int32_t>(C::ActivityType::FlowerFestival),
                                              [] { return std::make_unique<FlowerFestivalPopupFlow>(); });
}

}  // namespace Corvane::Activity::Systems::FlowerFestival
