// Apart from the other members: the bounty treasure's config package shares its namespace with
// the golden treasure's game config.
#include "activities/contests/reminders/remain_plugins.h"
#include "activities/contests/reminders/remain_views.h"
#include "activities/contests/treasure/treasure_interface_apps.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/host/i_zur_tile_temp.h"

namespace ZurActivityBountyTreasure {

using Corvane::Activities::Contests::RemainFacts;
using Corvane::Activities::Contests::RemainPlugin;

void ZurActivityBountyTreasurePlugin::Collect(
    const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& level, ZurTile::IZurTileTemp* host,
    RemainFacts& facts) {
    // Without a host the facts keep the values to which Calculate has just reset them.
    if (!host) return;
    facts.collectNum = host->GetBountyTreasureCollectNum(level);
    // Unpacked in order, the progress and then the reward string. If the string is absent, the
    // second step opens no view.
    std::tie(facts.progress, facts.rewardStr) = host->GetBountyTreasureReward(level);
}

RemainPlugin::Currency ZurActivityBountyTreasurePlugin::Values() const {
    // Looked up on each call and not kept, so the steps and priorities follow the config that is
    // placed at that moment.
    const auto* config = Corvane::Assets::Bootstrap::GetComponentInChildren<
        ZurActivityBountyTreasureInterface::IZurActivityBountyTreasureInterfaceConfig>(true);
    // The currency and both priorities then take the defaults of Currency.
    if (!config) return {};
    return {config->CurrencyType(), config->CurrencyName(), config->RemainStep1Priority(),
            config->RemainStep2Priority()};
}

engine::Routine ZurActivityBountyTreasurePlugin::ArtRemainStepFirst(ArtRemain::ItemsCallback cb,
                                                                    ArtRemain::OpenContextPtr) {
    // False keeps the limits: the level progress and the first step's switch must both allow the
    // item.
    return StepFirst(std::move(cb), false);
}

engine::Routine ZurActivityBountyTreasurePlugin::ArtRemainStepSecond(ArtRemain::ViewsCallback cb,
                                                                     ArtRemain::OpenContextPtr ctx,
                                                                     engine::Transform* parent) {
    // The treasure kind fills the progress, the collected item and the reward, but not the two
    // extra values of a pass.
    return StepSecond(std::move(cb), std::move(ctx), parent, ArtActivityBountyTreasure::RemainViewAddress,
                      RewardView::Treasure);
}

}  // namespace ZurActivityBountyTreasure
