#pragma once
// The plain view behaviours inside the card view assets: the star row of a card face, the
// developer id label, the four looks of a book, the feeder of a card face that also reports its
// tap, and the intro page's end-of-show signal. Their writes into a data tree tell its
// observers. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cards/logic/adapters/card_ui_data.h"
#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "ui_binding/logic/ui_logic.h"

namespace ArtCardCollection::Art {
class ArtCardItemViewPrefab;
class ArtCardBookViewPrefab;
}  // namespace ArtCardCollection::Art

namespace ArtCardCollection::Def {
// The card cell of the pack opening, made once for each card shown.
inline constexpr const char* CardPackItemAddress =
    "Packages/art.card.collection/Assets/Art/CardPackItemPrefab.prefab";
}  // namespace ArtCardCollection::Def

namespace ArtCardCollection::View {

// The x offsets of `level` stars centred on the sample's place, `interval` apart: one star on
// it, two at -0.5 and 0.5 intervals, three at -1, 0 and 1. None for 0 or less.
std::vector<float> StarOffsets(int level, float interval);

// `level` copies of `sample` centred on the sample's place, `interval` apart in local units.
class ArtCardStarLevelView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> sample;
    float interval = 1.0f;

    void SetLevel(const std::int32_t& level);
    void ClearAllCopy();
    const std::vector<engine::Ref<engine::GameObject>>& Copies() const { return _copyGoList; }

private:
    std::vector<engine::Ref<engine::GameObject>> _copyGoList;
};

// The id of a card, book or pack for developers; shown only while NeedShowId is on, which takes
// effect at the label's next start or id.
class ArtCardIdDebugView : public engine::Behaviour {
public:
    static inline bool NeedShowId = false;
    engine::Ref<engine::ui::Text> idText;

    void SetId(const std::int32_t& id);

protected:
    void Start() override;

private:
    void Show();
};

// Shows the decoration of a book's state ("Completed", "Open", "InProgress", "Lock") and the
// book or its locked picture; any other state shows the plain book alone.
class ArtCardBookItemView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> completedGo;
    engine::Ref<engine::GameObject> openGo;
    engine::Ref<engine::GameObject> progressGo;
    engine::Ref<engine::GameObject> lockGo;
    engine::Ref<engine::GameObject> defaultBook;
    engine::Ref<engine::GameObject> lockBook;

    void SetState(const std::string& state);
};

// Feeds a card face (its own view, made from `cardTemplate` when none is set) and, when it has
// a card and a logic to tell, reports the face's tap as "actionOnClickCardItem?id=<card id>".
class ArtCardItemView : public engine::Behaviour {
public:
    engine::Ref<Art::ArtCardItemViewPrefab> cardItemView;
    engine::Ref<Logic::Ui::UiLogic> uiLogic;
    std::string cardTemplate;

    // Writes the card at "item" of the face's data; the card a tap reports stays as it was.
    void BindData(const Logic::Object& card);
    void SetData(const Def::CardItemUiData& card) { _data = card; }
    void OnClickForPopup();

    Art::ArtCardItemViewPrefab* Face() const;
    const std::optional<Def::CardItemUiData>& Data() const { return _data; }

protected:
    void Awake() override;

private:
    std::optional<Def::CardItemUiData> _data;
};

// The book and its card slots on a book's page: the book view at the top shows the page's book,
// a flag marks a completed one, and the slots (the card feeders under `slots`, in order) take the
// first cards; the slots after the last card look empty.
class ArtCardBookIntroView : public engine::Behaviour {
public:
    engine::Ref<Art::ArtCardBookViewPrefab> bookView;
    // The object of the book view; the view itself is found there once the page is made.
    engine::Ref<engine::GameObject> bookObject;
    engine::Ref<engine::GameObject> slots;
    engine::Ref<engine::GameObject> isCompleteFlag;

    void BindBookData(const Logic::Object& book);
    void BindListData(const Logic::Object& cards);
    // The card faces of the slots, in order.
    std::vector<Art::ArtCardItemViewPrefab*> Faces() const;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<ArtCardItemView>> itemList;
};

// The view components above, for the view assets. Once, at start-up.
void RegisterCardItemBehaviours();

}  // namespace ArtCardCollection::View

// The end of the intro page's show: the show clip of the animator on the same object signals
// "ShowFinish" as it ends, which calls `finishAction` when one is set.
class CardIntroShowFinish : public engine::Behaviour {
public:
    static constexpr const char* ShowFinishEvent = "ShowFinish";

    std::function<void()> finishAction;

    void ShowFinish();

protected:
    void Awake() override;
};
