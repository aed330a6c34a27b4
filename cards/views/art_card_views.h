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
#include "cards/views/art_card_item_prefabs.h"
#include "cards/views/card_item_behaviours.h"
#include "cards/views/card_pack_get_views.h"
#include "cards/views/card_pack_layout.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_card_book_list_prefab_prefab_prefab.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_card_book_row_item_prefab_prefab.h"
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

// One row of the book list: two books side by side, the right one hidden for an odd last book.
class ArtCardBookRowItemPrefab : public Gen::CardBookRowItemPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtCardBookRowItemPrefab.prefab";
    static constexpr std::int32_t ArtListItemType = 1;
};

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

    // The book views of the rows in order, hidden ones included.
    std::vector<ArtCardBookViewPrefab*> Books() const;
    std::int32_t ScrolledRow() const { return scrolledRow_; }
    bool BarMoving() const { return barMoving_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    static engine::Routine MoveBar(engine::Ref<ArtCardBookListPrefab> self, ArtView::ProgressParam bar);
    void EndBar();

    std::vector<engine::Ref<engine::GameObject>> rows_;
    ArtView::ProgressParam bar_;
    engine::RoutineHandle barRoutine_;
    bool barMoving_ = false;
    std::int32_t scrolledRow_ = -1;
};

// The page of one book: its book and card slots (`intro`), and its reward box.
class ArtCardListUIPrefab : public Gen::CardListUIPrefab, public Def::ICardListUIPrefab {
public:
    static constexpr int SlotCount = 9;

    // The card faces of the slots, in order.
    std::vector<ArtCardItemViewPrefab*> Slots() const;
    // The book's reward of several items shows them in a bubble; any other reward nothing more.
    void OnRewardBoxClick();

protected:
    void Awake() override;
    void Start() override;
};

class ArtOneCardPopupPrefab : public Gen::OneCardPopupPrefab, public Def::IOneCardPopupPrefab {
public:
    void BindData(const Logic::Object& value) override;
    ArtCardItemViewPrefab* Face() const { return card_ ? card_->Face() : nullptr; }

protected:
    void Awake() override;

private:
    engine::Ref<View::ArtCardItemView> card_;
};

// The pack opening's popup: it scales to short screens and points the sequencer (`getView`) at
// the fly targets; the sequencer plays the pack. Its full-screen tap skips the reveal, or collects
// once the cards wait.
class ArtCardPackViewPrefab : public Gen::CardPackViewPrefab, public Def::ICardPackViewPrefab {
public:
    using State = View::ArtCardPackGetView::State;

    void SetCardEndPos(const std::int32_t& value) override;
    void SetStarEndPos(const std::int32_t& value) override;

    State CurrentState() const;
    const std::vector<Def::CardItemUiData>& Cards() const;
    std::vector<engine::GameObject*> CardObjects() const;
    // Each flown card in order: true for a duplicate's star, false for a card to its book.
    const std::vector<bool>& Flown() const;

protected:
    void Awake() override;
    void Start() override;
};

// Closes itself on its close control.
class ArtCardStarConversionPrefab : public Gen::CardStarConversionPrefab,
                                    public Def::ICardStarConversionPrefab {
public:
    void SetProgressData(const Logic::Object& value) override;

protected:
    void Awake() override;
};

// Shows its close control once its show has played, and closes itself on it.
class ArtCardCollectionIntroPrefab : public Gen::CardCollectionIntroPrefab,
                                     public Def::ICardCollectionIntroPrefab {
protected:
    void Awake() override;
    void Start() override;
};

// The package's view classes, for their view assets. Once, at start-up.
void RegisterCardViews();

}  // namespace ArtCardCollection::Art
