#pragma once
// The shop's cells drawn by the "art.iap" cell views: each fills its generated view's record and
// buys on the view's buy action. The coin cell (101) and the pack cell (102) take the purchase
// road of every cell, and so does the story-event cell (9001), which shows the event's token
// apart and the event's time left, and so does the weekend deal's cell (104), which counts down
// the deal's current loop; the card-pack cell (24) opens the bought pack at once and
// shows it, and its info button opens the card bubble (the view's own).
#include <cstdint>
#include <functional>
#include <memory>

#include "shop/shop_view/art/iap_records.h"
#include "shop/shop_view/iap_cells.h"

namespace ArtIAPCell::Gen {
class IAPCoinCellPrefab;
class IAPNormalCellPrefab;
class IAPCardHolderCellPrefab;
}  // namespace ArtIAPCell::Gen

namespace Corvane::IAP::Shop::Cell {

class IAPCell101 : public IAPBaseCell {
public:
    static constexpr const char* SetDataContext = "IAPCell101.SetData";
    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    // The view's record for a meta.
    static ArtIAPCell::Def::IAPBasicCellData BasicData(const IAPCellMeta& meta);
};

class IAPCell102 : public IAPBaseCell {
public:
    static constexpr const char* SetDataContext = "IAPCell102.SetData";
    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    static ArtIAPCell::Def::IAPBasicCellData BasicData(const IAPCellMeta& meta);
};

class IAPCell104 : public IAPBaseCell {
public:
    static constexpr std::int32_t WeekendDealActivityType = 40;
    static constexpr const char* ShowTypePopcorn = "Popcorn";
    static constexpr const char* SetDataContext = "IAPCell104.SetData";
    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    // The view's record for a meta whose deal loop has `loopSecondsLeft` to run.
    static ArtIAPCell::Def::IAPBasicCellData BasicData(const IAPCellMeta& meta, std::int32_t loopSecondsLeft);
};

class IAPCell9001 : public IAPBaseCell {
public:
    static constexpr std::int32_t TokenAssetId = 9001;
    static constexpr const char* SetDataContext = "IAPCell9001.SetData";
    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    // The token's count apart (0 without one), the other items as the reward list.
    static ArtIAPCell::Def::IAPBasicCellData BasicData(const IAPCellMeta& meta);
    // The seconds left of the first running story event paid in the token; 0 without one.
    static std::int32_t EndTimeStamp();
};

class IAPCell24 : public IAPBaseCell {
public:
    static constexpr const char* SetDataContext = "IAPCell24.SetData";
    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    void HandleClick(std::function<void()> enableClick) override;

    // The first reward item's asset when it is a card pack (1001 to 1003), else 0.
    static std::int32_t CardPackId(const IAPCellMeta& meta);
    // 3 for the high pack, 2 for the middle one, else 1.
    static std::int32_t CardHolderType(std::int32_t cardPackId);
    static ArtIAPCell::Def::IAPCardHolderData CardData(const IAPCellMeta& meta);
};

// Registers the art cells' components for view assets.
void RegisterArtCellComponents();

}  // namespace Corvane::IAP::Shop::Cell
