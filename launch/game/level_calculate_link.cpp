/*
 * Collects the current level's progress, golden tile counts and tile tallies into one context and
 * runs the calculation service on it, whenever the level session calls the function installed
 * here.
 */
#include "launch/game/level_calculate_link.h"

#include <memory>

#include "core/routines/ruvel_coroutine.h"
#include "level/session/game_play_events_helper.h"
#include "level/session/level_session_links.h"
#include "modules/app/calculate/zur_game_calculate_interface.h"
#include "modules/app/zur_service.h"
#include "modules/context/zur_context.h"

namespace Corvane::Launch {

namespace {

void Calculate() {
    using Home::Level::GamePlayEventsHelper;
    using ZurGameCalculateInterface::Gen::IZurGameCalculateService;
    using ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase;
    auto* service = Zur::IZurService::Get<IZurGameCalculateService>();
    // With no calculation service registered, the call does nothing.
    if (!service) return;
    auto context = std::make_shared<ZurGameCalculateContextBase>();
    context->Progress = GamePlayEventsHelper::GetLevelProgress();
    // The game, its level info, its statistics and the bag are each optional: one that is absent
    // leaves its fields as the context was created, and the service is still called.
    if (auto* game = GamePlayEventsHelper::Game()) {
        if (const auto* level = game->GetLevelInfo())
            context->LevelType = static_cast<std::int32_t>(level->LevelType());
        if (const auto* statistics = game->LevelStatistics()) {
            context->TotalGoldenCount = statistics->GoldenTileTotal;
            context->CollectGoldenCount = statistics->GoldenTileCollect;
            for (const auto& [tileId, count] : statistics->GetLevelTotalTileIdCountDictionary())
                context->TotalTilesInfo[tileId] = count;
        }
    }
    if (auto* bag = GamePlayEventsHelper::Bag())
        for (const auto& [tileId, count] : bag->GetEliminatedTilesCount())
            context->EliminatedTilesInfo[tileId] += count;
    // At most 0.1 s in the caller; what is left goes on as a routine of its own.
    ::RuvelCoroutine::WaitBlockForSeconds(
        service->Calculate(nullptr, std::make_shared<Zur::ZurContext>(), context), 0.1f, nullptr);
}

}  // namespace

void LinkLevelGameCalculate() {
    // Takes the place of any function set before. It captures nothing, so the level is read when
    // the session makes the call, not when the link is made.
    Home::Level::LevelSessionLinks::Current().GameCalculate = Calculate;
}

}  // namespace Corvane::Launch
