#pragma once
// The player's card record: books by id, each with its cards by id, the packs opened per pack id
// and the blue-star progress the card tab showed last. Records are made on demand: looking a
// book or a card up makes an empty one and marks the record changed, so the next save holds it.
// Setters change nothing for an unchanged value; every change marks the record changed.
//
//   CardBook& book = meta.CardBook(3);
//   book.GetCard(31).SetCount(1);          // the saver writes the record at the end of the frame
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "cards/logic/card_user_data.pb.h"
#include "modules/host/auto_saver.h"

namespace ZurCard::Meta::UserMeta {

class ICardGetter {
public:
    virtual ~ICardGetter() = default;
    virtual std::int32_t Id() const = 0;
    virtual bool IsNew() const = 0;
    virtual std::int32_t Count() const = 0;
};

class Card final : public ICardGetter {
public:
    Card(std::int32_t id, std::function<void()> markDirty)
        : _id(id), _markDirtyAction(std::move(markDirty)) {}

    std::int32_t Id() const override { return _id; }
    bool IsNew() const override { return _isNew; }
    std::int32_t Count() const override { return _count; }
    void SetIsNew(bool isNew);
    void SetCount(std::int32_t count);

    void Write(Pb::Card& out) const;
    void Read(const Pb::Card& in);
    void SetMarkDirtyAction(std::function<void()> markDirty) { _markDirtyAction = std::move(markDirty); }

private:
    void MarkDirty() const {
        if (_markDirtyAction) _markDirtyAction();
    }

    std::int32_t _id = 0;
    bool _isNew = false;
    std::int32_t _count = 0;
    std::function<void()> _markDirtyAction;
};

class ICardBookGetter {
public:
    virtual ~ICardBookGetter() = default;
    virtual std::int32_t Id() const = 0;
    // Every card record of the book, owned or not, in no particular order.
    virtual std::vector<const ICardGetter*> Cards() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsRewardClaimed() const = 0;
    // Made on demand.
    virtual const ICardGetter& GetCard(std::int32_t cardId) = 0;
};

class CardBook final : public ICardBookGetter {
public:
    CardBook(std::int32_t id, std::function<void()> markDirty)
        : _id(id), _markDirtyAction(std::move(markDirty)) {}

    std::int32_t Id() const override { return _id; }
    std::vector<const ICardGetter*> Cards() const override;
    bool IsCompleted() const override { return _isCompleted; }
    bool IsRewardClaimed() const override { return _isRewardClaimed; }
    const ICardGetter& GetCard(std::int32_t cardId) override { return Card(cardId); }
    // The writable card record, made on demand.
    class Card& Card(std::int32_t cardId);
    // The card's record when it has one; makes none.
    const class Card* FindCard(std::int32_t cardId) const;
    // Only ever from false to true.
    void SetIsCompleted();
    void SetIsRewardClaimed();

    void Write(Pb::CardBook& out) const;
    void Read(const Pb::CardBook& in);
    // Given to the book and, through it, to every card.
    void SetMarkDirtyAction(std::function<void()> markDirty);

private:
    void MarkDirty() const {
        if (_markDirtyAction) _markDirtyAction();
    }

    std::int32_t _id = 0;
    std::map<std::int32_t, std::unique_ptr<class Card>> _cards;
    bool _isCompleted = false;
    bool _isRewardClaimed = false;
    std::function<void()> _markDirtyAction;
};

class IUserMetaGetter {
public:
    virtual ~IUserMetaGetter() = default;
    virtual ICardBookGetter& GetCardBook(std::int32_t cardBookId) = 0;
    virtual std::int32_t GetOpenCardPackCount(std::int32_t cardPackId) const = 0;
    virtual std::int32_t GetPreBlueStarProgress() const = 0;
};

class UserMeta final : public ZurTile::DataSave::Serializable, public IUserMetaGetter {
public:
    ICardBookGetter& GetCardBook(std::int32_t cardBookId) override { return CardBook(cardBookId); }
    std::int32_t GetOpenCardPackCount(std::int32_t cardPackId) const override;
    std::int32_t GetPreBlueStarProgress() const override { return _preBlueStarProgress; }

    // The writable book record, made on demand.
    class CardBook& CardBook(std::int32_t cardBookId);
    // The book's record when it has one; makes none.
    const class CardBook* FindCardBook(std::int32_t cardBookId) const;
    void IncreaseOpenCardPackCount(std::int32_t cardPackId);
    void SetPreBlueStarProgress(std::int32_t progress);
    void ClearDataForDebug();
    // Book ids that have a record, ascending.
    std::vector<std::int32_t> CardBookIds() const;

    // Hands every book and card the callback that marks this record changed.
    void Init() override;

protected:
    google::protobuf::Message& Contract() override;

private:
    std::function<void()> MarkDirtyAction() {
        return [this] { MarkDirty(); };
    }

    std::map<std::int32_t, std::unique_ptr<class CardBook>> _cardBooks;
    std::map<std::int32_t, std::int32_t> _openPackCountMap;
    std::int32_t _preBlueStarProgress = 0;
    // The wire form: read into by a load, written from the members before a save.
    Pb::UserMeta wire_;
};

}  // namespace ZurCard::Meta::UserMeta
