/*
 * Holds two fixed value sets, one per treasure event, from which the shared screens take their
 * text ids, flow names and switches. Each Make function starts from the struct's defaults and
 * overwrites every field; each accessor runs its Make function on the first call and returns that
 * same const object afterwards. A field later added to the struct but not set here silently keeps
 * the header default for both events.
 */
#include "activities/contests/treasure/screens/treasure_screen_traits.h"

namespace Corvane::Activity::Systems::Treasure {

namespace {

TreasureScreenTraits MakeGolden() {
    TreasureScreenTraits t;
    t.Type = ActivityType::GoldenTreasure;
    t.ClaimReward = ActivityUpdateSource::GoldenTreasureClaimReward;
    t.StateChange = ActivityUpdateSource::GoldenTreasureStateChange;
    t.DebugCommand = ActivityUpdateSource::GoldenTreasureDebugCommand;
    t.CollectFlowName = "ShowGoldenTreasureCollectAnimation";
    t.FlyPluginCount = true;
    t.CollectAppearAct = ArtConst::ActType::GoldenTreasureHomeCollectionAppear;
    t.CollectCollectAct = ArtConst::ActType::GoldenTreasureHomeCollectionCollect;
    t.ProgressFrame = 60;
    t.Eased = true;
    t.StartWidth = 0;
    t.TitleId = 151201;
    t.TitleDefault = "Deduve Dirurezo";
    t.PrizeFlowName = "ShowGoldenTreasurePrizePopup";
    t.PrizeManyTitleId = 151204;
    t.PrizeListRebuilt = false;
    t.GrantSource = "activity_golden_treasure";
    t.PageActs = true;
    t.ScrollToEdgeFirst = false;
    t.LockedTipId = 151202;
    t.DoubleBuffTipId = 151205;
    t.PressFeedback = true;
    t.GuideSource = 7;
    return t;
}

TreasureScreenTraits MakeBounty() {
    TreasureScreenTraits t;
    t.Type = ActivityType::BountyTreasure;
    t.ClaimReward = ActivityUpdateSource::BountyTreasureClaimReward;
    t.StateChange = ActivityUpdateSource::BountyTreasureStateChange;
    t.DebugCommand = ActivityUpdateSource::BountyTreasureDebugCommand;
    t.CollectFlowName = "ShowBountyTreasureCollectAnimation";
    t.FlyPluginCount = false;
    t.CollectAppearAct = ArtConst::ActType::BountyTreasureHomeCollectionAppear;
    t.CollectCollectAct = ArtConst::ActType::BountyTreasureHomeCollectionCollect;
    // Frames for a whole task, run in linear steps here because Eased is false below.
    t.ProgressFrame = 48;
    t.Eased = false;
    t.StartWidth = 0.32f;
    t.TitleId = 151117;
    t.TitleDefault = "Revizo Zavavuzi";
    t.PrizeFlowName = "ShowBountyTreasurePrizePopup";
    t.PrizeManyTitleId = 151120;
    t.PrizeListRebuilt = true;
    t.GrantSource = "activity_bounty_treasure";
    t.PageActs = false;
    t.ScrollToEdgeFirst = true;
    t.LockedTipId = 151118;
    // Zero equals the field's default, so this event names no double-buff text.
    t.DoubleBuffTipId = 0;
    t.PressFeedback = false;
    t.GuideSource = 6;
    return t;
}

}  // namespace

const TreasureScreenTraits& TreasureScreenTraits::Golden() {
    // A function-local static is built once, even if first calls race, and lives until exit, so
    // callers may keep the reference.
    static const TreasureScreenTraits traits = MakeGolden();
    return traits;
}

const TreasureScreenTraits& TreasureScreenTraits::Bounty() {
    static const TreasureScreenTraits traits = MakeBounty();
    return traits;
}

}  // namespace Corvane::Activity::Systems::Treasure
