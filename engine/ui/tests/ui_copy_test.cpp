// Copies of live objects (GameObject::Instantiate): a table with a label, a picture and a hidden
// row copied under the same parent with its current state, changed and destroyed on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_linear_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// Builds the same tree for each test: a canvas holding a table, which in turn holds a row with a
// label, an inactive child and a plain object with a sprite. The copies are made from the table,
// so the canvas is the parent they share.
class UiCopyTest : public testing::EngineTest {
protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        root = RectTransform::Create("Canvas");
        root->GetGameObject()->AddComponent<Canvas>();
        table = RectTransform::Create("Table", root->GetGameObject());
        // Anchors and pivot are all at the top left, so the position 20,-30 means 20 to the right
        // of the canvas's corner and 30 below it.
        table->SetAnchorMin({0, 1});
        table->SetAnchorMax({0, 1});
        table->SetPivot({0, 1});
        table->SetSizeDelta({300, 200});
        table->SetAnchoredPosition({20, -30});
        table->localScale = {1.5f, 1.5f, 1};
        table->GetGameObject()->AddComponent<RectMask2D>()->SetPadding({1, 2, 3, 4});
        auto* group = table->GetGameObject()->AddComponent<CanvasGroup>();
        group->SetAlpha(0.5f);
        auto* layout = table->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        layout->SetSpacing(7);

        auto* row = RectTransform::Create("Row", table->GetGameObject());
        row->SetSizeDelta({280, 40});
        picture = row->GetGameObject()->AddComponent<Image>();
        picture->SetColor({0.2f, 0.4f, 0.6f, 1});
        picture->SetType(Image::Type::Filled);
        picture->SetFillAmount(0.25f);
        picture->SetRaycastTarget(false);
        row->GetGameObject()->AddComponent<Button>();
        auto* labelRect = RectTransform::Create("Label", row->GetGameObject());
        label = labelRect->GetGameObject()->AddComponent<Text>();
        label->SetText("Player 4");
        label->SetFontSize(28);
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetSupportRichText(false);
        label->SetColor({1, 1, 0, 1});

        auto* hidden = RectTransform::Create("Hidden", table->GetGameObject());
        hidden->GetGameObject()->AddComponent<Image>();
        hidden->GetGameObject()->SetActive(false);
        // Made with GameObject::Create and not RectTransform::Create, so it has a plain transform.
        // That lets the tests check that a copy keeps the kind of transform and does not turn
        // every child into a rect.
        auto* spriteObject = GameObject::Create("Mark", table->GetGameObject());
        spriteObject->GetTransform()->localPosition = {3, 4, 0};
        auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
        sprite->SetSortingLayerName("Ui");
        sprite->SetSortingOrder(9);
        sprite->SetSize({2, 3});
        // Disabled on the component while its object stays active, the counterpart to the inactive
        // Hidden object: the two flags are copied separately.
        sprite->SetEnabled(false);
    }

    // Passes a null object through, so lookups can be nested and a missing step gives null at the
    // end. The result still has to be checked before use.
    static GameObject* Child(GameObject* go, const char* name) { return go ? go->FindChild(name) : nullptr; }

    // Plain pointers to the originals, which these fields do not own. They are good only while the
    // objects live, so a test that destroys something holds a Ref instead.
    RectTransform* root = nullptr;
    RectTransform* table = nullptr;
    Image* picture = nullptr;
    Text* label = nullptr;
};

// Goes through the copy level by level and compares it with the values given in SetUp. The
// pointers are asserted before use, so a missing component ends the test with a message instead of
// a crash.
TEST_F(UiCopyTest, ACopyCarriesTheTreeWithItsCurrentState) {
    GameObject* copy = GameObject::Instantiate(*table->GetGameObject(), table->GetGameObject()->Parent());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, table->GetGameObject());
    EXPECT_EQ(copy->Name(), "Table");
    EXPECT_EQ(copy->Parent(), root->GetGameObject()) << "under the same parent";
    // The table was the canvas's only child and has index 0, so the copy comes right after it.
    EXPECT_EQ(copy->SiblingIndex(), 1) << "as its last child";
    EXPECT_TRUE(copy->ActiveInHierarchy());

    auto* rect = dynamic_cast<RectTransform*>(copy->GetTransform());
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(rect->Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{300, 200}));
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{20, -30}));
    EXPECT_EQ(rect->localScale, (Vector3{1.5f, 1.5f, 1}));
    ASSERT_TRUE(copy->GetComponent<RectMask2D>());
    // Top is the fourth of the values given as 1, 2, 3, 4, so a copy that mixed up the sides would
    // not show 4 here.
    EXPECT_FLOAT_EQ(copy->GetComponent<RectMask2D>()->GetPadding().top, 4);
    ASSERT_TRUE(copy->GetComponent<CanvasGroup>());
    EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    ASSERT_TRUE(copy->GetComponent<VerticalLayoutGroup>());
    EXPECT_FLOAT_EQ(copy->GetComponent<VerticalLayoutGroup>()->Spacing(), 7);

    // Row, Hidden and Mark: the inactive child is copied and counted as well.
    ASSERT_EQ(copy->ChildCount(), 3u);
    auto* row = Child(copy, "Row");
    auto* image = row ? row->GetComponent<Image>() : nullptr;
    ASSERT_TRUE(image);
    // Equal values alone would also hold if the copy had kept the original's component, so the
    // pointers must differ.
    EXPECT_NE(image, picture);
    EXPECT_EQ(image->GetColor(), picture->GetColor());
    EXPECT_EQ(image->GetType(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_FALSE(row->GetComponent<Button>()) << "a button cannot be copied: left out";
    auto* text = Child(row, "Label") ? Child(row, "Label")->GetComponent<Text>() : nullptr;
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Player 4");
    EXPECT_EQ(text->FontSize(), 28);
    EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->SupportRichText());
    EXPECT_EQ(text->GetColor(), (Color{1, 1, 0, 1}));

    auto* hidden = Child(copy, "Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->ActiveSelf()) << "active flags as they are";
    auto* mark = Child(copy, "Mark");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(dynamic_cast<RectTransform*>(mark->GetTransform())) << "a plain transform stays plain";
    EXPECT_EQ(mark->GetTransform()->localPosition, (Vector3{3, 4, 0}));
    auto* sprite = mark->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->SortingLayerName(), "Ui");
    EXPECT_EQ(sprite->SortingOrder(), 9);
    EXPECT_EQ(sprite->Size(), (Vector2{2, 3}));
    EXPECT_FALSE(sprite->Enabled()) << "enabled flags as they are";

    // Both are drawn: the copy's picture and label beside the original's.
    Canvas::ForceUpdateCanvases();
    // The row's colour serves as the mark to count by. The cast leaves out the labels, and the
    // images of the Hidden objects are not in the list because they are inactive, so original and
    // copy make 2.
    int pictures = 0;
    for (const auto& item : Canvas::DrawList())
        if (dynamic_cast<const Image*>(item.graphic) && item.graphic->GetColor() == picture->GetColor())
            ++pictures;
    EXPECT_EQ(pictures, 2);
}

// Changes the copy and looks at the original, then the other way round, so state shared between
// them would show in either direction. After that only the copy is destroyed.
TEST_F(UiCopyTest, ACopyChangesAndGoesOnItsOwn) {
    GameObject* copy = GameObject::Instantiate(*table->GetGameObject(), table->GetGameObject()->Parent());
    auto* rect = dynamic_cast<RectTransform*>(copy->GetTransform());
    ASSERT_TRUE(rect);
    auto* copiedLabel = Child(Child(copy, "Row"), "Label")->GetComponent<Text>();
    auto* copiedPicture = Child(copy, "Row")->GetComponent<Image>();
    copiedLabel->SetText("Player 9");
    copiedPicture->SetColor({1, 0, 0, 1});
    rect->SetAnchoredPosition({-500, -30});
    Child(copy, "Hidden")->SetActive(true);
    EXPECT_EQ(label->GetText(), "Player 4");
    EXPECT_EQ(picture->GetColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(table->AnchoredPosition(), (Vector2{20, -30}));
    EXPECT_FALSE(Child(table->GetGameObject(), "Hidden")->ActiveSelf());
    label->SetText("Player 3");
    EXPECT_EQ(copiedLabel->GetText(), "Player 9");

    // A Ref turns false once its object is gone, while the plain pointer would dangle, so these
    // are taken before the destruction.
    Ref<GameObject> made(copy);
    Ref<Text> originalLabel(label);
    Ref<Image> originalPicture(picture);
    GameObject::Destroy(copy);
    // Destroy only marks the object; it is gone once a frame has run.
    engine.RunFrames(1);
    EXPECT_FALSE(made);
    ASSERT_TRUE(originalLabel && originalPicture) << "the original stays";
    // Only the table is left under the canvas, and it still has its own three children.
    EXPECT_EQ(root->GetGameObject()->ChildCount(), 1u);
    EXPECT_EQ(table->GetGameObject()->ChildCount(), 3u);
    Canvas::ForceUpdateCanvases();
    bool drawn = false;
    // Looks for the very label object instead of its text, so a leftover item of the copy could
    // not pass for the original.
    for (const auto& item : Canvas::DrawList()) drawn = drawn || item.graphic == originalLabel.Get();
    EXPECT_TRUE(drawn);
}

// A copy of a hidden object is hidden too, and draws as the original once shown.
TEST_F(UiCopyTest, ACopyOfAnInactiveObjectStaysAsleep) {
    table->GetGameObject()->SetActive(false);
    GameObject* copy = GameObject::Instantiate(*table->GetGameObject(), root->GetGameObject());
    EXPECT_FALSE(copy->ActiveSelf());
    // The label's own flag was never switched off; it sleeps only because the copied table above
    // it is inactive.
    EXPECT_FALSE(Child(Child(copy, "Row"), "Label")->ActiveInHierarchy());
    // Waking the copy leaves the original inactive, so whatever is drawn after this comes from the
    // copy alone.
    copy->SetActive(true);
    Canvas::ForceUpdateCanvases();
    auto* copiedLabel = Child(Child(copy, "Row"), "Label")->GetComponent<Text>();
    EXPECT_TRUE(copiedLabel->IsActiveAndEnabled());
    EXPECT_EQ(copiedLabel->GetText(), "Player 4");
}

}  // namespace
}  // namespace engine::ui
