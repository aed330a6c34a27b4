#pragma once
// The hand-written side of the "art.activity.endless.riches" popup: the row of offer cards on
// the asset's seven slots (six for the window, the last one the newcomer enters from), the cards
// with their reward cells, and the claim animation: the taken card shows its reward and leaves,
// the others slide one slot on, the next one lights up and the newcomer comes in. The logic only
// writes the popup's keys; a tap on a card is handed to `onItemClick`. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/tile_art/env_app.h"
#include "shop/offers/endless_riches/endless_riches_records.h"

namespace ArtActivityEndlessRiches {

inline constexpr char EnvKey[] = "Env";
using App = ArtTile::EnvApp<EnvKey>;
namespace Def {
using IApp = ArtTile::IEnvApp;
}  // namespace Def

namespace View {

using Def::ItemData;
using Def::ItemDataPtr;

// A reward cell of a card: a tap on a reward box (900 to 999) shows what the offer gives.
class ArtRewardView : public engine::Behaviour {
public:
    static bool IsRewardBox(std::int32_t type) { return type >= 900 && type <= 999; }

    void SetReward(std::string reward, std::int32_t type);
    // True when the bubble was asked for.
    bool BoxClick();

    const std::string& Reward() const { return _reward; }

private:
    std::string _reward;
    std::int32_t _type = 0;
};

// One offer card.
class ArtRichesItemView : public engine::Behaviour {
public:
    static constexpr float SingleRewardScale = 0.7f;
    static constexpr float CellSize = 70;

    engine::Ref<engine::ui::Text> btnTitle;
    engine::Ref<engine::GameObject> lockGameObject;
    engine::Ref<engine::GameObject> highlight;
    engine::Ref<engine::GameObject> rewardParent;
    // Scaled to nothing while the card waits as the newcomer.
    engine::Ref<engine::Transform> effectTransform;
    std::function<void(const ItemDataPtr&)> onClick;

    // Builds a card of `size` under `parent`.
    static ArtRichesItemView* Create(engine::GameObject* parent, engine::ui::Vector2 size);

    void SetItemUi(engine::ui::Vector2 position);
    const ItemDataPtr& GetItemData() const { return _item; }
    void SetItemData(ItemDataPtr item);
    void UpdateItemData(bool isLock, bool isHighlight);
    // The ";"-separated parts of the offer's reward text.
    std::int32_t GetRewardCount() const;
    void SetDataRewards(const std::vector<Def::RewardData>& rewards);
    void ItemClick();
    void SetScale(float scale);
    void MoveAnimation(engine::ui::Vector2 position);
    void ShowAnimation();
    void HideAnimation();
    void PlayRewardAnimation();

    // The state the card shows, for those who look at it.
    bool Locked() const;
    bool Highlighted() const;
    std::string Title() const { return btnTitle ? btnTitle->GetText() : std::string(); }
    int LockTaps() const { return _lockTaps; }

private:
    void Refresh();

    ItemDataPtr _item;
    int _lockTaps = 0;
};

// The row of cards and the claim animation.
class ArtEndlessRichesListView : public engine::Behaviour {
public:
    float firstAniDelay = 0.5f;
    float aniDelay = 0.3f;
    float endAniDelay = 0.5f;
    // Its children are the slots, in order.
    engine::Ref<engine::GameObject> positionParent;
    engine::Ref<engine::GameObject> itemParent;
    engine::Ref<engine::GameObject> fullScreenMask;
    engine::Ref<engine::GameObject> lineGameObject;
    std::function<void(const ItemDataPtr&)> onItemClick;

    // The popup's keys: a list of ItemDataPtr, then single ItemDataPtr values.
    void SetRichesItems(const Logic::Object& items);
    void SetStandbyRichesItem(const Logic::Object& item);
    void ClaimRichItem(const Logic::Object& item);

    void SetRichesItems(const std::vector<ItemDataPtr>& items);
    void SetStandbyRichesItem(const ItemDataPtr& item);
    void ClaimRichItem(const ItemDataPtr& item);
    ArtRichesItemView* CreateItemView(const ItemDataPtr& item, std::size_t slot);

    std::size_t SlotCount() const;
    engine::ui::Vector2 SlotPosition(std::size_t slot) const;
    // The cards in slot order.
    std::vector<ArtRichesItemView*> Cards() const;
    bool Animating() const { return _animating; }

private:
    static engine::Routine PlayAnimation(engine::Ref<ArtEndlessRichesListView> self);

    std::vector<engine::Ref<ArtRichesItemView>> _richesItems;
    bool _animating = false;
};

// The package's view behaviours, by the names its assets use. Once.
void RegisterEndlessRichesViewComponents();

}  // namespace View
}  // namespace ArtActivityEndlessRiches
