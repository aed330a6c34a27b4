/*
 * Ties each offered story event to the table rows that describe it. The outer component owns the
 * list of event configs; each entry shares ownership of three rows and copies out the values it
 * hands back by reference. Getters defined inline read those rows or copies, and the ones defined
 * in the source file ask the scene, level or purchase data at the time of the call. The rows must
 * be non-null, which the outer constructor ensures before it creates an entry.
 */
#pragma once
// The game's config of the story event module: one ActivityStoryConfig per switched-on story
// event whose scene the story data reports enabled, built once when the component is made;
// scene, level, purchase and readiness questions are answered live. The product ids of every
// story event row also go into one process-wide list.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "modules/configs/interfaces/story_interface.h"
#include "state/config/client_tables.h"
#include "state/config/server_tables.h"

namespace Corvane::AppBootstrap {

class TileZurActivityStoryConfig final
    : public engine::Component,
      public ZurActivityStoryInterface::Gen::IZurActivityStoryInterfaceConfig {
public:
    // Activity rows with this TemplateId are treated as story events; rows with another value are
    // ignored by the constructor.
    static constexpr std::int32_t TemplateId = 90;
    // Upper limit in seconds for the blocking wait in ActivityResReady. The caller is held up for
    // that long at worst, so raising it lengthens a possible stall.
    static constexpr float KResReadySeconds = 0.05f;
    static constexpr const char* KLogModule = "ActivityStory";

    class ActivityStoryConfig final : public ZurActivityStoryInterface::IActivityStoryConfig {
    public:
        // Takes shared ownership of the rows and dereferences the activity row at once to collect
        // its tile ids, so that pointer must not be null. The other two are dereferenced without a
        // check by the getters.
        ActivityStoryConfig(std::shared_ptr<const Config::ConfigServerActivityRawMeta> activity,
                            std::shared_ptr<const Config::ConfigServerStoryActivityRawMeta> story,
                            std::shared_ptr<const Config::ConfigClientActivityEntranceRawMeta> entrance,
                            std::vector<std::string> rewardStrList);

        std::int32_t ActivityId() const override { return _serverActivityRawMeta->ActivityType; }
        std::string Name() const override { return _serverActivityRawMeta->Name; }
        // The row's Location is cast without a range check, so the table's values must match the
        // numbering of ActivityIconLocation.
        Zur::ActivityIconLocation IconLocation() const override {
            return static_cast<Zur::ActivityIconLocation>(_clientActivityEntranceRawMeta->Location);
        }
        std::int32_t IconPriority() const override { return _clientActivityEntranceRawMeta->Priority; }
        std::string UiType() const override { return _serverActivityRawMeta->UiType; }
        // The same asset id is passed to the scene manager when CanBeBuildActionCount asks how
        // many actions can be built.
        std::int32_t CurrencyType() const override { return _serverStoryActivityRawMeta->AssetId; }
        std::int32_t CurrencyUiType() const override { return _serverStoryActivityRawMeta->CurrencyUiType; }
        std::int32_t CurrencyName() const override { return 154020; }
        // Start and end times are handed out as the table's text; nothing here parses them or
        // compares them with the clock.
        std::string StartTime() const override { return _serverStoryActivityRawMeta->StartTime; }
        std::string EndTime() const override { return _serverStoryActivityRawMeta->EndTime; }
        ZurActivityStoryInterface::ArtAnchorType ArtAnchorType() const override {
            return ZurActivityStoryInterface::ArtAnchorType::ActivityIconStory9001;
        }
        std::int32_t RemainStep1Priority() const override { return 0; }
        std::string ProductGroupId() const override { return _serverStoryActivityRawMeta->GroupId; }
        // Also the key under which BuyProductCount looks up the player's purchases, so it must
        // match the id used in the stored counts.
        std::string ProductId() const override { return _serverStoryActivityRawMeta->ProductId; }
        // The list getters return references into this object, so a caller must keep the config
        // alive while using them.
        const std::vector<std::int32_t>& TileIds() const override { return tileIds_; }
        std::int32_t TileStrategy() const override { return _serverActivityRawMeta->TileReplaceStrategy; }
        const std::vector<std::int32_t>& TokenTileMultiplier() const override { return tokenTileMultiplier_; }
        std::int32_t TokenTileIntervalLevel() const override { return tokenTileIntervalLevel_; }
        // Key for every scene question below; they all pass this id to the story data manager.
        std::int32_t SceneId() const override { return _serverStoryActivityRawMeta->SceneId; }
        const std::vector<std::string>& RewardStrList() const override { return rewardStrList_; }
        bool SceneEnable() const override;
        bool SceneBeenBuilt() const override;
        bool SceneCompleted() const override;
        std::pair<std::int32_t, std::int32_t> SceneBuildProgress() const override;
        std::int32_t CanBeBuildActionCount() const override;
        // Whether the event's art is ready, asked for at most 0.05 seconds; false after that.
        bool ActivityResReady() const override;
        // Compares the player's current level with the activity row's start level only; whether
        // the scene is enabled is a separate question.
        bool LevelEnable() const override;
        std::int32_t CurLevel() const override;
        std::int32_t BuyProductCount() const override;

    private:
        // The three row pointers must stay declared before tileIds_, because its initialiser reads
        // _serverActivityRawMeta and members are initialised in declaration order.
        const std::shared_ptr<const Config::ConfigServerActivityRawMeta> _serverActivityRawMeta;
        const std::shared_ptr<const Config::ConfigServerStoryActivityRawMeta> _serverStoryActivityRawMeta;
        const std::shared_ptr<const Config::ConfigClientActivityEntranceRawMeta>
            _clientActivityEntranceRawMeta;
        const std::vector<std::string> rewardStrList_;
        const std::vector<std::int32_t> tileIds_;
        // The multiplier and the interval level are read from the game values at construction and
        // are const, so a later change to those values does not reach an existing config.
        const std::vector<std::int32_t> tokenTileMultiplier_;
        const std::int32_t tokenTileIntervalLevel_;
    };

    TileZurActivityStoryConfig();

    const std::vector<std::shared_ptr<ZurActivityStoryInterface::IActivityStoryConfig>>&
    ActivityStoryConfigs() const override {
        return _activityStoryConfigs;
    }

    // The product ids of every story event row of every config made so far, in table order.
    static const std::vector<std::string>& GetAllProductIds();

private:
    // Filled only by the constructor, in activity table order. Holding shared pointers lets a
    // caller keep a single event config beyond the life of this component.
    std::vector<std::shared_ptr<ZurActivityStoryInterface::IActivityStoryConfig>> _activityStoryConfigs;
};

}  // namespace Corvane::AppBootstrap
