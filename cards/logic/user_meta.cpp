/*
 * Keeps the card record in maps of books, cards and pack counts, and converts it to and from its
 * protobuf form. Init rebuilds the maps from the parsed message after a load, and Contract fills
 * the message from the maps for a save; in between, the maps alone hold the data. Books and cards
 * carry a callback to the record's MarkDirty, so a change to a single card marks the whole record.
 * The Read methods assign fields directly and leave the record unmarked.
 */
#include "cards/logic/user_meta.h"

#include <utility>

namespace ZurCard::Meta::UserMeta {

void Card::SetIsNew(bool isNew) {
    if (_isNew == isNew) return;
    _isNew = isNew;
    MarkDirty();
}

void Card::SetCount(std::int32_t count) {
    if (_count == count) return;
    _count = count;
    MarkDirty();
}

void Card::Write(Pb::Card& out) const {
    out.set_id(_id);
    out.set_isnew(_isNew);
    out.set_count(_count);
}

// The id is not taken from the message: the card got it from the map key when it was constructed.
void Card::Read(const Pb::Card& in) {
    _isNew = in.isnew();
    _count = in.count();
}

std::vector<const ICardGetter*> CardBook::Cards() const {
    std::vector<const ICardGetter*> cards;
    cards.reserve(_cards.size());
    for (const auto& [id, card] : _cards) cards.push_back(card.get());
    return cards;
}

Card& CardBook::Card(std::int32_t cardId) {
    // Indexing inserts an empty pointer for an unknown id, which is how a missing card is told
    // from a present one. The cards live behind unique_ptr, so a returned reference stays valid
    // while other cards are added.
    auto& slot = _cards[cardId];
    if (!slot) {
        // Inside CardBook the plain name Card means this method, so the type has to be written as
        // class Card.
        slot = std::make_unique<class Card>(cardId, _markDirtyAction);
        MarkDirty();
    }
    return *slot;
}

const Card* CardBook::FindCard(std::int32_t cardId) const {
    auto found = _cards.find(cardId);
    return found == _cards.end() ? nullptr : found->second.get();
}

void CardBook::SetIsCompleted() {
    if (_isCompleted) return;
    _isCompleted = true;
    MarkDirty();
}

void CardBook::SetIsRewardClaimed() {
    if (_isRewardClaimed) return;
    _isRewardClaimed = true;
    MarkDirty();
}

void CardBook::Write(Pb::CardBook& out) const {
    out.set_id(_id);
    for (const auto& [id, card] : _cards) {
        Pb::CardEntry* entry = out.add_cards();
        entry->set_key(id);
        card->Write(*entry->mutable_value());
    }
    out.set_iscompleted(_isCompleted);
    out.set_isrewardclaimed(_isRewardClaimed);
}

// Adds to the cards already held and replaces those with the same key, without emptying the map
// first. Init calls it on freshly made books.
void CardBook::Read(const Pb::CardBook& in) {
    for (const Pb::CardEntry& entry : in.cards()) {
        auto card = std::make_unique<class Card>(entry.key(), _markDirtyAction);
        card->Read(entry.value());
        _cards[entry.key()] = std::move(card);
    }
    _isCompleted = in.iscompleted();
    _isRewardClaimed = in.isrewardclaimed();
}

void CardBook::SetMarkDirtyAction(std::function<void()> markDirty) {
    _markDirtyAction = std::move(markDirty);
    // Each card holds its own copy of the callback, so replacing the book's alone would leave the
    // cards calling the old one.
    for (auto& [id, card] : _cards) card->SetMarkDirtyAction(_markDirtyAction);
}

std::int32_t UserMeta::GetOpenCardPackCount(std::int32_t cardPackId) const {
    auto found = _openPackCountMap.find(cardPackId);
    return found == _openPackCountMap.end() ? 0 : found->second;
}

CardBook& UserMeta::CardBook(std::int32_t cardBookId) {
    auto& slot = _cardBooks[cardBookId];
    if (!slot) {
        slot = std::make_unique<class CardBook>(cardBookId, MarkDirtyAction());
        MarkDirty();
    }
    return *slot;
}

const CardBook* UserMeta::FindCardBook(std::int32_t cardBookId) const {
    auto found = _cardBooks.find(cardBookId);
    return found == _cardBooks.end() ? nullptr : found->second.get();
}

void UserMeta::IncreaseOpenCardPackCount(std::int32_t cardPackId) {
    // A pack id not seen before starts at 0, so its first opening stores 1.
    ++_openPackCountMap[cardPackId];
    MarkDirty();
}

void UserMeta::SetPreBlueStarProgress(std::int32_t progress) {
    if (_preBlueStarProgress == progress) return;
    _preBlueStarProgress = progress;
    MarkDirty();
}

// Destroys the books and their cards, so references and pointers obtained earlier must not be used
// afterwards.
void UserMeta::ClearDataForDebug() {
    _cardBooks.clear();
    _openPackCountMap.clear();
    _preBlueStarProgress = 0;
    MarkDirty();
}

std::vector<std::int32_t> UserMeta::CardBookIds() const {
    std::vector<std::int32_t> ids;
    ids.reserve(_cardBooks.size());
    for (const auto& [id, book] : _cardBooks) ids.push_back(id);
    return ids;
}

void UserMeta::Init() {
    // A load has parsed the stored bytes into the wire form; a new record finds it empty.
    _cardBooks.clear();
    _openPackCountMap.clear();
    for (const Pb::CardBookEntry& entry : wire_.cardbooks()) {
        auto book = std::make_unique<class CardBook>(entry.key(), MarkDirtyAction());
        book->Read(entry.value());
        _cardBooks[entry.key()] = std::move(book);
    }
    for (const Pb::IntEntry& entry : wire_.openpackcountmap()) _openPackCountMap[entry.key()] = entry.value();
    _preBlueStarProgress = wire_.prebluestarprogress();
    // The maps now own the data, and Contract rebuilds the message from them when it is needed.
    wire_.Clear();
}

google::protobuf::Message& UserMeta::Contract() {
    // The add calls below append, so entries left from an earlier save would otherwise be written
    // twice.
    wire_.Clear();
    for (const auto& [id, book] : _cardBooks) {
        Pb::CardBookEntry* entry = wire_.add_cardbooks();
        entry->set_key(id);
        book->Write(*entry->mutable_value());
    }
    for (const auto& [id, count] : _openPackCountMap) {
        Pb::IntEntry* entry = wire_.add_openpackcountmap();
        entry->set_key(id);
        entry->set_value(count);
    }
    wire_.set_prebluestarprogress(_preBlueStarProgress);
    return wire_;
}

}  // namespace ZurCard::Meta::UserMeta
