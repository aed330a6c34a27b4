/*
 * Fills and places the card bubble. Awake fixes the vertical threshold once; each DoShow then
 * stores the param, sets the sorting order and text, and calls SetCardBook, which picks the
 * sprite, converts the parent's position to layout units and lets Place decide column, arrow and
 * height. SetCardBook finds the parent through the stored param, so the param has to be set before
 * it runs. Registration at the end fills the fields from the view asset.
 */
#include "shop/shop_view/art/art_card_bubble.h"

#include "engine/game_object.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "launch/language/language_manager.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtIAPCell::Art {

namespace {

using ArtCore::WorldSpace;
using Infrastructure::Layout::LayoutControl;

// A world point (screen pixels) in layout units from the screen's centre.
engine::Vector3 ScreenToLayout(engine::Vector3 p) {
    // One scale, taken from the width, serves both axes. With a screen 1080 pixels wide and 10.8
    // units across, a unit is 100 pixels, so x 740 becomes (740 - 540) / 100 = 2. The standard
    // width stands in while the layout size is not positive, and a zero screen width gives scale 1
    // rather than a division by zero.
    const float width = static_cast<float>(engine::ui::Screen::Width());
    const float height = static_cast<float>(engine::ui::Screen::Height());
    const float units = LayoutControl::GetScreenSize().x > 0 ? LayoutControl::GetScreenSize().x
                                                             : LayoutControl::GetStandardWidth();
    const float pixelsPerUnit = width > 0 ? width / units : 1;
    return {(p.x - width / 2) / pixelsPerUnit, (p.y - height / 2) / pixelsPerUnit, p.z};
}

// Replaces only the first placeholder; a text without one comes back unchanged.
std::string FormatCount(std::string format, int count) {
    const std::string value = std::to_string(count);
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* go = object.Get()) go->SetActive(active);
}

}  // namespace

// The column runs against x: -2 gives index 2, 2 gives index 0, and -1 to 1 inclusive gives the
// middle. With a threshold of 3, a parent at y 2 gets the up arrow and rootPositionY as is; at
// exactly 3 it gets the down arrow and the negated value.
ArtCardBubble::Placement ArtCardBubble::Place(float parentX, float parentY, float toDownPos,
                                              float rootPositionY) {
    Placement p;
    p.rootXIndex = parentX < -1 ? 2 : parentX > 1 ? 0 : 1;
    p.arrowUp = parentY < toDownPos;
    p.bodyY = p.arrowUp ? rootPositionY : -rootPositionY;
    return p;
}

// Unknown levels also end at 0, so the result is a valid index into the three sprites whatever the
// caller passes.
int ArtCardBubble::SpriteIndex(int level) {
    if (level == static_cast<int>(CardBookLevel::Big)) return 1;
    if (level == static_cast<int>(CardBookLevel::Super)) return 2;
    return 0;
}

void ArtCardBubble::Awake() {
    // Fixed for the bubble's life from the scene it is made in.
    _bubbleToDownPos = ToDownPos(LayoutControl::GetLayoutY(11.7f));
}

void ArtCardBubble::DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) {
    auto card = std::dynamic_pointer_cast<const ArtCardBubbleParam>(param);
    if (!card) return;
    _param = card;
    // One above the order the caller passed, so the bubble draws over the cell it belongs to.
    if (sortingGroup) sortingGroup->SetSortingOrder(card->SortingOrder + 1);
    if (getCardsText)
        getCardsText->SetText(FormatCount(
            Basic::Language::LanguageManager::Instance().GetTextWithId(GetCardsTextId, ""), card->CardCount));
    SetCardBook(card->CardBookLevel);
    GetGameObject()->SetActive(true);
}

void ArtCardBubble::SetCardBook(int level) {
    _shownSprite = cardSprites[static_cast<std::size_t>(SpriteIndex(level))];
    if (cardSpriteRenderer)
        cardSpriteRenderer->SetSprite(engine::ui::SpriteResources::GetSprite(_shownSprite));
    engine::Vector3 parent{};
    // Without a live parent the point stays at the origin, which Place turns into the middle
    // column with the up arrow.
    if (auto* t = _param ? _param->BubbleParent() : nullptr) parent = ScreenToLayout(WorldSpace::Position(t));
    const Placement p = Place(parent.x, parent.y, _bubbleToDownPos, rootPositionY);
    SetActive(arrowDownObj, !p.arrowUp);
    SetActive(arrowUpObj, p.arrowUp);
    if (auto* body = rootTrans.Get()) {
        // Only x and y are placed; the body keeps its own depth.
        const float z = WorldSpace::LocalPosition(body).z;
        WorldSpace::SetLocalPosition(body,
                                     {rootPositionsX[static_cast<std::size_t>(p.rootXIndex)], p.bodyY, z});
    }
}

Infrastructure::Bubble::BubbleParamPtr ArtCardBubble::GetParam() const {
    return _param;
}

// The param is kept, so GetParam still returns the last one after hiding.
void ArtCardBubble::DoHide() {
    GetGameObject()->SetActive(false);
}

void RegisterArtCardBubbleComponent() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ArtCardBubble>(
        "ArtCardBubble", [](engine::Component& c, const ComponentFields& f) {
            auto& b = static_cast<ArtCardBubble&>(c);
            b.autoDismissSecond = engine::view::Float(f, "autoDismissSecond", b.autoDismissSecond);
            b.rootTrans = engine::view::TransformOf(f, "rootTrans");
            b.getCardsText = f.RefAs<engine::ui::Text>("getCardsText");
            b.cardSpriteRenderer = f.RefAs<engine::ui::Image>("cardSpriteRenderer");
            b.sortingGroup = f.RefAs<engine::ui::Canvas>("sortingGroup");
            b.arrowUpObj = f.RefObject("arrowUpObj");
            b.arrowDownObj = f.RefObject("arrowDownObj");
            const auto sprites = f.Strings("cardSprites");
            // A short list leaves the remaining entries at their defaults, and surplus names are
            // ignored; the x positions below follow the same rule.
            for (std::size_t i = 0; i < b.cardSprites.size() && i < sprites.size(); ++i)
                b.cardSprites[i] = sprites[i];
            const auto xs = f.Numbers("rootPositionsX");
            for (std::size_t i = 0; i < b.rootPositionsX.size() && i < xs.size(); ++i)
                b.rootPositionsX[i] = static_cast<float>(xs[i]);
            b.rootPositionY = engine::view::Float(f, "rootPositionY");
        });
}

}  // namespace ArtIAPCell::Art
