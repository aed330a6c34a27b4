/*
 * Turns a player level into picture requests: PreLoad selects the books, and PreLoadCardBookRes
 * skips the ones already handled and passes each card's sprite path to the request function.
 */
#include "cards/logic/res_pre_load_system.h"

#include <utility>

#include "cards/i_card_config.h"
#include "cards/logic/adapters/card_abstract_adapter.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/main_thread.h"
#include "engine/ui/sprite.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"

namespace ZurCard::LogicSystem {

// An empty function is replaced by PreloadSprite, so _preload is called without a check.
ResPreLoadSystem::ResPreLoadSystem(IDataSystemEntry& entry, Preload preload)
    : _entry(entry), _preload(preload ? std::move(preload) : Preload(&PreloadSprite)) {}

void ResPreLoadSystem::PreloadSprite(const std::string& path) {
    // The path is captured by value because the task may run after the caller's string is gone.
    engine::MainThread::Post([path] {
        RuvelCoroutine::StartCoroutine(
            Corvane::Assets::SnapAddressable::PreloadAssetAsync<engine::ui::Sprite>(path, nullptr));
    });
}

void ResPreLoadSystem::PreLoad(std::int32_t level) {
    // At level 10 a book unlocking at 20 is included, one at 21 is not.
    for (const auto& row : _entry.Config()->CardBookRawMetas())
        if (row && row->UnlockLevel <= level + 10) PreLoadCardBookRes(row->CardBookId);
}

void ResPreLoadSystem::PreLoadCardBookRes(std::int32_t cardBookId) {
    // Marked before its requests go out, so a picture that fails is not requested again.
    if (!_preLoadedCardBooks.insert(cardBookId).second) return;
    for (const auto& row : _entry.Config()->CardRawMetasWithBookId(cardBookId))
        _preload(Adapters::CardAbstractAdapter::CardItemSpritePath(row->Icon));
}

}  // namespace ZurCard::LogicSystem
