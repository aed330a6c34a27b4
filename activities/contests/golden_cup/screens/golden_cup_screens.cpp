/*
 * Ties the shared ranking screens to the golden cup. One function hands out a constant row with
 * the event's type, update sources, text ids and flow names, which the shared icon and cell code
 * read instead of naming the event. The other registers the view components under golden cup
 * names, each with a callback that passes the asset's fields to the matching Apply function, and
 * then registers the popup flow under the activity type.
 */
#include <memory>

#include "activities/contests/golden_cup/screens/ranking_components.h"
#include "activities/contests/golden_cup/screens/ranking_popup_flow.h"
#include "engine/ui/view/component_registry.h"
#include "level/pregame/pre_game_popup_manager.h"

namespace Corvane::Activity::Systems::Contests {

// The row is a function-local static, built on the first call and returned by reference. Cells
// keep its address, so it has to live as long as the program and must not become a temporary.
const RankingScreenTraits& GoldenCupScreens() {
    static const RankingScreenTraits row = [] {
        RankingScreenTraits t;
        t.Type = ActivityType::GoldenCup;
        t.StateChange = ActivityUpdateSource::GoldenCupStateChange;
        t.ClaimReward = ActivityUpdateSource::GoldenCupClaimReward;
        t.OpenPopup = ActivityUpdateSource::GoldenCupOpenPopup;
        t.Anchor = ArtConst::ArtAnchorType::ActivityIconGoldenCup;
        t.JoinTipId = 151002;
        t.JoinTip = "Win levels to earn cups and compete with other players for amazing rewards!";
        t.NoNetworkTipId = 151012;
        t.JoinTitleId = 151004;
        t.JoinTipLineId = 151005;
        t.TitleId = 151006;
        t.Title = "Vozezi Ziv";
        t.RankId = 151007;
        t.RewardId = 151008;
        t.FinishId = 151009;
        t.Reason = "activity_golden_cup";
        t.NextLevelSource =
            static_cast<std::int32_t>(Home::PreGame::Ui::PreGamePopupSource::activity_golden_cup);
        t.AutoConfirmCount = "golden_cup_auto_confirm_level_count";
        t.IntroFlow = "ShowGoldenCupIntro";
        t.ResultFlow = "ShowGoldenCupResult";
        // An instantiated function template, so the shared icon code can open this popup without
        // knowing its class. With a null here a press on the icon would open nothing.
        t.PushPopup = &PushPopupOf<GoldenCup::GoldenCupPopup, GoldenCupParam>;
        return t;
    }();
    return row;
}

}  // namespace Corvane::Activity::Systems::Contests

namespace Corvane::Activity::Systems::GoldenCup {

// In each pair the class given to Register and the one in the static_cast must stay the same,
// because the cast is not checked at run time.
void RegisterGoldenCupScreens() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    namespace C = Contests;
    ComponentRegistry::Register<GoldenCupIconView>(
        "GoldenCupIconView", [](engine::Component& c, const ComponentFields& f) {
            C::ApplyIconFields(static_cast<GoldenCupIconView&>(c), f);
        });
    ComponentRegistry::Register<C::RankingIndexView>(
        "GoldenCupIndexView", [](engine::Component& c, const ComponentFields& f) {
            C::ApplyIndexFields(static_cast<C::RankingIndexView&>(c), f);
        });
    // The cell class is shared between events and cannot tell which one it serves, so the golden
    // cup row is passed in with the fields.
    ComponentRegistry::Register<C::RankingCellView>(
        "GoldenCupCellView", [](engine::Component& c, const ComponentFields& f) {
            C::ApplyCellFields(static_cast<C::RankingCellView&>(c), f, C::GoldenCupScreens());
        });
    ComponentRegistry::Register<C::RankingScrollView>(
        "GoldenCupScrollView", [](engine::Component& c, const ComponentFields& f) {
            C::ApplyScrollFields(static_cast<C::RankingScrollView&>(c), f);
        });
    ComponentRegistry::Register<GoldenCupPopup>("GoldenCupPopup",
                                                [](engine::Component& c, const ComponentFields& f) {
                                                    C::ApplyPopupFields(static_cast<GoldenCupPopup&>(c), f);
                                                });
    // The factory builds a new flow object on each call, so no flow state carries over from one
    // use to the next.
    ActivityViewFlowHelper::RegisterPopupFlow(static_cast<std::int32_t>(C::ActivityType::GoldenCup),
                                              [] { return std::make_unique<GoldenCupPopupFlow>(); });
}

}  // namespace Corvane::Activity::Systems::GoldenCup
