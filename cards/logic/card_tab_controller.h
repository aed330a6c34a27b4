#pragma once
// The card tab: the book list inside the tab's page, the lock of the whole collection, the
// blue-star bar and its exchange, book taps (a book's card list, or a complete book's reward) and
// the shop button. A full bar blocks touches until its animation ends; every block this controller
// raised is lowered when the bar ends, when the view is gone, or when the controller goes. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "cards/card_records.h"
#include "cards/i_card_tab_controller.h"
#include "cards/logic/card_abstract_controller.h"
#include "cards/logic/card_list_view_prefabs.h"
#include "engine/ref.h"

namespace ZurCard::LogicSystem::Controllers {

class CardTabController final : public CardAbstractController,
                                public ICardTabController,
                                public std::enable_shared_from_this<CardTabController> {
public:
    static constexpr const char* CardTabViewUri = ArtCardCollection::Def::ICardBookListPrefab::Address;
    static constexpr const char* CardPackPopupUri =
        "Packages/art.card.collection/Assets/Art/ArtCardPackPopupPrefabPrefab.prefab";
    static constexpr std::int32_t TitleTextId = 800001;
    static constexpr std::int32_t LockTextId = 800002;
    static constexpr std::int32_t TapTextId = 800004;
    static constexpr std::int32_t CardTabView = 5;
    static constexpr std::int32_t CardBookListTopProgressView = 4;

    explicit CardTabController(IDataSystemEntry& entry);
    ~CardTabController() override;

    void InitCardTabView(engine::GameObject* parent) override;
    void WillAppear() override;
    void DidAppear() override;
    void WillDisappear() override {}
    void DidDisappear() override {}
    void Close() override;

    void RefreshCardTabUiData();
    void ScrollToUnreadRow();
    void InitBlueStarProgressData();
    void RefreshBlueStarProgressData();
    void OnBlueStarProgressAnimEnd();
    void DoClaimCardBookReward(std::int32_t cardBookId);
    void ShowCardList(std::int32_t cardBookId);
    void UpdateItem(std::int32_t cardBookId);

    int BlueStarFullMaskCount() const { return _blueStarFullMaskCount; }

private:
    engine::Routine TabRoutine(engine::GameObject* parent);
    // The blue-star exchange explanation, with the remembered progress and the exchange pack.
    engine::Routine ShowStarConversion();
    void BlueStarRewardOpenCardPack(std::shared_ptr<Meta::OtherMeta::BlueStarReward> reward,
                                    std::int32_t count);
    void ShowOpenPackPopup(Meta::OtherMeta::CardPackReward packReward, std::function<void()> finish);
    static engine::Routine PackRoutine(std::weak_ptr<CardTabController> weak,
                                       Meta::OtherMeta::CardPackReward packReward,
                                       std::function<void()> finish);
    ArtCardCollection::Def::ICardBookListPrefab* View() const;
    bool Alive() const { return static_cast<bool>(_module); }
    // Lowers every block still raised.
    void ReleaseMasks();

    engine::Ref<engine::Component> _module;
    ArtCardCollection::Def::ICardBookListPrefab* _view = nullptr;
    engine::Ref<engine::Component> _viewAlive;
    std::shared_ptr<ArtCore::IArtOpenContext> _context;
    int _blueStarFullMaskCount = 0;
};

}  // namespace ZurCard::LogicSystem::Controllers
