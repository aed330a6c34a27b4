/*
 * Describes each story event by one object and offers them all as a list. The per-event interface
 * is purely abstract, so an implementation has to answer every question, while the list has a
 * default that is empty. The default component therefore stands for no story events at all, and a
 * config with events overrides just the list.
 */
#pragma once
// The config interface of the story event module "zur.activity.story.interface": one
// IActivityStoryConfig per story event on offer, with its default config component and App.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "modules/app/interface_app.h"
#include "modules/configs/interfaces/activity_icon_location.h"

namespace ZurActivityStoryInterface {

// The anchor of the story event's icon in the views.
enum class ArtAnchorType : std::int32_t { ActivityIconStory9001 = 32 };

class IActivityStoryConfig {
public:
    virtual ~IActivityStoryConfig() = default;
    virtual std::int32_t ActivityId() const = 0;
    virtual std::string Name() const = 0;
    virtual Zur::ActivityIconLocation IconLocation() const = 0;
    virtual std::int32_t IconPriority() const = 0;
    virtual std::string UiType() const = 0;
    virtual std::int32_t CurrencyType() const = 0;
    virtual std::int32_t CurrencyUiType() const = 0;
    virtual std::int32_t CurrencyName() const = 0;
    // Both times are passed as text and the interface fixes no format, so implementer and reader
    // have to agree on one.
    virtual std::string StartTime() const = 0;
    virtual std::string EndTime() const = 0;
    // The enum is written with its namespace because this function has the same name and hides it
    // inside the class.
    virtual ZurActivityStoryInterface::ArtAnchorType ArtAnchorType() const = 0;
    virtual std::int32_t RemainStep1Priority() const = 0;
    virtual std::string ProductGroupId() const = 0;
    virtual std::string ProductId() const = 0;
    // Returned by reference: the implementation has to own a list that outlives the call, as a
    // temporary would dangle.
    virtual const std::vector<std::int32_t>& TileIds() const = 0;
    virtual std::int32_t TileStrategy() const = 0;
    virtual const std::vector<std::int32_t>& TokenTileMultiplier() const = 0;
    virtual std::int32_t TokenTileIntervalLevel() const = 0;
    virtual std::int32_t SceneId() const = 0;
    virtual const std::vector<std::string>& RewardStrList() const = 0;
    virtual bool SceneEnable() const = 0;
    virtual bool SceneBeenBuilt() const = 0;
    virtual bool SceneCompleted() const = 0;
    // Both halves are plain integers, so the type does not guard their order.
    virtual std::pair<std::int32_t, std::int32_t> SceneBuildProgress() const = 0;
    virtual std::int32_t CanBeBuildActionCount() const = 0;
    virtual bool ActivityResReady() const = 0;
    virtual bool LevelEnable() const = 0;
    virtual std::int32_t CurLevel() const = 0;
    virtual std::int32_t BuyProductCount() const = 0;
};

namespace Gen {
class IZurActivityStoryInterfaceConfig {
public:
    virtual ~IZurActivityStoryInterfaceConfig() = default;
    // The static list gives the returned reference something that lasts; a local one would be gone
    // on return.
    virtual const std::vector<std::shared_ptr<IActivityStoryConfig>>& ActivityStoryConfigs() const {
        static const std::vector<std::shared_ptr<IActivityStoryConfig>> none;
        return none;
    }
};
}  // namespace Gen
class ZurActivityStoryInterfaceConfig : public engine::Component,
                                        public Gen::IZurActivityStoryInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.activity.story.interface";
using App =
    Zur::InterfaceApp<Gen::IZurActivityStoryInterfaceConfig, ZurActivityStoryInterfaceConfig, ModuleName>;

}  // namespace ZurActivityStoryInterface
