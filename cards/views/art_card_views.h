#pragma once
// The card view package's hand-written views over the generated ones: the book list page with
// its books and blue-star bar, the page of one book with its card slots, the single-card popup,
// the pack opening, the blue-star exchange explanation and the intro page. They show what the
// card logic writes and raise the actions it waits on; the logic owns every decision.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/logic/card_list_view_prefabs.h"
#include "cards/logic/card_pack_view_prefab.h"
#include "cards/views/card_pack_layout.h"
#include "cards/views/card_widgets.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_card_book_list_prefab_prefab_prefab.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_card_collection_intro_prefab_prefab.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_card_list_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_card_pack_popup_prefab_prefab_prefab.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_card_star_conversion_prefab_prefab.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_one_card_popup_prefab_prefab.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_kit/widgets/progress/progress_data.h"

namespace ArtCardCollection::Art {

// Sets a bar's fill (a child anchored at the left) to `progress` of `max`, and its label.
void ShowBar(engine::ui::Image* fill, engine::ui::Text* label, float progress, std::int32_t max);

class ArtCardBookListPrefab : public Gen::CardBookListPrefab, public Def::ICardBookListPrefab {
public:
    static constexpr float RowHeight = 145;
    static constexpr float ColumnX = 92;
    static constexpr float BarSeconds = 0.5f;

    void SetDataItemsNoReload(const Logic::Object& value) override;
    // The row records are shared with the data: the first entry with the book's id is replaced,
    // then the first shown book of that id shows it.
    void UpdateCardBookItem(const Logic::Object& value) override;
    // The bar moves from its start to its end, then reports its end; a bar that cannot move
    // (the page is not active) reports at once, so that nothing waits on it.
    void SetProgressData(const Logic::Object& value) override;
    void ScrollToIndexImmediate(const std::int32_t& value) override;

    std::vector<View::ArtCardBookCell*> Books() const;
    std::int32_t ScrolledRow() const { return scrolledRow_; }
    bool BarMoving() const { return barMoving_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static engine::Routine MoveBar(engine::Ref<ArtCardBookListPrefab> self, ArtView::ProgressParam bar);
    void EndBar();
    void Tap(const Def::CardBookUiData& book);

    std::vector<engine::Ref<engine::GameObject>> rows_;
    ArtView::ProgressParam bar_;
    engine::RoutineHandle barRoutine_;
    bool barMoving_ = false;
    std::int32_t scrolledRow_ = -1;
};

class ArtCardListUIPrefab : public Gen::CardListUIPrefab, public Def::ICardListUIPrefab {
public:
    static constexpr int SlotCount = 9;

    void BindBookData(const Logic::Object& value) override;
    // The first cards fill the slots in order; the slots after the last card look empty.
    void BindListData(const Logic::Object& value) override;
    std::vector<View::ArtCardFace*> Slots();

protected:
    void Awake() override;
    void Start() override;

private:
    void MakeSlots();
    std::vector<engine::Ref<View::ArtCardFace>> slots_;
};

class ArtOneCardPopupPrefab : public Gen::OneCardPopupPrefab, public Def::IOneCardPopupPrefab {
public:
    void BindData(const Logic::Object& value) override;
    View::ArtCardFace* Face() const { return face_.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<View::ArtCardFace> face_;
};

// The pack opening: the pack shows and opens, its cards rise one after another into the grid,
// duplicates change, and a tap collects: new cards fly to the card target, duplicates to the
// star target. A tap while the cards rise skips to the final grid.
class ArtCardPackViewPrefab : public Gen::CardPackViewPrefab, public Def::ICardPackViewPrefab {
public:
    enum class State { Idle, Revealing, Changing, Ready, Collecting };

    static constexpr float PackShowSeconds = 0.5f;
    static constexpr float PackOpenSeconds = 0.3f;
    static constexpr float RiseSeconds = 0.35f;
    static constexpr float FlySeconds = 0.4f;
    static constexpr float NextDelayStart = 0.25f;
    static constexpr float NextDelayEnd = 0.1f;

    View::CardPackGrid packGrid{220, 290, 0.06f};

    // A second pack stops the running sequence first.
    void SetCardList(const Logic::Object& value) override;
    void SetCardEndPos(const std::int32_t& value) override;
    void SetStarEndPos(const std::int32_t& value) override;
    void OnClickForSkip();
    void OnClickForCollect();

    State CurrentState() const { return state_; }
    const std::vector<Def::CardItemUiData>& Cards() const { return cards_; }
    std::vector<engine::GameObject*> CardObjects() const;
    // Where new cards and duplicates fly, in the grid's space.
    engine::ui::Vector2 CardTarget() const { return cardTarget_; }
    engine::ui::Vector2 StarTarget() const { return starTarget_; }
    // Each flown card in order: true for a duplicate's star, false for a card to its book.
    const std::vector<bool>& Flown() const { return flown_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    static engine::Routine StartSequence(engine::Ref<ArtCardPackViewPrefab> self);
    static engine::Routine Rise(engine::Ref<ArtCardPackViewPrefab> self, engine::Ref<engine::GameObject> card,
                                engine::ui::Vector2 to);
    static engine::Routine ChangeStep(engine::Ref<ArtCardPackViewPrefab> self);
    static engine::Routine EndSequence(engine::Ref<ArtCardPackViewPrefab> self);
    static engine::Routine Fly(engine::Ref<ArtCardPackViewPrefab> self, engine::Ref<engine::GameObject> card,
                               engine::ui::Vector2 to, bool star);
    engine::GameObject* MakeCard(std::size_t i, engine::ui::Vector2 at);
    engine::ui::Vector2 Place(std::size_t i) const;
    engine::ui::Vector2 TargetOf(std::int32_t anchorType, engine::ui::Vector2 fallback) const;
    void ClearAll();
    void StopSequences();

    State state_ = State::Idle;
    std::vector<Def::CardItemUiData> cards_;
    std::vector<engine::Ref<engine::GameObject>> cardObjects_;
    std::vector<engine::RoutineHandle> running_;
    std::vector<bool> flown_;
    int risen_ = 0;
    int landed_ = 0;
    engine::ui::Vector2 cardTarget_{260, -560};
    engine::ui::Vector2 starTarget_{0, 520};
};

// Closes itself on its close control.
class ArtCardStarConversionPrefab : public Gen::CardStarConversionPrefab,
                                    public Def::ICardStarConversionPrefab {
public:
    void SetProgressData(const Logic::Object& value) override;

protected:
    void Awake() override;
};

// Closes itself on its tap.
class ArtCardCollectionIntroPrefab : public Gen::CardCollectionIntroPrefab,
                                     public Def::ICardCollectionIntroPrefab {
protected:
    void Awake() override;
};

// The package's view classes, for their view assets. Once, at start-up.
void RegisterCardViews();

}  // namespace ArtCardCollection::Art
