#pragma once
// Shows opened card packs one after another, each in the pack-opening view, and ends after the
// last. Each view is left when its cards have flown to the card tab, or when it is gone; a view
// that cannot open is logged and skipped. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "cards/i_card_pack_show_logic_script.h"
#include "engine/behaviour.h"

namespace ZurCard::LogicSystem {

class CardPackShowLogicScriptConfig final : public ICardPackShowLogicScriptConfig {
public:
    CardPackShowLogicScriptConfig(IDataSystemEntry* entry, std::deque<Meta::OtherMeta::CardPackReward> queue)
        : _dataSystemEntry(entry), _queue(std::move(queue)) {}
    IDataSystemEntry* DataSystemEntry() override { return _dataSystemEntry; }
    std::deque<Meta::OtherMeta::CardPackReward>& CardPackRewardQueue() override { return _queue; }

private:
    IDataSystemEntry* _dataSystemEntry;
    std::deque<Meta::OtherMeta::CardPackReward> _queue;
};

class CardPackShowLogicScript final : public engine::Behaviour, public ICardPackShowLogicScript {
public:
    static constexpr const char* ComponentName = "CardPackShowLogicScript";
    // Makes the component known to view assets.
    static void Register();

    static constexpr std::int32_t CardTabView = 5;
    static constexpr std::int32_t TapTextId = 800004;

    // `data` holds a shared ICardPackShowLogicScriptConfig; anything else ends at once.
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;

    // Shows one pack; `finish` once its cards flew or the view is gone (also when it cannot open).
    // Cards fly to the card tab, stars to `starFlyEndType`.
    static engine::Routine OpenCardPackUiPrefab(IDataSystemEntry* entry,
                                                Meta::OtherMeta::CardPackReward reward,
                                                std::function<void()> finish,
                                                std::int32_t starFlyEndType = CardTabView);

private:
    std::deque<Meta::OtherMeta::CardPackReward> _cardPackRewardQueue;
    IDataSystemEntry* _dataSystemEntry = nullptr;
};

}  // namespace ZurCard::LogicSystem
