#pragma once
// The small pieces the card views build in code (the engine has no object cloning): boxes and
// labels, the star row of a card face, the card face itself and one book of the book list.
// Each piece reads the view records; none writes into a data tree. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "cards/logic/adapters/card_ui_data.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ArtCardCollection::View {

engine::ui::RectTransform* Box(const std::string& name, engine::GameObject* parent,
                               engine::ui::Vector2 position, engine::ui::Vector2 size,
                               engine::ui::Color color, bool raycast = false);
engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::ui::Vector2 position,
                        engine::ui::Vector2 size, int fontSize, engine::ui::Color color);
// A text without its inline sprite tags ("<sprite=15>Completed" reads "Completed").
std::string WithoutSpriteTags(const std::string& text);

// The x offsets of `level` stars centred on the sample's place, `interval` apart: one star on
// it, two at -0.5 and 0.5 intervals, three at -1, 0 and 1. None for 0 or less.
std::vector<float> StarOffsets(int level, float interval);

// The colour of a book in a state; an unknown state reads as in progress.
engine::ui::Color BookStateColor(const std::string& state);

// A card face: the owned look (coloured by star level, with its name, stars, new mark and
// duplicate stars), the hidden look of a card not owned yet, and the empty-slot look.
class ArtCardFace : public engine::Behaviour {
public:
    static constexpr float StarInterval = 26;

    // Builds the face inside its object's rectangle; once.
    void Build();
    void BindItem(const Def::CardItemUiData& card);
    void SetNoneState();

    const Def::CardItemUiData& Item() const { return item_; }
    bool IsNoneState() const { return none_; }
    std::function<void(const Def::CardItemUiData&)> onClick;

private:
    Def::CardItemUiData item_;
    bool none_ = false;
    engine::Ref<engine::ui::Image> back_;
    engine::Ref<engine::ui::Text> name_;
    engine::Ref<engine::ui::Text> starNum_;
    engine::Ref<engine::GameObject> newMark_;
    engine::Ref<engine::GameObject> stars_;
    std::vector<engine::Ref<engine::GameObject>> starCopies_;
};

// A card face of `size` at `position` under `parent`.
ArtCardFace* MakeCardFace(engine::GameObject* parent, engine::ui::Vector2 position, engine::ui::Vector2 size);

// One book of the book list: its state colour, name, progress, state text and unread mark.
class ArtCardBookCell : public engine::Behaviour {
public:
    void Build();
    void SetItemData(const Def::CardBookUiData& book);
    const Def::CardBookUiData& Book() const { return book_; }
    std::function<void(const Def::CardBookUiData&)> onClick;

private:
    Def::CardBookUiData book_;
    engine::Ref<engine::ui::Image> back_;
    engine::Ref<engine::ui::Text> name_;
    engine::Ref<engine::ui::Text> progress_;
    engine::Ref<engine::ui::Text> state_;
    engine::Ref<engine::GameObject> redPoint_;
    engine::Ref<engine::ui::Text> redPointNum_;
};

ArtCardBookCell* MakeBookCell(engine::GameObject* parent, engine::ui::Vector2 position,
                              engine::ui::Vector2 size);

}  // namespace ArtCardCollection::View
