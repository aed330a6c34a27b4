#pragma once
// The story event's art: whether an event's scene, dialogs and art are on the device, and the
// scenes and currencies the event asks for, and the currency a collected token tile flies as.
// The story event's art is not built yet: until it is, TileActivityStoryStandIn answers not
// ready, queues nothing and names no token tile.
//
//   co_yield TileStory::TileActivityStory::IsActivityStoryResReady(activityId, [](bool ready) {...});
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/routine.h"

namespace TileStory {

class TileActivityStory {
public:
    using Maker = std::function<std::shared_ptr<TileActivityStory>()>;

    virtual ~TileActivityStory() = default;

    // Subscribes the event to the story-scene and level-change acts, checks its scene downloads,
    // registers its products' purchase checks and preloads its art; without the story's art
    // there is nothing to set up.
    virtual void Init() {}

    // Calls cb(ready) once: true when neither a dialog of the event scene nor the scene itself
    // still needs a download and the event's art is loaded.
    virtual engine::Routine ResReady(std::int32_t activityId, std::function<void(bool ready)> cb) = 0;
    // Queues an event scene for download, or for preparation once downloaded; without the
    // story's art nothing is queued.
    virtual void NeedDownloadScene(std::int32_t /*sceneId*/) {}
    virtual void NeedPrepareScene(std::int32_t /*sceneId*/) {}
    // The event's token currency shown with the given icon style.
    virtual void CurrencyType(std::int32_t /*currencyId*/, std::int32_t /*uiType*/) {}
    // The currency of the running event whose token tiles include this tile id; -1 when none.
    virtual std::int32_t TileAnimCurrency(std::int32_t /*tileId*/) { return -1; }

    static engine::Routine IsActivityStoryResReady(std::int32_t activityId,
                                                   std::function<void(bool ready)> cb);
    static void AddNeedDownloadScene(std::int32_t sceneId);
    static void AddNeedPrepareScene(std::int32_t sceneId);
    static void RegisterCurrencyType(std::int32_t currencyId, std::int32_t uiType);
    // The tray shows a tile's collect animation in this currency when it is 1 or more.
    static std::int32_t CanShowTileAnim(std::int32_t tileId);
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<TileActivityStory> story);
    // Makes the story event's host (from the maker; a TileActivityStoryStandIn by default),
    // installs it and initialises it. Once, after launch.
    static std::shared_ptr<TileActivityStory> Start();
    // Null puts the stand-in's maker back.
    static void SetMaker(Maker maker);
};

class TileActivityStoryStandIn final : public TileActivityStory {
public:
    engine::Routine ResReady(std::int32_t activityId, std::function<void(bool ready)> cb) override;
};

}  // namespace TileStory
