/*
 * Applies changes to the card record and the host's asset holdings, and remembers what changed
 * until the frame's Update. Pack and star operations end in ChangeAsset, which raises one flag;
 * added cards, claimed rewards and cleared new marks put their book's id in a set. Update turns
 * the flag and the set into observer calls, so callers of the write methods never run observers
 * directly.
 */
#include "cards/logic/card_data_manage_system.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "cards/logic/card_const.h"
#include "cards/logic/card_report_system.h"

namespace ZurCard::DataSystem {

bool CardDataManageSystem::ChangeAsset(std::int32_t assetId, std::int32_t count, const std::string& reason) {
    if (!Const::IsAssetId(assetId)) return false;
    return ChangeAsset(static_cast<ZurTile::AssetEnum>(assetId), count, reason);
}

bool CardDataManageSystem::ChangeAsset(ZurTile::AssetEnum asset, std::int32_t count,
                                       const std::string& reason) {
    const std::int64_t held = TileDurnel->GetAssetCount(asset);
    // Summed in 64 bits so that a large holding plus a large count does not wrap. With 3 held and
    // a count of -5 the sum is -2, so the change becomes -3 and the answer is false.
    const std::int64_t sum = held + count;
    const std::int64_t change = sum < 0 ? -held : count;
    if (change != 0) TileDurnel->ChangeAssetByCount(asset, static_cast<std::int32_t>(change), reason);
    // Raised even when the change came out as 0, so a refused spend still leads to a data-change
    // call.
    _assetChanged = true;
    return sum >= 0;
}

bool CardDataManageSystem::AddCardPack(std::int32_t cardPackId, std::int32_t count,
                                       const std::string& reason) {
    return ChangeAsset(cardPackId, std::abs(count), reason);
}

bool CardDataManageSystem::UseCardPack(std::int32_t cardPackId, const std::string& reason) {
    UserMeta().IncreaseOpenCardPackCount(cardPackId);
    return ChangeAsset(cardPackId, -1, reason);
}

bool CardDataManageSystem::AddBlueStar(std::int32_t count, const std::string& reason) {
    return ChangeAsset(Const::BlueStarId, std::abs(count), reason);
}

bool CardDataManageSystem::UseBlueStar(std::int32_t count, const std::string& reason) {
    // The sign of the count does not matter: 5 and -5 both take 5.
    return ChangeAsset(Const::BlueStarId, -std::abs(count), reason);
}

CardDataManageSystem::AddCardRet CardDataManageSystem::AddCard(std::int32_t cardId, const std::string&) {
    const auto row = Config->CardRawMeta(cardId);
    if (!row) throw std::invalid_argument("no card row for card " + std::to_string(cardId));
    const std::int32_t bookId = row->CardBookId;
    auto& book = UserMeta().CardBook(bookId);
    auto& card = book.Card(cardId);
    // Raised before the completeness check below, which reads the counts and must see this card.
    card.SetCount(card.Count() + 1);

    AddCardRet ret{cardId, false, false};
    if (card.Count() == 1) {
        card.SetIsNew(true);
        ret.IsFirstAcquiredCard = true;
    }
    // A book already marked complete is skipped, so its completion is returned and reported once,
    // not again for later repeats.
    if (!book.IsCompleted()) {
        bool complete = true;
        // The table's rows decide what a full book is, not the cards the record happens to hold.
        for (const auto& bookRow : Config->CardRawMetasWithBookId(bookId))
            if (book.Card(bookRow->CardId).Count() <= 0) {
                complete = false;
                break;
            }
        if (complete) {
            book.SetIsCompleted();
            ret.IsFirstCompleteCardBook = true;
        }
    }
    if (ret.IsFirstCompleteCardBook)
        if (auto* report = GetComponent<CardReportSystem>()) report->ReportCardBookComplete(bookId);
    _bookDataChanged.insert(bookId);
    return ret;
}

void CardDataManageSystem::MarkCardBookComplete(std::int32_t cardBookId, const std::string&) {
    UserMeta().CardBook(cardBookId).SetIsCompleted();
}

bool CardDataManageSystem::MarkCardBookRewardClaimed(std::int32_t cardBookId) {
    auto& book = UserMeta().CardBook(cardBookId);
    // A second claim answers false and announces nothing, so a caller can tie the payout to the
    // result.
    if (book.IsRewardClaimed()) return false;
    book.SetIsRewardClaimed();
    _bookDataChanged.insert(cardBookId);
    return true;
}

// Takes the new mark off the book's cards. The listed cards are const, so each is written through
// the book by id, and a book without new cards causes no notification.
void CardDataManageSystem::MarkCardBookUnread(std::int32_t cardBookId) {
    auto& book = UserMeta().CardBook(cardBookId);
    bool cleared = false;
    for (const auto* card : book.Cards()) {
        if (!card->IsNew()) continue;
        book.Card(card->Id()).SetIsNew(false);
        cleared = true;
    }
    if (cleared) _bookDataChanged.insert(cardBookId);
}

void CardDataManageSystem::MarkPreBlueStarProgress(std::int32_t progress) {
    UserMeta().SetPreBlueStarProgress(progress);
}

void CardDataManageSystem::Update() {
    if (_assetChanged || !_bookDataChanged.empty()) {
        // Lowered before the observers run, so an asset change made by one of them raises it again
        // for the next Update.
        _assetChanged = false;
        DataChangeObservers.Invoke("CardDataManageSystem.DataChangeObservers");
    }
    if (_bookDataChanged.empty()) return;
    // Observers may change books again: those go to the next frame.
    const std::vector<std::int32_t> books(_bookDataChanged.begin(), _bookDataChanged.end());
    // Emptied before the loop; clearing afterwards would lose the ids that book observers add.
    _bookDataChanged.clear();
    for (const std::int32_t id : books)
        BookChangeObservers.Invoke("CardDataManageSystem.BookChangeObservers", id);
}

}  // namespace ZurCard::DataSystem
