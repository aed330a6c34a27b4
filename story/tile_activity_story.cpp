#include "story/tile_activity_story.h"

#include <utility>

namespace TileStory {

namespace {

std::shared_ptr<TileActivityStory>& Slot() {
    static std::shared_ptr<TileActivityStory> story;
    return story;
}

TileActivityStory::Maker& TheMaker() {
    static auto* maker = new TileActivityStory::Maker();  // never destroyed at exit
    return *maker;
}

TileActivityStory& Story() {
    if (!Slot()) Slot() = std::make_shared<TileActivityStoryStandIn>();
    return *Slot();
}

}  // namespace

engine::Routine TileActivityStory::IsActivityStoryResReady(std::int32_t activityId,
                                                           std::function<void(bool ready)> cb) {
    return Story().ResReady(activityId, std::move(cb));
}

void TileActivityStory::AddNeedDownloadScene(std::int32_t sceneId) {
    Story().NeedDownloadScene(sceneId);
}

void TileActivityStory::AddNeedPrepareScene(std::int32_t sceneId) {
    Story().NeedPrepareScene(sceneId);
}

void TileActivityStory::RegisterCurrencyType(std::int32_t currencyId, std::int32_t uiType) {
    Story().CurrencyType(currencyId, uiType);
}

std::int32_t TileActivityStory::CanShowTileAnim(std::int32_t tileId) {
    return Story().TileAnimCurrency(tileId);
}

void TileActivityStory::SetInstance(std::shared_ptr<TileActivityStory> story) {
    Slot() = std::move(story);
}

std::shared_ptr<TileActivityStory> TileActivityStory::Start() {
    const Maker& maker = TheMaker();
    std::shared_ptr<TileActivityStory> story = maker ? maker() : nullptr;
    if (!story) story = std::make_shared<TileActivityStoryStandIn>();
    Slot() = story;
    // The slot is filled first, so static calls made inside Init() reach this story and not the
    // previous one.
    story->Init();
    return story;
}

void TileActivityStory::SetMaker(Maker maker) {
    TheMaker() = std::move(maker);
}

engine::Routine TileActivityStoryStandIn::ResReady(std::int32_t /*activityId*/,
                                                   std::function<void(bool ready)> cb) {
    if (cb) cb(false);
    // Makes this function a coroutine, which is how it produces an engine::Routine without waiting
    // for anything.
    co_return;
}

}  // namespace TileStory
