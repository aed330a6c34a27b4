// The view base's named animations and the anchor registry.
#include "ui_kit/views/art_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/waits.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/views/art_view_extend.h"

namespace {

using ArtConst::ArtAnchorType;
using namespace ArtCore;

// Checks how a view keeps animations under names and how anchors are found by type. This routine
// waits a number of frames and then adds its name to a trace, so a name in the trace means that
// the animation ran to its end and a missing one that it was stopped. The tests start, replace and
// stop such routines, run enough frames for them to finish, and compare the trace with the handles
// and the view's named entries. Anchors register in static state, which the fixture clears before
// and after each test.
engine::Routine Frames(int frames, std::vector<std::string>* trace, std::string name) {
    for (int i = 0; i < frames; ++i) co_yield engine::NextFrame;
    trace->push_back(name);
}

class ArtViewTest : public ::testing::Test {
protected:
    ArtViewTest() { ArtAnchorViewLocateSystem::ResetForTests(); }
    ~ArtViewTest() override { ArtAnchorViewLocateSystem::ResetForTests(); }

    // The type is set while the object is inactive, so the anchor already has it when it is first
    // shown.
    ArtAnchorView* Anchor(const std::string& name, ArtAnchorType type) {
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* view = object->AddComponent<ArtAnchorView>();
        view->_anchorType = type;
        object->SetActive(true);
        return view;
    }

    engine::Engine engine;
    std::vector<std::string> trace;
};

// "first" needs five frames and is replaced after two. The six frames that follow would be enough
// for it to finish, so its absence from the trace proves that it was stopped.
TEST_F(ArtViewTest, ANewAnimationUnderAKeyStopsTheOldOneAndTheKeyGoesWhenItEnds) {
    auto* view = engine::GameObject::Create("view")->AddComponent<ArtView>();
    auto first = view->StartAnimation(Frames(5, &trace, "first"), "scale");
    engine.RunFrames(2);
    auto second = view->StartAnimation(Frames(2, &trace, "second"), "scale");
    EXPECT_FALSE(first.Running());
    EXPECT_TRUE(view->HasAnimation("scale"));
    engine.RunFrames(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(view->HasAnimation("scale"));
}

TEST_F(ArtViewTest, StopKeepsTheEntryAndALaterStartWorks) {
    auto* view = engine::GameObject::Create("view")->AddComponent<ArtView>();
    auto handle = view->StartAnimation(Frames(3, &trace, "stopped"), "progress");
    view->StopAnimation("progress");
    EXPECT_FALSE(handle.Running());
    // Stopping by name ends the routine but leaves its entry, so HasAnimation does not mean that
    // something is running.
    EXPECT_TRUE(view->HasAnimation("progress"));
    // Starting over a stopped entry must work, and once this routine ends by itself the entry goes
    // too.
    view->StartAnimation(Frames(1, &trace, "again"), "progress");
    view->StartAnimation(Frames(1, &trace, "other"), "setImage");
    engine.RunFrames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"again", "other"}));
    EXPECT_FALSE(view->HasAnimation("progress"));

    view->StartAnimation(Frames(3, &trace, "a"), "a");
    view->StartAnimation(Frames(3, &trace, "b"), "b");
    // Unlike stopping by name, this also removes the entries.
    view->StopAllAnimation();
    engine.RunFrames(5);
    // Still just "again" and "other": five frames would have let both three-frame routines finish.
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_FALSE(view->HasAnimation("a"));
}

// The routine needs three frames and gets five, so an empty trace shows that it ended with its
// view.
TEST_F(ArtViewTest, DestroyingTheViewStopsItsAnimations) {
    auto* view = engine::GameObject::Create("view")->AddComponent<ArtView>();
    auto handle = view->StartAnimation(Frames(3, &trace, "never"), "scale");
    engine::Object::Destroy(view->GetGameObject());
    engine.RunFrames(5);
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(trace.empty());
}

TEST_F(ArtViewTest, TheNewestLivingAnchorOfATypeIsFound) {
    EXPECT_EQ(ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::HomeTopCoinView), nullptr);
    auto* first = Anchor("first", ArtAnchorType::HomeTopCoinView);
    // Registered later under the same type, so it hides the first one without removing it.
    auto* second = Anchor("second", ArtAnchorType::HomeTopCoinView);
    EXPECT_EQ(ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::HomeTopCoinView),
              second->GetGameObject());

    // An inactive anchor is still registered.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::HomeTopCoinView),
              second->GetGameObject());

    engine::Object::Destroy(second->GetGameObject());
    // Lets the destruction take effect before the lookup, which then falls back to the older
    // anchor.
    engine.RunFrames(1);
    EXPECT_EQ(ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::HomeTopCoinView),
              first->GetGameObject());
}

TEST_F(ArtViewTest, AnchorsOfNoneAndOfAChangedKey) {
    auto* none = Anchor("none", ArtAnchorType::None);
    // None is an ordinary key here: an anchor of that type is registered and found like the
    // others.
    EXPECT_EQ(ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::None), none->GetGameObject());

    auto* moving = Anchor("moving", ArtAnchorType::HomeTopStarView);
    // Changing the key moves the registration, so the old type must find nothing and the new one
    // must find this object.
    moving->SetAnchorKey(static_cast<int>(ArtAnchorType::HomeLevelButton));
    EXPECT_EQ(ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::HomeTopStarView), nullptr);
    EXPECT_EQ(ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::HomeLevelButton),
              moving->GetGameObject());

    // A number outside the enumeration has no name: neither registered nor found.
    auto* unnamed = Anchor("unnamed", static_cast<ArtAnchorType>(9999));
    EXPECT_EQ(ArtAnchorViewLocateSystem::LocateGameObject(static_cast<ArtAnchorType>(9999)), nullptr);
    engine::Object::Destroy(unnamed->GetGameObject());
    engine.RunFrames(1);
}

TEST_F(ArtViewTest, ExtendDestroysChildrenAndSetsActiveOnlyWhenItDiffers) {
    auto* parent = engine::GameObject::Create("parent");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("child", parent);
    ArtViewExtend::DestroyAllChild(parent->GetTransform());
    // A null parent is accepted and does nothing.
    ArtViewExtend::DestroyAllChild(nullptr);
    // The child count is read after a frame, once the destruction has been carried out.
    engine.RunFrames(1);
    EXPECT_EQ(parent->ChildCount(), 0u);

    ArtViewExtend::CheckAndSetActive(parent->GetTransform(), false);
    EXPECT_FALSE(parent->ActiveSelf());
    // The cast picks the Transform overload, which a bare nullptr would not name; a null target is
    // ignored.
    ArtViewExtend::CheckAndSetActive(static_cast<engine::Transform*>(nullptr), true);
}

}  // namespace
