/*
 * Selects the story events that can be offered and answers questions about each. The constructor
 * joins every switched-on activity row of the story template with its story row, entrance row and
 * free reward texts, and drops events that lack a row or whose scene is not enabled. Each
 * resulting ActivityStoryConfig serves table facts from those rows, while scene state comes from
 * StoryDataManager, and level and purchases from the player's data. Product ids are collected
 * separately from all story rows, whether or not their event was offered.
 */
#include "modules/configs/story_config.h"

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "modules/configs/activity_rows.h"
#include "state/config/server_config.h"
#include "state/store/corvane_durnel.h"
#include "story/story_data_manager.h"
#include "story/tile_activity_story.h"

namespace Corvane::AppBootstrap {

namespace {

// The function-local static is created on first use, so the list exists however early it is asked
// for. It outlives the configs, and each newly made config appends to it.
std::vector<std::string>& ProductIds() {
    static std::vector<std::string> productIds;
    return productIds;
}

// Unlike a search for a single reward row, this keeps each matching row's text in table order, so
// a text's position follows its row. No match gives an empty list.
std::vector<std::string> FreeRewardTexts(std::int32_t activityType) {
    std::vector<std::string> texts;
    for (const auto& row : *Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityPveRewardRawMeta>())
        if (row->ActivityType == activityType) texts.push_back(row->AssetListFree);
    return texts;
}

// Called only for events that are switched on and belong to the story template, so each message
// names an event that would otherwise have been a candidate. The caller must still skip the event
// itself.
void LogSkipped(std::int32_t activityType, const char* missing) {
    Basic::Log::LogManager::LogFatal(
        "story event " + std::to_string(activityType) + " has no " + missing + " row and is not offered",
        nullptr, TileZurActivityStoryConfig::KLogModule, Basic::Log::Interface::FatalLevel::P1);
}

}  // namespace

TileZurActivityStoryConfig::TileZurActivityStoryConfig() {
    for (const auto& activity : *Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityRawMeta>()) {
        if (activity->TemplateId != TemplateId || !activity->Switch) continue;
        auto story = Config::ServerConfig::GetRawMeta<Config::ConfigServerStoryActivityRawMeta>(
            Config::PrimaryKey{activity->ActivityType});
        auto entrance = EntranceRow(activity->ActivityType);
        // Without its story row there is no scene, without its entrance row no place on the home
        // screen: such an event cannot be played.
        if (!story) {
            LogSkipped(activity->ActivityType, "story activity");
            continue;
        }
        if (!entrance) {
            LogSkipped(activity->ActivityType, "entrance");
            continue;
        }
        // A disabled scene is skipped without a log entry, unlike a missing row. The check happens
        // only here, so an event whose scene becomes enabled later is not added to this list.
        if (!TileStory::StoryDataManager::Instance().IsActivitySceneEnable(story->SceneId)) continue;
        // The story and entrance pointers are moved from here, so they must not be used after this
        // call. The scene check above has to come first because it reads story.
        _activityStoryConfigs.push_back(std::make_shared<ActivityStoryConfig>(
            activity, std::move(story), std::move(entrance), FreeRewardTexts(activity->ActivityType)));
    }
    // This walks the whole story table, so products of switched-off or skipped events are listed
    // too. A second config made in the same process appends the same rows again.
    for (const auto& story : *Config::ServerConfig::GetRawMetas<Config::ConfigServerStoryActivityRawMeta>())
        ProductIds().push_back(story->ProductId);
}

const std::vector<std::string>& TileZurActivityStoryConfig::GetAllProductIds() {
    return ProductIds();
}

// The tile ids are read through the member _serverActivityRawMeta, not the parameter, which has
// already been moved from. This works because members are initialised in declaration order and the
// row pointers are declared first. The multiplier falls back to four ones and the interval level
// to 0.
TileZurActivityStoryConfig::ActivityStoryConfig::ActivityStoryConfig(
    std::shared_ptr<const Config::ConfigServerActivityRawMeta> activity,
    std::shared_ptr<const Config::ConfigServerStoryActivityRawMeta> story,
    std::shared_ptr<const Config::ConfigClientActivityEntranceRawMeta> entrance,
    std::vector<std::string> rewardStrList)
    : _serverActivityRawMeta(std::move(activity)),
      _serverStoryActivityRawMeta(std::move(story)),
      _clientActivityEntranceRawMeta(std::move(entrance)),
      rewardStrList_(std::move(rewardStrList)),
      tileIds_(_serverActivityRawMeta->GetCollectTileIds()),
      tokenTileMultiplier_(
          Config::ServerConfig::GameIntArrayValue("token_tile_get_multiplier", {1, 1, 1, 1})),
      tokenTileIntervalLevel_(Config::ServerConfig::GameIntValue("token_tile_interval_level", 0)) {}

bool TileZurActivityStoryConfig::ActivityStoryConfig::SceneEnable() const {
    return TileStory::StoryDataManager::Instance().IsActivitySceneEnable(SceneId());
}

bool TileZurActivityStoryConfig::ActivityStoryConfig::SceneBeenBuilt() const {
    return TileStory::StoryDataManager::Instance().IsSceneBeenBuilt(SceneId());
}

bool TileZurActivityStoryConfig::ActivityStoryConfig::SceneCompleted() const {
    return TileStory::StoryDataManager::Instance().IsSceneCompleted(SceneId());
}

std::pair<std::int32_t, std::int32_t> TileZurActivityStoryConfig::ActivityStoryConfig::SceneBuildProgress()
    const {
    return TileStory::StoryDataManager::Instance().GetSceneProgress(SceneId());
}

std::int32_t TileZurActivityStoryConfig::ActivityStoryConfig::CanBeBuildActionCount() const {
    // The scene manager receives the event's currency type as well as the scene, so the count
    // depends on both.
    return TileStory::StoryDataManager::Instance().GetSceneCanBeBuildCount(SceneId(), CurrencyType());
}

bool TileZurActivityStoryConfig::ActivityStoryConfig::ActivityResReady() const {
    // Shared with the check, which may answer after the wait has given up.
    auto answer = std::make_shared<bool>(false);
    // Both flags live on the heap and are captured by value, so a callback that runs after this
    // method has returned still writes to valid memory. Once late is set, such a callback leaves
    // the answer alone.
    auto late = std::make_shared<bool>(false);
    try {
        RuvelCoroutine::WaitBlockForSeconds(
            TileStory::TileActivityStory::IsActivityStoryResReady(ActivityId(),
                                                                  [answer, late](bool ready) {
                                                                      if (!*late) *answer = ready;
                                                                  }),
            KResReadySeconds, nullptr);
    } catch (...) {
        // An exception is logged and reported as not ready, so callers never have to handle one
        // from the check.
        Basic::Log::LogManager::LogFatal("story event art check failed", std::current_exception(), KLogModule,
                                         Basic::Log::Interface::FatalLevel::P1);
        return false;
    }
    *late = true;
    return *answer;
}

bool TileZurActivityStoryConfig::ActivityStoryConfig::LevelEnable() const {
    // The start level itself counts: with StartLevel 20, level 20 is enabled and level 19 is not.
    return CurrentLevel() >= _serverActivityRawMeta->StartLevel;
}

std::int32_t TileZurActivityStoryConfig::ActivityStoryConfig::CurLevel() const {
    return CurrentLevel();
}

std::int32_t TileZurActivityStoryConfig::ActivityStoryConfig::BuyProductCount() const {
    // The count is 0 both when the player's root data is absent and when the product has no entry,
    // so callers cannot tell these cases apart.
    const auto* root = ServerData::Durnel::RootAttr();
    if (!root) return 0;
    const auto& counts = root->iap().products_count();
    auto it = counts.find(ProductId());
    return it == counts.end() ? 0 : it->second;
}

}  // namespace Corvane::AppBootstrap
