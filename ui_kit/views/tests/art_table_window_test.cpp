// A data-bound table drawn in a real window under a virtual display: each cell's colour comes
// from its bound item through the cell's own data binding, and a drag recycles cells that then
// show the rows below. A machine without Xvfb skips the test, except in CI, where a missing Xvfb
// is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/event_bus/event_bus.h"
#include "core/logic/value.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/screen.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/tween/tween.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_kit/scroll/scroll_geometry.h"
#include "ui_kit/scroll/ui_drag_direction_controller.h"
#include "ui_kit/scroll/ui_table_view.h"
#include "ui_kit/views/art_table_view.h"

namespace ArtCore::testing {
namespace {

using engine::ui::Color;
using engine::ui::RectTransform;
using engine::ui::Vector2;
using Logic::Ui::UiLogic;

// Draws a data-bound table in a window and reads its pixels back from screenshots, so a failure
// anywhere between item and screen shows up as a wrong colour. The fixture registers a "color"
// property that turns a colour name into an image colour, then builds a canvas scaled so that
// positions can be given in layout units. The test binds twelve items to two visible rows, samples
// the centre of both, drags by two row heights and samples again. Drag flags, property setters and
// singletons are static, so they are put back around the test.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// A name outside the three, or a value that is not a string, gives white, which matches none of
// the expected colours and so fails the pixel checks.
Color ColorOf(const Logic::Object& name) {
    const std::string text = Logic::Value::StringValue(name).value_or("");
    if (text == "red") return {1, 0, 0, 1};
    if (text == "green") return {0, 1, 0, 1};
    if (text == "blue") return {0, 0, 1, 1};
    return {1, 1, 1, 1};
}

// The window's canvas in layout units (11.7 across), the origin at the window's centre.
class ArtTableWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        WindowFixture::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be checked here before the screen is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The drag direction and the dragging flag are static and would otherwise carry over from
        // an earlier test in the same process.
        Corvane::UI::UiDragDirectionController::SetCurrentDragDirection(
            Corvane::UI::UiDragDirectionController::DragDirection::Unknown);
        Corvane::UI::BaseScrollView::SetIsDrag(false);
        // Must be registered before a cell is created, because the cells' bindings name this
        // property as their target.
        UiLogic::RegisterProperty<engine::ui::Image>(
            "color",
            [](engine::ui::Image& image, const Logic::Object& value) { image.SetColor(ColorOf(value)); });
        // Pixels per layout unit: a 320-pixel window over 11.7 units gives about 27.35.
        unit_ = static_cast<float>(engine::ui::Screen::Width()) / Corvane::UI::kStandardWidth;
        auto* canvasRect = RectTransform::Create("Canvas");
        canvasRect->GetGameObject()->AddComponent<engine::ui::Canvas>()->SetScaleFactor(unit_);
        canvasRect->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        canvas_ = canvasRect->GetGameObject();
        events_ = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    // GoogleTest calls this after a skipped SetUp too, so it relies on nothing that SetUp builds
    // after its early return.
    void TearDown() override {
        engine::tween::Tweens::Clear();
        WindowFixture::TearDown();
        UiLogic::ResetForTests();
        UiLogic::ResetPropertySettersForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        Basic::EventBus::EventBus::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    static RectTransform* Rect(const std::string& name, engine::GameObject* parent, Vector2 size,
                               Vector2 at = {}) {
        auto* r = RectTransform::Create(name, parent);
        r->SetSizeDelta(size);
        r->SetLocalPosition(at);
        return r;
    }
    // Layout units have their origin at the window's centre, pixels at a corner, hence the
    // half-width and half-height shifts. With a 320-pixel width, x = 0 becomes 5.85 * 27.35 = 160.
    // The same pixels serve for sampling screenshots and for injecting the pointer.
    Vector2 Pixels(Vector2 units) const {
        return {(units.x + Corvane::UI::kStandardWidth / 2) * unit_,
                units.y * unit_ + static_cast<float>(engine::ui::Screen::Height()) / 2};
    }
    static std::uint32_t At(const Shot& shot, Vector2 pixels) {
        return shot.At(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    }

    float unit_ = 1;
    // This and the event system stay null when SetUp returns early.
    engine::GameObject* canvas_ = nullptr;
    engine::ui::EventSystem* events_ = nullptr;
};

TEST_F(ArtTableWindowTest, CellsShowTheirBoundItemsAndADragBringsUpTheNextRows) {
    // A 4 x 6 table of 3-unit rows; the items colour their rows red, green, blue, red, ...
    auto* tableRect = Rect("table", canvas_, {4, 6});
    engine::GameObject* tableObject = tableRect->GetGameObject();
    // The object stays inactive until its components and fields are in place, so the table is
    // already configured when it is first shown.
    tableObject->SetActive(false);
    tableObject->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.1f, 0.1f, 1});
    tableObject->AddComponent<engine::ui::Mask>();
    Rect("content", tableObject, {4, 6});
    tableObject->AddComponent<Corvane::UI::UITableView>()->dontAutoLayout = true;
    auto* table = tableObject->AddComponent<ArtTableView>();
    table->itemHeight = 3;
    table->itemViews = {{0, [](engine::GameObject* parent) {
                             auto* cell = Rect("cell", parent, {4, 3})->GetGameObject();
                             cell->AddComponent<engine::ui::Image>();
                             auto* logic = cell->AddComponent<UiLogic>();
                             // The path from item to pixel: the item's "color" entry feeds the
                             // property registered in SetUp, which sets the image on this same
                             // cell.
                             logic->dataBind.push_back({"{item.color}", "color", {engine::Ref(cell)}});
                             return cell->AddComponent<ArtTableViewCell>();
                         }}};
    tableObject->SetActive(true);
    const char* colours[] = {"red", "green", "blue"};
    Logic::List items;
    // Row i takes colour i % 3, so rows 0 to 3 are red, green, blue, red. Twelve rows are 36 units
    // long, which leaves ample room for a 6-unit scroll.
    for (int i = 0; i < 12; ++i) items.push_back(Logic::Object(Logic::Dictionary{{"color", colours[i % 3]}}));
    table->SetDataItems(Logic::Object(items));
    engine_->RunFrames(2);

    // The table spans -3 to 3, so these are the centres of its two visible 3-unit rows.
    const Vector2 top = Pixels({0, 1.5f}), low = Pixels({0, -1.5f});
    Shot before = Screenshot("art_table_before.png");
    ASSERT_EQ(before.width, 320);
    EXPECT_EQ(At(before, top), kRed);
    EXPECT_EQ(At(before, low), kGreen);

    // Drag up by 6 units, one move a frame: rows 2 and 3 come into view.
    const Vector2 from = Pixels({0, -2.5f});
    events_->InjectPointerDown(from);
    engine_->RunFrames(1);
    for (int i = 1; i <= 12; ++i) {
        // Positions are counted from the press point, not from the last move: step 12 is 12 * 0.5
        // = 6 units, exactly two rows.
        events_->InjectPointerMove({from.x, from.y + 0.5f * unit_ * static_cast<float>(i)});
        engine_->RunFrames(1);
    }
    engine_->RunFrames(2);
    // Taken with the pointer still down, so nothing the release sets off can shift the rows before
    // they are sampled.
    Shot dragged = Screenshot("art_table_dragged.png");
    EXPECT_EQ(At(dragged, top), kBlue);
    EXPECT_EQ(At(dragged, low), kRed);
    events_->InjectPointerUp({from.x, from.y + 6 * unit_});
    engine_->RunFrames(2);
}

}  // namespace
}  // namespace ArtCore::testing
