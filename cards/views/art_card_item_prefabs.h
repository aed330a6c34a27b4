#pragma once
// The card face and the book over their generated views: a face with its empty-slot look that
// reports its tap through its feeder, and a book that takes its record from a row and tells the
// page holding it of taps and reward claims. Main thread only.
#include <cstdint>
#include <string>

#include "cards/logic/adapters/card_ui_data.h"
#include "cards/views/card_item_behaviours.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_card_book_view_prefab_prefab.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/art_card_item_view_prefab_prefab.h"
#include "engine/ref.h"
#include "ui_binding/logic/ui_logic.h"

namespace ArtCardCollection::Art {

class ArtCardItemViewPrefab : public Gen::CardViewPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtCardItemViewPrefab.prefab";

    engine::Ref<View::ArtCardItemView> extraItemView;

    // The card a tap reports.
    void SetViewData(const Def::CardItemUiData& card);
    void HideNoneState();
    void SetNoneState();

    // A duplicate's change: its blue stars and duplicate label show; a new card keeps them hidden.
    void ShowChange(bool duplicate);
    bool ChangeShown() const;

    bool IsNoneState() const;
    // The card at "item"; an empty card before the first.
    Def::CardItemUiData Card() const;

protected:
    void Awake() override;
};

class ArtCardBookViewPrefab : public Gen::CardBookItemPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtCardBookViewPrefab.prefab";
    static constexpr const char* CompleteIconSprite = "<sprite=15>";
    // The reward type of a reward of several items, whose box shows them in a bubble.
    static constexpr std::int32_t SeveralItemsRewardType = 999;

    // The page whose data receives the book's taps.
    engine::Ref<Logic::Ui::UiLogic> rootUiLogic;

    // No book hides the view; a book shows it at "item".
    void SetItemData(const Logic::Object& book);
    void OnCardBookClick();
    void OnCardBookClaimReward();
    // A reward of several items shows them in a bubble; any other reward shows nothing more.
    void OnRewardBoxClick();

    // The book at "item"; an empty book before the first.
    Def::CardBookUiData Book() const;

protected:
    void Awake() override;

private:
    void Report(const char* action, const char* context);
};

}  // namespace ArtCardCollection::Art
