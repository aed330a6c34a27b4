/*
 * Builds the card and book widgets in code from plain boxes and labels, and fills them from the UI
 * data. A maker creates the rectangle, sets its size and place, adds the component and builds its
 * children; the bind calls then only change colours, texts and visibility, apart from the stars,
 * which are remade on each bind. A click hands the data bound last to the widget's own callback.
 * The colour, star spacing and tag helpers serve these binds.
 */
#include "cards/views/card_widgets.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace ArtCardCollection::View {

using engine::ui::Color;
using engine::ui::Vector2;

engine::ui::RectTransform* Box(const std::string& name, engine::GameObject* parent, Vector2 position,
                               Vector2 size, Color color, bool raycast) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    auto* image = rect->GetGameObject()->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return rect;
}

engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, Vector2 position, Vector2 size,
                        int fontSize, Color color) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    auto* text = rect->GetGameObject()->AddComponent<engine::ui::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // A label takes no raycasts, so text lying over a button's image does not catch the click.
    text->SetRaycastTarget(false);
    return text;
}

std::string WithoutSpriteTags(const std::string& text) {
    std::string out = text;
    // The search resumes where the tag was cut out, so adjacent tags all go:
    // "a<sprite=1><sprite=2>b" becomes "ab".
    for (auto at = out.find("<sprite="); at != std::string::npos; at = out.find("<sprite=", at)) {
        const auto end = out.find('>', at);
        // A tag without its closing bracket stays in the text, and the loop must stop here because
        // the same tag would be found again.
        if (end == std::string::npos) break;
        out.erase(at, end - at + 1);
    }
    return out;
}

// Centres the row on zero by subtracting the middle index (level + 1) / 2. At interval 10, level 3
// gives -10, 0, 10 and level 2 gives -5, 5; a level of zero or less gives no stars.
std::vector<float> StarOffsets(int level, float interval) {
    std::vector<float> out;
    for (int i = 1; i <= level; ++i) out.push_back((static_cast<float>(i) - (level + 1) / 2.0f) * interval);
    return out;
}

Color BookStateColor(const std::string& state) {
    if (state == Def::CardBookUiData::CardBookStateLock) return {0.6f, 0.6f, 0.65f, 1};
    if (state == Def::CardBookUiData::CardBookStateOpen) return {0.95f, 0.75f, 0.2f, 1};
    if (state == Def::CardBookUiData::CardBookStateCompleted) return {0.3f, 0.75f, 0.35f, 1};
    // Any state other than the three above gets this blue.
    return {0.35f, 0.55f, 0.9f, 1};
}

namespace {

// Owned cards by star level, from common to rare.
Color StarLevelColor(int level) {
    static const Color colors[] = {{0.45f, 0.7f, 0.95f, 1},
                                   {0.4f, 0.8f, 0.5f, 1},
                                   {0.65f, 0.45f, 0.9f, 1},
                                   {0.95f, 0.6f, 0.25f, 1},
                                   {0.9f, 0.3f, 0.35f, 1}};
    // The clamp keeps the index inside the five colours: level 0 takes the first and level 7 the
    // last.
    return colors[std::clamp(level, 1, 5) - 1];
}

const Color kHidden{0.55f, 0.55f, 0.6f, 1};
const Color kEmpty{0.85f, 0.85f, 0.88f, 0.35f};
const Color kWhite{1, 1, 1, 1};
const Color kInk{0.15f, 0.12f, 0.2f, 1};

}  // namespace

// ---- ArtCardFace

void ArtCardFace::Build() {
    // The background doubles as the built mark, so the maker and every bind can call this while
    // the children and the click listener are added only once.
    if (back_) return;
    auto* rect = GetGameObject()->GetComponent<engine::ui::RectTransform>();
    // The size is read only at this first build, so it must be set before; a later resize does not
    // move the children. At the fallback 160 by 220 the name sits at y -79.2 and is 44 high.
    const Vector2 size = rect ? rect->SizeDelta() : Vector2{160, 220};
    back_ = GetGameObject()->AddComponent<engine::ui::Image>();
    back_->SetColor(kEmpty);
    back_->SetRaycastTarget(true);
    name_ = Label("Name", GetGameObject(), {0, -size.y * 0.36f}, {size.x, size.y * 0.2f}, 22, kInk);
    starNum_ = Label("StarNum", GetGameObject(), {0, size.y * 0.05f}, {size.x, size.y * 0.2f}, 26, kWhite);
    stars_ = engine::ui::RectTransform::Create("Stars", GetGameObject())->GetGameObject();
    stars_->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, size.y * 0.36f});
    newMark_ = Box("New", GetGameObject(), {size.x * 0.35f, size.y * 0.42f}, {44, 26}, {0.9f, 0.2f, 0.25f, 1})
                   ->GetGameObject();
    Label("Label", newMark_.Get(), {0, 0}, {44, 26}, 16, kWhite)->SetText("NEW");
    newMark_->SetActive(false);
    auto* button = GetGameObject()->AddComponent<engine::ui::Button>();
    engine::Ref<ArtCardFace> self(this);
    // The listener reads the item and the callback at the time of the click, so rebinding needs no
    // new listener. The reference is tested first because the face may be gone, and an empty slot
    // ignores clicks.
    button->onClick.Add([self] {
        if (self && !self->none_ && self->onClick) self->onClick(self->item_);
    });
}

void ArtCardFace::BindItem(const Def::CardItemUiData& card) {
    Build();
    item_ = card;
    none_ = false;
    // A card not owned is grey whatever its star level.
    back_->SetColor(card.CardHaveGot ? StarLevelColor(card.CardStarLevel) : kHidden);
    name_->SetText(card.CardName);
    // Only a duplicate shows the blue stars it paid.
    const bool duplicate = card.CardHaveGot && !card.CardIsNew && !card.CardStarNum.empty();
    starNum_->SetText(duplicate ? card.CardStarNum + " " + card.CardDuplicateText : "");
    newMark_->SetActive(card.CardIsNew);
    // The stars of the previous bind go first; otherwise a reused face would pile them up.
    for (auto& star : starCopies_)
        if (star) engine::Object::Destroy(star.Get());
    starCopies_.clear();
    for (float x : StarOffsets(card.CardStarLevel, StarInterval))
        starCopies_.emplace_back(
            Box("Star", stars_.Get(), {x, 0}, {20, 20}, {1.0f, 0.85f, 0.2f, 1})->GetGameObject());
}

// Returns the face to an empty slot: the old item is dropped and clicks do nothing until the next
// BindItem.
void ArtCardFace::SetNoneState() {
    Build();
    item_ = {};
    none_ = true;
    back_->SetColor(kEmpty);
    name_->SetText("");
    starNum_->SetText("");
    newMark_->SetActive(false);
    for (auto& star : starCopies_)
        if (star) engine::Object::Destroy(star.Get());
    starCopies_.clear();
}

ArtCardFace* MakeCardFace(engine::GameObject* parent, Vector2 position, Vector2 size) {
    auto* rect = engine::ui::RectTransform::Create("CardFace", parent);
    // The size has to be in place before Build, which lays the children out as fractions of it.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    auto* face = rect->GetGameObject()->AddComponent<ArtCardFace>();
    face->Build();
    return face;
}

// ---- ArtCardBookCell

void ArtCardBookCell::Build() {
    // As with the card face, a second call returns here, so binding a cell again adds no children
    // or listeners.
    if (back_) return;
    auto* rect = GetGameObject()->GetComponent<engine::ui::RectTransform>();
    // Children are placed by fractions of this size: at 170 by 190 the name is at y 57, the
    // progress at 0 and the state at -60.8.
    const Vector2 size = rect ? rect->SizeDelta() : Vector2{170, 190};
    back_ = GetGameObject()->AddComponent<engine::ui::Image>();
    back_->SetRaycastTarget(true);
    name_ = Label("Name", GetGameObject(), {0, size.y * 0.3f}, {size.x, size.y * 0.25f}, 20, kWhite);
    progress_ = Label("Progress", GetGameObject(), {0, 0}, {size.x, size.y * 0.25f}, 22, kWhite);
    state_ = Label("State", GetGameObject(), {0, -size.y * 0.32f}, {size.x, size.y * 0.25f}, 18, kWhite);
    redPoint_ =
        Box("RedPoint", GetGameObject(), {size.x * 0.42f, size.y * 0.42f}, {34, 34}, {0.9f, 0.15f, 0.15f, 1})
            ->GetGameObject();
    redPointNum_ = Label("Num", redPoint_.Get(), {0, 0}, {34, 34}, 20, kWhite);
    redPoint_->SetActive(false);
    auto* button = GetGameObject()->AddComponent<engine::ui::Button>();
    engine::Ref<ArtCardBookCell> self(this);
    // The cell has no empty state, so a click before SetItemData passes a default book if a
    // callback is set.
    button->onClick.Add([self] {
        if (self && self->onClick) self->onClick(self->book_);
    });
}

void ArtCardBookCell::SetItemData(const Def::CardBookUiData& book) {
    Build();
    book_ = book;
    back_->SetColor(BookStateColor(book.CardBookState));
    name_->SetText(book.CardBookName);
    // Shows the end value of the progress animation at once, as in "3/9", without counting up.
    progress_->SetText(std::to_string(book.ProgressParam.AnimEndProgress) + "/" +
                       std::to_string(book.ProgressParam.MaxProgress));
    // Stays empty for a state outside the three below, which clears the text left by an earlier
    // book.
    std::string state;
    if (book.CardBookState == Def::CardBookUiData::CardBookStateLock)
        state = book.LockText;
    else if (book.CardBookState == Def::CardBookUiData::CardBookStateOpen)
        state = book.OpenText;
    else if (book.CardBookState == Def::CardBookUiData::CardBookStateCompleted)
        state = book.CompletedText;
    state_->SetText(WithoutSpriteTags(state));
    redPoint_->SetActive(book.NeedShowRedPoint);
    // The number is set even while the red point is hidden, so it never keeps an earlier book's
    // count.
    redPointNum_->SetText(book.RedPointNum);
}

ArtCardBookCell* MakeBookCell(engine::GameObject* parent, Vector2 position, Vector2 size) {
    auto* rect = engine::ui::RectTransform::Create("Book", parent);
    // Set before Build for the same reason as in MakeCardFace: the layout is taken from the size
    // once.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    auto* cell = rect->GetGameObject()->AddComponent<ArtCardBookCell>();
    cell->Build();
    return cell;
}

}  // namespace ArtCardCollection::View
