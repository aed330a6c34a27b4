// The popup frame's height and bottom tables, and the popup entrance.
#include "ui_kit/views/art_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween/tween.h"

namespace {

using namespace ArtCore;
using engine::ui::RectTransform;

// Starts 3 x 1 at (-1.5, 9). The layout should replace the height of 1 and the y of 9 but keep the
// width and x, so these values show which parts of the size and position were written.
engine::ui::Image* Half(const std::string& name, engine::GameObject* parent) {
    auto* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta({3, 1});
    rt->SetLocalPosition({-1.5f, 9});
    return rt->GetGameObject()->AddComponent<engine::ui::Image>();
}

// The component's object must carry a RectTransform: the cast yields null for a plain transform
// and is dereferenced unchecked.
float Y(const engine::Component* c) {
    return dynamic_cast<RectTransform*>(c->GetTransform())->LocalPosition().y;
}

float Height(const engine::ui::Image* half) {
    return half->GetRectTransform()->SizeDelta().y;
}

class ArtPopupTest : public ::testing::Test {
protected:
    ArtPopupTest() {
        RuvelCoroutine::ResetForTests();
        auto* root = RectTransform::Create("frame")->GetGameObject();
        frame = root->AddComponent<ArtCommonPopupView>();
        frame->bgLeft = Half("bgLeft", root);
        frame->bgRight = Half("bgRight", root);
        frame->centerBgLeft = Half("centerLeft", root);
        frame->centerBgRight = Half("centerRight", root);
        frame->bgCircle = RectTransform::Create("circle", root);
        // Starts turned by 30 so that the layout's reset of the rotation to 0 can be seen.
        frame->bgCircle->localRotation = 30;
        frame->upNodeTrans = RectTransform::Create("up", root);
        frame->bottomNodeTrans = RectTransform::Create("bottom", root);
        // Each area is named after its slot, so the child's name tells which slot was
        // instantiated. The saved position (4, 4) differs from the 0 expected for x after the area
        // is attached.
        for (int i = 0; i < 3; ++i) {
            const std::string name = "bottom" + std::to_string(i);
            frame->bottomTypePrefabs[static_cast<std::size_t>(i)] = engine::view::ViewAsset::Parse(
                R"({"format": 1, "root": {"name": ")" + name + R"(", "rect": {"anchoredPosition": [4, 4]}}})",
                name);
        }
    }
    ~ArtPopupTest() override {
        // The engine member is still alive here, since members are destroyed after the
        // destructor's body, so tweens are dropped before the objects they may act on.
        engine::tween::Tweens::Clear();
        RuvelCoroutine::ResetForTests();
    }

    engine::Engine engine;
    ArtCommonPopupView* frame = nullptr;
};

// Expected values for one bottom type, with the frame height fixed at Middle.
struct FrameCase {
    const char* name;
    PopupBottomType bottom;
    float centerHeight, centerY, bottomY;
    const char* bottomArea;  // none: no area
};

class PopupFrameTableTest : public ArtPopupTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PopupFrameTableTest, AMiddleFrameIsLaidOutFromTheTablesForItsBottom) {
    const FrameCase& c = GetParam();
    // The bottom is stored first, because the height pass picks the centre panel's height, its y
    // and the bottom node's y by bottom type.
    frame->popupBottomType(c.bottom);
    frame->popupHeightType(PopupHeightType::Middle);
    EXPECT_FLOAT_EQ(Height(frame->bgLeft), 12.7f);
    EXPECT_FLOAT_EQ(Height(frame->bgRight), 12.7f);
    EXPECT_FLOAT_EQ(Y(frame->bgLeft), 0);
    EXPECT_FLOAT_EQ(Height(frame->centerBgRight), c.centerHeight);
    EXPECT_FLOAT_EQ(Y(frame->centerBgLeft), c.centerY);
    EXPECT_FLOAT_EQ(Y(frame->bottomNodeTrans), c.bottomY);
    // With a background 12.7 high and centred on 0, the upper edge is at 6.35: the upper node sits
    // 0.95 below it and the circle 0.45 below it.
    EXPECT_FLOAT_EQ(Y(frame->upNodeTrans), 5.4f);
    EXPECT_FLOAT_EQ(Y(frame->bgCircle), 5.9f);
    EXPECT_EQ(frame->bgCircle->localRotation, 0);
    EXPECT_EQ(frame->bgLeft->GetRectTransform()->SizeDelta().x, 3) << "the width is kept";
    EXPECT_EQ(frame->bgLeft->GetRectTransform()->LocalPosition().x, -1.5f) << "x is kept";

    auto* node = frame->bottomNodeTrans->GetGameObject();
    // The None type attaches no area, so there is no child to look at.
    if (!c.bottomArea) {
        EXPECT_EQ(node->ChildCount(), 0u);
        return;
    }
    ASSERT_EQ(node->ChildCount(), 1u);
    EXPECT_EQ(node->Child(0)->Name(), c.bottomArea);
    // The asset asks for x = 4, so a 0 shows that attaching the area resets its position.
    EXPECT_EQ(dynamic_cast<RectTransform*>(node->Child(0)->GetTransform())->LocalPosition().x, 0);
}

// Middle gives the same background for the three bottoms and varies the rest. The text bottom's
// node is measured from the lower edge, -6.35 + 1.05 = -5.3, where the other two use -4.75.
INSTANTIATE_TEST_SUITE_P(
    Bottoms, PopupFrameTableTest,
    ::testing::Values(FrameCase{"TwoButton", PopupBottomType::TwoButton, 7.8f, 0.8f, -4.75f, "bottom1"},
                      FrameCase{"Text", PopupBottomType::Text, 9.4f, 0, 12.7f * -0.5f + 1.05f, "bottom2"},
                      FrameCase{"None", PopupBottomType::None, 10.7f, -0.7f, -4.75f, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArtPopupTest, ChangingTheBottomTwiceLeavesOneAreaAndAnUnknownHeightOnlyFitsTheCentre) {
    frame->popupBottomType(PopupBottomType::OneButton);
    frame->popupBottomType(PopupBottomType::Text);
    auto* node = frame->bottomNodeTrans->GetGameObject();
    // Counted before a frame has run: the first area must leave the node at once, not when the
    // frame ends. The count after RunFrames shows that the later cleanup does not take the new
    // area with it.
    ASSERT_EQ(node->ChildCount(), 1u);
    EXPECT_EQ(node->Child(0)->Name(), "bottom2");
    engine.RunFrames(1);
    EXPECT_EQ(node->ChildCount(), 1u);

    // Sets a centre height by hand, which a valid height type would overwrite from the table.
    frame->CenterHeight(4);
    frame->popupHeightType(static_cast<PopupHeightType>(7));
    EXPECT_FLOAT_EQ(Height(frame->centerBgLeft), 4) << "no table row: the centre height stands";
    EXPECT_FLOAT_EQ(Y(frame->centerBgLeft), 0) << "the text bottom still centres the panel";
}

TEST_F(ArtPopupTest, UpdateViewAppliesTheStoredLayoutOnce) {
    // Writing the fields directly stores the choice without laying anything out; UpdateView then
    // applies the height, the bottom and the centre object's visibility together.
    frame->mPopupHeightType = PopupHeightType::High;
    frame->mPopupBottomType = PopupBottomType::OneButton;
    auto* centre = engine::GameObject::Create("centre", frame->GetGameObject());
    frame->centerBgObj = centre;
    frame->mCenterBgActive = false;
    frame->UpdateView();
    EXPECT_FALSE(centre->ActiveSelf());
    EXPECT_FLOAT_EQ(Height(frame->bgLeft), 15.4f);
    EXPECT_EQ(frame->bottomNodeTrans->GetGameObject()->ChildCount(), 1u);
    // The height of 3 serves as a marker: had the second UpdateView applied the stored High layout
    // again, the height would be back at 15.4.
    frame->BgHeight(3);
    frame->UpdateView();
    EXPECT_FLOAT_EQ(Height(frame->bgLeft), 3) << "a second refresh does nothing";
}

class PopupEntranceTest : public ::testing::Test {
protected:
    PopupEntranceTest() {
        RuvelCoroutine::ResetForTests();
        popup = RectTransform::Create("popup")->GetGameObject();
        // Kept inactive until the cover and content are assigned, so the entrance first plays when
        // a test activates the popup.
        popup->SetActive(false);
        cover = RectTransform::Create("cover", popup)->GetGameObject()->AddComponent<engine::ui::Image>();
        content = RectTransform::Create("content", popup);
        ani = popup->AddComponent<ArtPopupAniView>();
        ani->cover = cover;
        ani->contentTransform = content;
    }
    ~PopupEntranceTest() override {
        engine::tween::Tweens::Clear();
        RuvelCoroutine::ResetForTests();
    }
    float Scale() const { return content->localScale.x; }

    engine::Engine engine;
    engine::GameObject* popup = nullptr;
    engine::ui::Image* cover = nullptr;
    RectTransform* content = nullptr;
    ArtPopupAniView* ani = nullptr;
};

TEST_F(PopupEntranceTest, TheCoverFadesInWhileTheContentPopsAndTheEntranceReplaysOnEachShow) {
    // The second round starts from the state the first left behind, with scale 1 and a cleared
    // cover, so it passes only if showing resets the scale to 1.03 and starts the fade afresh.
    for (int show = 0; show < 2; ++show) {
        popup->SetActive(true);
        EXPECT_LT(cover->GetColor().a, 0.1f) << "the fade starts from 0";
        EXPECT_FLOAT_EQ(Scale(), 1.03f);
        // The pop leaves the z scale alone.
        EXPECT_EQ(content->localScale.z, 1);
        engine.RunFrames(8, 0.02);  // 0.16 s: past the pop, into the settle
        EXPECT_LT(Scale(), 1.0f);
        EXPECT_GE(Scale(), 0.98f);
        EXPECT_GT(cover->GetColor().a, 0);
        EXPECT_LT(cover->GetColor().a, 0.8f);
        // Twenty frames of 0.02 make 0.4 s in total, by which time both the scale and the fade
        // have reached their end values.
        engine.RunFrames(12, 0.02);
        EXPECT_FLOAT_EQ(Scale(), 1);
        EXPECT_FLOAT_EQ(cover->GetColor().a, 0.8f);
        popup->SetActive(false);
        // No frame runs between hiding and this check, so the clearing cannot be left to a tween.
        EXPECT_EQ(cover->GetColor().a, 0) << "hidden: the cover is cleared at once";
    }
}

TEST_F(PopupEntranceTest, TheContentPopsOnlyOnceItIsShownAndFinishCallsBackWithoutContent) {
    content->GetGameObject()->SetActive(false);
    popup->SetActive(true);
    // These 0.6 s are longer than the 0.4 s in which the entrance finishes elsewhere, so an
    // unchanged 1.03 means the pop is waiting, not slow.
    engine.RunFrames(30, 0.02);
    EXPECT_FLOAT_EQ(Scale(), 1.03f) << "waits for the content";
    content->GetGameObject()->SetActive(true);
    engine.RunFrames(30, 0.02);
    EXPECT_FLOAT_EQ(Scale(), 1);

    int finished = 0;
    // No frame runs before the count is read, so the callbacks must arrive within the calls
    // themselves, also when there is no content to animate.
    ani->HandleContent(true, false, [&] { ++finished; });
    ani->HandleContent(false, true, [&] { ++finished; });
    ani->contentTransform = nullptr;
    ani->HandleContent(true, true, [&] { ++finished; });
    EXPECT_EQ(finished, 3);
    ani->cover = nullptr;
    ani->PlayShow();  // no cover, no content: nothing to animate, nothing fails
}

}  // namespace
