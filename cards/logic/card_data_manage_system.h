#pragma once
// The one writer of the card data: assets (blue stars and packs, kept by the host), cards, book
// marks and the remembered blue-star progress. Changes are announced once a frame: one
// data-change call for any number of changes, one book-change call per changed book.
//
// Observers may name an owner component; once it is gone they are dropped. One that throws is
// logged and the others still run. Main thread only.
#include <cstdint>
#include <set>
#include <string>

#include "cards/logic/data_abstract_system.h"
#include "core/delegate.h"
#include "modules/host/owned_callbacks.h"
#include "modules/host/zur_tile_enums.h"

namespace ZurCard::DataSystem {

using BookChangeObserver = core::Delegate<void(std::int32_t cardBookId)>;
using DataChangeObserver = core::Delegate<void()>;

class CardDataManageSystem final : public DataAbstractSystem {
public:
    struct AddCardRet {
        std::int32_t CardId = 0;
        // This add made the count 1.
        bool IsFirstAcquiredCard = false;
        // This add completed the book.
        bool IsFirstCompleteCardBook = false;
    };

    // False, changing nothing, when the id is not an asset id of the modules.
    bool ChangeAsset(std::int32_t assetId, std::int32_t count, const std::string& reason);
    // Never below 0: a change that would go below takes the holding to 0 and answers false.
    bool ChangeAsset(ZurTile::AssetEnum asset, std::int32_t count, const std::string& reason);
    // By the absolute value of `count`.
    bool AddCardPack(std::int32_t cardPackId, std::int32_t count, const std::string& reason);
    // Counts the pack as opened, then takes one.
    bool UseCardPack(std::int32_t cardPackId, const std::string& reason);
    bool AddBlueStar(std::int32_t count, const std::string& reason);
    bool UseBlueStar(std::int32_t count, const std::string& reason);
    // std::invalid_argument, changing nothing, for a card without a table row.
    AddCardRet AddCard(std::int32_t cardId, const std::string& reason);
    void MarkCardBookComplete(std::int32_t cardBookId, const std::string& reason);
    // Whether the reward was unclaimed (and is now claimed).
    bool MarkCardBookRewardClaimed(std::int32_t cardBookId);
    void MarkCardBookUnread(std::int32_t cardBookId);
    void MarkPreBlueStarProgress(std::int32_t progress);

    Corvane::Launch::Modules::OwnedCallbacks<BookChangeObserver> BookChangeObservers;
    Corvane::Launch::Modules::OwnedCallbacks<DataChangeObserver> DataChangeObservers;

    // The frame's notification.
    void Update() override;

private:
    std::set<std::int32_t> _bookDataChanged;
    bool _assetChanged = false;
};

}  // namespace ZurCard::DataSystem
