/*
 * Builds the card module's log events and sends them through ServerLog. The methods read the
 * level, the configuration and the player's card books, join id lists into text where an event has
 * them, and pass one dictionary to Send. They store nothing, so an event describes the moment of
 * its call. This matters most for ReportCardPackOpen: the pack's cards are already in the player's
 * data by then, and the reward's items are needed to tell new from old.
 */
#include "cards/logic/card_report_system.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"

namespace ZurCard::DataSystem {

namespace {

using Infrastructure::ServerLogs::ServerLog;

// The shared way out for the events here, so they all go to the ES target.
void Send(const char* eventName, Logic::Dictionary param) {
    ServerLog::Log(Infrastructure::ServerLogs::ES, eventName, param);
}

// Adding 12 and then 7 to an empty list gives "12|7", with no leading or trailing bar; a list
// nothing was added to stays an empty string.
void Append(std::string& list, std::int32_t id) {
    if (!list.empty()) list += "|";
    list += std::to_string(id);
}

// Counts different cards, not copies: a card held three times adds one.
std::int32_t OwnedCount(const Meta::UserMeta::ICardBookGetter& book) {
    const auto cards = book.Cards();
    return static_cast<std::int32_t>(
        std::count_if(cards.begin(), cards.end(), [](const auto* card) { return card->Count() > 0; }));
}

}  // namespace

void CardReportSystem::ReportCardPackOpen(const Meta::OtherMeta::CardPackReward& reward) {
    std::string newCards;
    std::string duplicates;
    std::string newBooks;
    std::vector<std::int32_t> newBookIds;
    std::int32_t blueStars = 0;
    for (const auto& item : reward.Items) {
        // Both branches are strings of this function, so the choice yields a reference and the id
        // lands in the chosen list itself.
        Append(item.IsFirstAcquiredCard ? newCards : duplicates, item.CardId);
        if (item.IsFirstCompleteCardBook) {
            Append(newBooks, item.CardBookId);
            // Kept as numbers besides the text, for the lookup by id below.
            newBookIds.push_back(item.CardBookId);
        }
        blueStars += item.BlueStarCount;
    }

    std::int32_t unlocked = 0;
    std::string preComplete;
    std::vector<std::pair<std::int32_t, std::string>> incomplete;  // unlock level, entry
    for (const auto& row : Config->CardBookRawMetas()) {
        if (!row) continue;
        const auto& book = UserMeta().GetCardBook(row->CardBookId);
        if (book.IsCompleted()) {
            // Books this pack completed already read as complete, so they are left out here. If
            // book 3 was complete before and this pack completed book 5, the new list holds "5"
            // and this one "3".
            if (std::find(newBookIds.begin(), newBookIds.end(), row->CardBookId) == newBookIds.end())
                Append(preComplete, row->CardBookId);
        }
        // Stands after the completed check on purpose of order: a completed book above the level
        // is still listed as complete, but does not count as unlocked.
        if (row->UnlockLevel > reward.Level) continue;
        ++unlocked;
        // Each entry is the book id and its owned cards: "4_7" is book 4 with seven different
        // cards.
        if (!book.IsCompleted())
            incomplete.emplace_back(row->UnlockLevel,
                                    std::to_string(row->CardBookId) + "_" + std::to_string(OwnedCount(book)));
    }
    // Ordered by unlock level; the stable sort keeps books of equal level in configuration order.
    std::stable_sort(incomplete.begin(), incomplete.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string incompleteInfo;
    for (const auto& [level, entry] : incomplete) {
        if (!incompleteInfo.empty()) incompleteInfo += "|";
        incompleteInfo += entry;
    }

    // The level is the one the pack was drawn at, taken from the reward, while the other events
    // read the current level.
    Send(CardPackOpen, {{"level_index", reward.Level},
                        {"card_pack_id", reward.CardPackId},
                        {"new_card_id", std::move(newCards)},
                        {"duplicate_card_id", std::move(duplicates)},
                        {"bluestar_sum", blueStars},
                        {"card_pack_index", reward.OpenIndex},
                        {"new_card_book_ids", std::move(newBooks)},
                        {"unlock_card_book_num", unlocked},
                        {"pre_card_book_complete_id_list", std::move(preComplete)},
                        {"incomplete_card_book_info", std::move(incompleteInfo)}});
}

void CardReportSystem::ReportCardBookComplete(std::int32_t cardBookId) {
    // The book id goes out as text, whereas card_pack_id above is sent as a number; changing
    // either changes the type the receiver gets.
    Send(CardBookComplete,
         {{"level_index", TileDurnel->GetCurrentLevel()}, {"card_book_id", std::to_string(cardBookId)}});
}

void CardReportSystem::ReportCardBookRewardClaim(std::int32_t cardBookId) {
    Send(CardBookRewardClaim,
         {{"level_index", TileDurnel->GetCurrentLevel()}, {"card_book_id", std::to_string(cardBookId)}});
}

void CardReportSystem::ReportCardTabShow() {
    const std::int32_t level = TileDurnel->GetCurrentLevel();
    Send(CardTabShow,
         {{"level_index", level},
          {"entrance_status", level < Config->CardCollectionStartLevel() ? "locked" : "unlocked"}});
}

void CardReportSystem::ReportCardBookClick(std::int32_t cardBookId) {
    const std::int32_t level = TileDurnel->GetCurrentLevel();
    const auto row = Config->CardBookRawMeta(cardBookId);
    // A book without a configuration row counts as locked, which also leaves both card lists
    // empty.
    const bool locked = !row || level < row->UnlockLevel;
    const auto& book = UserMeta().GetCardBook(cardBookId);
    std::string status = locked ? "locked" : book.IsCompleted() ? "completed" : "in_progress";
    std::string collected;
    std::string fresh;
    if (!locked) {
        std::vector<const Meta::UserMeta::ICardGetter*> cards = book.Cards();
        // Sorts a local list of pointers, not the book, so the same set of cards gives the same
        // text whatever order the book returns.
        std::sort(cards.begin(), cards.end(), [](const auto* a, const auto* b) { return a->Id() < b->Id(); });
        for (const auto* card : cards) {
            // The two tests are independent, so a card that is both owned and new appears in both
            // lists.
            if (card->Count() > 0) Append(collected, card->Id());
            if (card->IsNew()) Append(fresh, card->Id());
        }
    }
    Send(CardBookClick, {{"level_index", level},
                         {"card_book_id", std::to_string(cardBookId)},
                         {"card_book_status", std::move(status)},
                         {"collected_cards", std::move(collected)},
                         {"new_cards", std::move(fresh)}});
}

void CardReportSystem::ReportCardBookShopClick() {
    Send("card_book_shop_click", {{"level_index", TileDurnel->GetCurrentLevel()}});
}

void CardReportSystem::ReportCardClick(std::int32_t cardId) {
    const auto row = Config->CardRawMeta(cardId);
    bool owned = false;
    // The row supplies the book needed to find the card. Without one, the event goes out with book
    // "0" and status 0.
    if (row) owned = UserMeta().CardBook(row->CardBookId).Card(cardId).Count() > 0;
    Send("card_click", {{"level_index", TileDurnel->GetCurrentLevel()},
                        {"card_book_id", std::to_string(row ? row->CardBookId : 0)},
                        {"card_id", std::to_string(cardId)},
                        {"card_status", owned ? 1 : 0}});
}

void CardReportSystem::ReportMoreCardsShopClick() {
    Send("more_cards_shop_click", {{"level_index", TileDurnel->GetCurrentLevel()}});
}

}  // namespace ZurCard::DataSystem
