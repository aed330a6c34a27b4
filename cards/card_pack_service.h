#pragma once
// Card packs as the reward views see them: one pack unit opened (its cards become the player's)
// and the pack-opening screen over the packs opened so far. The running card module fills the
// slot; without it the stand-in answers: it opens nothing and its screen finishes at once. Main
// thread only.
//
//   queue.push(Corvane::Cards::ICardPackService::Instance().OpenCardPack(1001, "box"));
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "cards/card_records.h"

namespace Corvane::Cards {

// One opened pack unit.
using CardPackReward = ZurCard::Meta::OtherMeta::CardPackReward;

using CardPackRewardQueue = std::deque<CardPackReward>;

class ICardPackService {
public:
    virtual ~ICardPackService() = default;

    // Opens one pack of `packId` for `source` now.
    virtual CardPackReward OpenCardPack(std::int32_t packId, const std::string& source) = 0;
    // Shows the packs, then calls `finish` (also when the screen cannot open).
    virtual void ShowCardPackOpen(CardPackRewardQueue packs, std::function<void()> finish) = 0;

    static ICardPackService& Instance() { return *Slot(); }
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<ICardPackService> service);

private:
    static std::shared_ptr<ICardPackService>& Slot();
};

class CardPackServiceStandIn final : public ICardPackService {
public:
    CardPackReward OpenCardPack(std::int32_t packId, const std::string&) override {
        return CardPackReward(packId, 0, 0);
    }
    void ShowCardPackOpen(CardPackRewardQueue, std::function<void()> finish) override {
        if (finish) finish();
    }
};

inline std::shared_ptr<ICardPackService>& ICardPackService::Slot() {
    // Left alive at exit: views may still call it while the engine goes down.
    static auto* slot = new std::shared_ptr<ICardPackService>(std::make_shared<CardPackServiceStandIn>());
    return *slot;
}

inline void ICardPackService::SetInstance(std::shared_ptr<ICardPackService> service) {
    Slot() = service ? std::move(service) : std::make_shared<CardPackServiceStandIn>();
}

}  // namespace Corvane::Cards
