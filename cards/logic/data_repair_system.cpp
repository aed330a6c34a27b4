/*
 * Groups the card rows by book, then makes two passes over the groups: the first fills gaps in
 * complete books, the second completes books that have no gaps. Changes go through
 * CardDataManageSystem.
 */
#include "cards/logic/data_repair_system.h"

#include <algorithm>

#include "cards/logic/card_data_manage_system.h"

namespace ZurCard::DataSystem {

namespace {

// The owned count of a card, without making a record for it.
std::int32_t CountOf(const Meta::UserMeta::CardBook& book, std::int32_t cardId) {
    const auto* card = book.FindCard(cardId);
    return card ? card->Count() : 0;
}

}  // namespace

void DataRepairSystem::Init(IDataSystemEntry& entry) {
    // The base Init comes first because Prepare reads Config, and both repair steps need the
    // groups that Prepare builds.
    DataAbstractSystem::Init(entry);
    Prepare();
    DoRepairStep1();
    DoRepairStep2();
}

void DataRepairSystem::Prepare() {
    _rawBookInfo.clear();
    for (const auto& row : Config->CardRawMetas()) {
        if (!row) continue;
        auto found = std::find_if(_rawBookInfo.begin(), _rawBookInfo.end(),
                                  [&](const auto& info) { return info.first == row->CardBookId; });
        if (found == _rawBookInfo.end())
            found = _rawBookInfo.insert(_rawBookInfo.end(), {row->CardBookId, {}});
        found->second.push_back(row);
    }
}

void DataRepairSystem::DoRepairStep1() {
    auto& manage = Sibling<CardDataManageSystem>();
    for (const auto& [bookId, rows] : _rawBookInfo) {
        const auto* book = UserMeta().FindCardBook(bookId);
        if (!book || !book->IsCompleted()) continue;
        // Only cards with a count of zero are added. If a complete book of 9 cards now has 10
        // rows, the tenth is added once and the other nine keep their counts.
        for (const auto& row : rows)
            if (CountOf(*book, row->CardId) <= 0) manage.AddCard(row->CardId, "DoRepairStep1_CardsChange");
    }
}

void DataRepairSystem::DoRepairStep2() {
    auto& manage = Sibling<CardDataManageSystem>();
    for (const auto& [bookId, rows] : _rawBookInfo) {
        const auto* book = UserMeta().FindCardBook(bookId);
        if (!book || book->IsCompleted()) continue;
        // A group is created together with its first row, so rows is never empty and an empty book
        // cannot pass as fully owned.
        const bool owned = std::all_of(rows.begin(), rows.end(),
                                       [&](const auto& row) { return CountOf(*book, row->CardId) > 0; });
        if (owned) manage.MarkCardBookComplete(bookId, "DoRepairStep2_CardsChange");
    }
}

}  // namespace ZurCard::DataSystem
