#pragma once
// The card view-data adapters: card books, cards, book rows and opened packs as the views bind
// them, read from the tables and the player's record at each call (lookups make missing records,
// as every lookup of the record does). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_records.h"
#include "cards/i_card_config.h"
#include "cards/logic/adapters/card_abstract_adapter.h"
#include "cards/logic/adapters/card_ui_data.h"
#include "cards/logic/user_meta.h"

namespace ZurCard::LogicSystem::Adapters {

class CardBookUiDataAdapter : public CardAbstractAdapter {
public:
    using CardAbstractAdapter::CardAbstractAdapter;

    ArtCardCollection::Def::CardBookUiData CreateCardBookUiData(std::int32_t cardBookId);
    std::string GetCardBookState(std::int32_t cardBookId);
    ArtReward::Def::RewardData GetRewardData(const std::string& reward);
    std::string GetCardBookSpritePath(const std::string& icon) { return CardBookSpritePath(icon); }
};

class CardItemUiDataAdapter : public CardAbstractAdapter {
public:
    using CardAbstractAdapter::CardAbstractAdapter;

    // The row and book record are looked up when absent.
    ArtCardCollection::Def::CardItemUiData CreateCardItemUiData(
        std::int32_t cardId, std::shared_ptr<const Corvane::Config::ConfigCardRawMeta> row = nullptr,
        Meta::UserMeta::ICardBookGetter* book = nullptr);
    // The book's cards by their order.
    std::vector<ArtCardCollection::Def::CardItemUiData> CreateCardItemList(std::int32_t cardBookId);
};

class CardBookRowItemUiDataAdapter : public CardAbstractAdapter {
public:
    explicit CardBookRowItemUiDataAdapter(IDataSystemEntry& entry)
        : CardAbstractAdapter(entry), _books(entry) {}

    // Two books a row, by their order.
    std::vector<ArtCardCollection::Def::CardBookRowItemUiData> CreateCardBookRowListUiData();

private:
    CardBookUiDataAdapter _books;
};

class CardPackUiDataAdapter : public CardAbstractAdapter {
public:
    explicit CardPackUiDataAdapter(IDataSystemEntry& entry) : CardAbstractAdapter(entry), _cards(entry) {}

    ArtCardCollection::Def::CardPackUiData CreateCardPackUiData(
        const Meta::OtherMeta::CardPackReward& reward);

private:
    CardItemUiDataAdapter _cards;
};

}  // namespace ZurCard::LogicSystem::Adapters
