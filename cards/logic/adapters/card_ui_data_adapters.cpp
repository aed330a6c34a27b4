/*
 * Turns table rows, the player's card record and opened packs into the records the card views
 * bind. Book data takes its texts and reward from the book's row, its state from the player's
 * level and book record, and its counts from a pass over the book's cards. The row list builds
 * each side through the book adapter, and the pack adapter builds each card through the card
 * adapter, then overwrites what the opened pack knows better. A book or card id without a table
 * row throws std::invalid_argument, which also ends the list or pack being built.
 */
#include "cards/logic/adapters/card_ui_data_adapters.h"

#include <algorithm>
#include <stdexcept>

#include "cards/logic/card_data_query_system.h"
#include "launch/language/language_manager.h"
#include "modules/host/tile_host_apis.h"

namespace ZurCard::LogicSystem::Adapters {

namespace {

using ArtCardCollection::Def::CardBookRowItemUiData;
using ArtCardCollection::Def::CardBookUiData;
using ArtCardCollection::Def::CardItemUiData;
using ArtCardCollection::Def::CardPackUiData;

std::string Text(std::int32_t id, const std::string& fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Replaces only the first "{0}", whose three characters give the length passed to replace; a text
// without it comes back unchanged. "Level{0}" with "12" gives "Level12".
std::string Format(std::string format, const std::string& value) {
    const auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

}  // namespace

CardBookUiData CardBookUiDataAdapter::CreateCardBookUiData(std::int32_t cardBookId) {
    const auto row = LogicScript.Config()->CardBookRawMeta(cardBookId);
    // Must come before the first use of the row. GetCardBookState answers a missing row with the
    // lock state instead of throwing.
    if (!row) throw std::invalid_argument("no book row for book " + std::to_string(cardBookId));
    CardBookUiData data;
    data.CardBookId = cardBookId;
    data.CardBookName = Text(row->NameId, "");
    data.CardBookSpritePath = CardBookSpritePath(row->Icon);
    data.CardBookState = GetCardBookState(cardBookId);
    const auto reward = GetRewardData(row->CompleteReward);
    data.RewardType = reward.Type;
    data.CurrencyInfo = reward.Info;
    data.CompletedText = "<sprite=15>" + Text(800007, "Completed");
    data.OpenText = Text(800006, "Open");
    data.LockText = Format(Text(800005, "Level{0}"), std::to_string(row->UnlockLevel));
    data.RewardText = row->CompleteReward;
    auto& query = *LogicScript.QuerySystem();
    auto& book = query.GetCardBook(cardBookId);
    std::int32_t fresh = 0;
    std::int32_t owned = 0;
    std::int32_t cards = 0;
    for (const auto& card : LogicScript.Config()->CardRawMetasWithBookId(cardBookId)) {
        const auto& record = book.GetCard(card->CardId);
        ++cards;
        if (record.IsNew()) ++fresh;
        // Counts different cards, not copies: three copies of one card add 1.
        if (record.Count() > 0) ++owned;
    }
    data.NeedShowRedPoint = fresh > 0;
    data.RedPointNum = std::to_string(fresh);
    // A book of 9 cards with 4 held gives {9, 4, 4}.
    data.ProgressParam = {cards, owned, owned};
    return data;
}

// The level check comes first, so a book below its unlock level reads as locked even if its record
// is complete. A level equal to UnlockLevel already unlocks it.
std::string CardBookUiDataAdapter::GetCardBookState(std::int32_t cardBookId) {
    const auto row = LogicScript.Config()->CardBookRawMeta(cardBookId);
    if (!row || LogicScript.TileDurnel()->GetCurrentLevel() < row->UnlockLevel)
        return CardBookUiData::CardBookStateLock;
    const auto& book = LogicScript.QuerySystem()->GetCardBook(cardBookId);
    if (!book.IsCompleted()) return CardBookUiData::CardBookStateInProgress;
    return book.IsRewardClaimed() ? CardBookUiData::CardBookStateCompleted
                                  : CardBookUiData::CardBookStateOpen;
}

ArtReward::Def::RewardData CardBookUiDataAdapter::GetRewardData(const std::string& reward) {
    return LogicScript.TileReward()->GetArtRewardData(reward);
}

CardItemUiData CardItemUiDataAdapter::CreateCardItemUiData(
    std::int32_t cardId, std::shared_ptr<const Corvane::Config::ConfigCardRawMeta> row,
    Meta::UserMeta::ICardBookGetter* book) {
    // cardId matters only when no row is passed; from here on the row's own ids are used.
    if (!row) row = LogicScript.Config()->CardRawMeta(cardId);
    if (!row) throw std::invalid_argument("no card row for card " + std::to_string(cardId));
    // Needs the row settled above, because the row names the book that holds the card.
    if (!book) book = &LogicScript.QuerySystem()->GetCardBook(row->CardBookId);
    const auto& card = book->GetCard(row->CardId);
    CardItemUiData data;
    data.CardId = row->CardId;
    data.CardName = Text(row->NameId, "");
    data.CardSpritePath = CardItemSpritePath(row->Icon);
    data.CardStarLevel = row->StarLevel;
    data.CardIsNew = card.IsNew();
    data.CardHaveGot = card.Count() > 0;
    data.CardDuplicateText = Text(800003, "Duplicated");
    return data;
}

std::vector<CardItemUiData> CardItemUiDataAdapter::CreateCardItemList(std::int32_t cardBookId) {
    auto rows = LogicScript.Config()->CardRawMetasWithBookId(cardBookId);
    // Rows is returned by value, so sorting leaves the config's own list alone. Cards with equal
    // Order may come out in either order.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Order < b->Order; });
    auto& book = LogicScript.QuerySystem()->GetCardBook(cardBookId);
    std::vector<CardItemUiData> items;
    items.reserve(rows.size());
    // Handing over the row and book spares a lookup of both for each card.
    for (const auto& row : rows) items.push_back(CreateCardItemUiData(row->CardId, row, &book));
    return items;
}

std::vector<CardBookRowItemUiData> CardBookRowItemUiDataAdapter::CreateCardBookRowListUiData() {
    auto books = LogicScript.Config()->CardBookRawMetas();
    std::sort(books.begin(), books.end(), [](const auto& a, const auto& b) { return a->Order < b->Order; });
    std::vector<CardBookRowItemUiData> rows;
    // Steps by pairs: five books give i = 0, 2, 4 and Index 0, 1, 2, and the last row keeps
    // RightItem null.
    for (std::size_t i = 0; i < books.size(); i += 2) {
        CardBookRowItemUiData row;
        row.Type = 1;
        row.Index = static_cast<std::int32_t>(i / 2);
        row.LeftItem = std::make_shared<CardBookUiData>(_books.CreateCardBookUiData(books[i]->CardBookId));
        if (i + 1 < books.size())
            row.RightItem =
                std::make_shared<CardBookUiData>(_books.CreateCardBookUiData(books[i + 1]->CardBookId));
        rows.push_back(std::move(row));
    }
    return rows;
}

CardPackUiData CardPackUiDataAdapter::CreateCardPackUiData(const Meta::OtherMeta::CardPackReward& reward) {
    CardPackUiData data;
    data.CardPackId = reward.CardPackId;
    const std::string id = std::to_string(reward.CardPackId);
    // The id names both the folder and the file stem, so pack 1001 gets paths ending in
    // "CardPack/1001/1001_top.png" and so on.
    const std::string folder = Join(CardPackPathPrefix, id) + "/" + id;
    data.CardPackTopSpritePath = folder + "_top.png";
    data.CardPackMidSpritePath = folder + "_mid.png";
    data.CardPackBottomSpritePath = folder + "_bottom.png";
    for (const auto& item : reward.Items) {
        // Only the id is passed, so each card finds its own book; one pack can mix cards of
        // several books.
        auto card = _cards.CreateCardItemUiData(item.CardId);
        card.CardStarNum = "x" + std::to_string(item.BlueStarCount);
        // These two replace the values read from the player's record: a drawn card shows as owned,
        // and as new only if this opening was its first copy.
        card.CardHaveGot = true;
        card.CardIsNew = item.IsFirstAcquiredCard;
        data.CardItems.push_back(std::move(card));
    }
    return data;
}

}  // namespace ZurCard::LogicSystem::Adapters

namespace ArtCardCollection::Def {

LOGIC_REGISTER(CardItemUiData);
LOGIC_REGISTER(CardBookUiData);
LOGIC_REGISTER(CardBookRowItemUiData);
LOGIC_REGISTER(CardPackUiData);

}  // namespace ArtCardCollection::Def
