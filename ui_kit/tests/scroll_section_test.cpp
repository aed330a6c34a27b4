/*
 * Checks the section pager as a whole: a manager, a row of pages in a scroll view and a tab bar
 * that must agree on the selected index. Swipes go in as pointer events through the canvas, tab
 * clicks and selections as direct calls. The pages and both of the manager's events write into one
 * shared trace, so a test can compare the order of notices across objects. The fixture wires
 * everything before Init, runs a frame to start the manager and then empties the trace. The last
 * two tests build a single tab without a manager.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/anim/animation_clip.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/animator_controller.h"
#include "engine/ui/anim/string_hash.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "ui_kit/scroll/base_scroll_view.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/tests/act_recorder.h"
#include "ui_kit/tests/scroll_fixture.h"

namespace Corvane::UI::testing {
namespace {

// Writes its life-cycle notices into the fixture's trace as page name, dot, notice, for example
// "home.WillDisappear". Without a trace it stays silent.
struct Page : UiSectionPage {
    std::vector<std::string>* trace = nullptr;
    void Note(const char* what) {
        if (trace) trace->push_back(PageName + "." + what);
    }
    void WillAppear() override { Note("WillAppear"); }
    void DidAppear() override { Note("DidAppear"); }
    void WillDisappear() override { Note("WillDisappear"); }
    void DidDisappear() override { Note("DidDisappear"); }
};

// Four sections on a canvas of 100 pixels per unit, driven through the event system; the one
// tagged `pageless` has no page.
class Sections : public ScrollTest {
protected:
    // The section whose tag equals `pageless` gets no SectionPrefab, which leaves a null entry in
    // the pager's page list. Tabs, tags and indices are the same either way: shop 0, home 1, team
    // 2, cards 3.
    explicit Sections(const std::string& pageless = "") {
        auto* canvasRect = RectTransform::Create("Canvas");
        canvas = canvasRect->GetGameObject()->AddComponent<engine::ui::Canvas>();
        // Ties pointer pixels to layout units: the 1170-pixel screen width is 11.7 units, the
        // width of one page.
        canvas->SetScaleFactor(100);
        canvasRect->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();

        auto* managerGo = RectTransform::Create("sections", canvasRect->GetGameObject())->GetGameObject();
        auto* pagerRect = Rect("pager", managerGo, {11.7f, 25.32f});
        auto* scrollRect = Rect("scroll", pagerRect->GetGameObject(), {11.7f, 25.32f});
        scrollRect->GetGameObject()->AddComponent<engine::ui::Image>();  // takes the drags
        content = Rect("content", scrollRect->GetGameObject(), {11.7f, 25.32f});
        auto* scroll = scrollRect->GetGameObject()->AddComponent<UiSectionViewScrollView>();
        scroll->vertical = false;
        pager = pagerRect->GetGameObject()->AddComponent<UiSectionView>();
        pager->uiScrollView = scroll;
        auto* barRect = Rect("bar", managerGo, {11.7f, 1.5f});
        bar = barRect->GetGameObject()->AddComponent<UiSectionBar>();
        bar->tempSectionButton = [](engine::GameObject* parent) {
            return Rect("button", parent, {2, 1.5f})->GetGameObject()->AddComponent<UiSectionButton>();
        };
        bar->tempSectionLine = [](engine::GameObject* parent) {
            return Rect("line", parent, {0.05f, 1})->GetGameObject()->AddComponent<UiSectionLine>();
        };

        manager = managerGo->AddComponent<UiSectionManager>();
        manager->_sectionView = pager;
        manager->_uiSectionBar = bar;
        // The tests count on starting from "home", which has a neighbour on both sides, so a swipe
        // in either direction has somewhere to go.
        manager->defaultSelectIndex = 1;
        std::vector<UiSectionViewData> datas;
        for (const char* tag : {"shop", "home", "team", "cards"}) {
            UiSectionViewData d;
            d.sectionTag = tag;
            d.BarText = tag;
            if (tag != pageless)
                d.SectionPrefab = [this](engine::GameObject* parent) {
                    auto* page = Rect("page", parent, {11.7f, 25.32f})->GetGameObject()->AddComponent<Page>();
                    page->trace = &trace;
                    return page;
                };
            datas.push_back(d);
        }
        // Both listeners share the trace with the pages. That is what lets a test see that "will"
        // precedes the pages' notices and "did" follows them.
        manager->OnSelectIndexWillChange.Add([this](int i, const std::string& reason) {
            trace.push_back("will " + std::to_string(i) + " " + reason);
        });
        manager->OnSelectIndexChanged.Add([this](int i) { trace.push_back("did " + std::to_string(i)); });
        manager->Init(std::move(datas));
        engine.Tick(kFrame);  // the manager starts
        // Starting the manager selects the default section, and whatever that reported must not
        // show up in a test's expected list.
        trace.clear();
    }

    // Page i is in view when this is 17.55 - 11.7 * i: 17.55 for page 0, 5.85 for page 1, -5.85
    // for page 2 and -17.55 for page 3.
    float X() const { return content->LocalPosition().x; }

    // A horizontal swipe through the canvas, one move a frame, released after `hold` frames.
    void Swipe(float fromX, float toX, int moves, int hold = 0) {
        // The height stays at 1266, the middle of the screen, so the movement is purely
        // horizontal.
        Vector2 from{fromX, 1266};
        events->InjectPointerDown(from);
        engine.Tick(kFrame);
        for (int i = 1; i <= moves; ++i) {
            // The moves are evenly spaced and the last one lands exactly on toX. From 900 to 200
            // in 10 moves, the finger goes 70 pixels a frame: 830, 760 and so on down to 200.
            events->InjectPointerMove({fromX + (toX - fromX) * i / moves, 1266});
            engine.Tick(kFrame);
        }
        for (int i = 0; i < hold; ++i) engine.Tick(kFrame);
        events->InjectPointerUp({toX, 1266});
        engine.Tick(kFrame);
    }

    engine::ui::Canvas* canvas = nullptr;
    engine::ui::EventSystem* events = nullptr;
    UiSectionManager* manager = nullptr;
    UiSectionView* pager = nullptr;
    UiSectionBar* bar = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Sections, PagesSitSideBySideAndTheDefaultIsShown) {
    ASSERT_EQ(pager->Pages().size(), 4u);
    std::vector<float> xs;
    for (auto* p : pager->Pages())
        xs.push_back(dynamic_cast<RectTransform*>(p->GetTransform())->LocalPosition().x);
    // Four pages of 11.7 are 46.8 wide and centred on the content, so the first one's centre is at
    // -23.4 + 5.85 = -17.55 and the others follow at steps of 11.7.
    EXPECT_NEAR(xs[0], -17.55f, 1e-4);
    EXPECT_NEAR(xs[1], -5.85f, 1e-4);
    EXPECT_NEAR(xs[2], 5.85f, 1e-4);
    EXPECT_NEAR(xs[3], 17.55f, 1e-4);
    EXPECT_NEAR(X(), 5.85f, 1e-4);
    // Without animation the pages are in place when the call returns. The bar still slides, which
    // is why its check comes after some frames.
    manager->SetSelectIndex(2, false, "test");
    EXPECT_NEAR(X(), -5.85f, 1e-4);
    // The selected button slides into its wide slot.
    Frames(40);
    auto* selected = manager->SectionButtons()[2];
    // Measured from the bar's left edge at -5.85: two slots of 2.175 lie before tab 2, and its
    // centre is 1.5 further on, so -5.85 + 4.35 + 1.5 = 0.
    EXPECT_NEAR(dynamic_cast<RectTransform*>(selected->GetTransform())->LocalPosition().x,
                -5.85f + 2 * 2.175f + 1.5f, 1e-4);
    EXPECT_EQ(bar->SelectIndex(), 2);
}

// One release of the finger, described by how far and how fast it went, and the page it should
// lead to.
struct SwipeCase {
    std::string name;
    float percent;   // of the screen width; negative is to the left
    float velocity;  // units per second at the release
    int expected;    // page reached from page 1
};
// Lets the test framework print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const SwipeCase& c) {
    return os << c.name;
}

// The fixture is built anew for each case, so each one starts from page 1.
class SwipeThresholds : public Sections, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeThresholds, DistanceOrSpeedMovesOnePage) {
    const auto& c = GetParam();
    // Calls the decision directly, because a simulated swipe could not set distance and speed
    // independently. A share of -0.3 is -351 pixels, which needs speed to turn the page; -0.6 is
    // -702 pixels, which turns it even at speed 0.
    pager->CheckToMovePage(c.percent * 1170, c.velocity, UiSectionView::ChangeReasonDrag, false);
    EXPECT_EQ(pager->CurSelectedIndex(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwipeThresholds,
                         ::testing::Values(SwipeCase{"ShortAndSlowStays", -0.3f, 0.5f, 1},
                                           SwipeCase{"ShortAndFastMoves", -0.3f, -1.5f, 2},
                                           SwipeCase{"LongMovesWhateverTheSpeed", -0.6f, 0, 2},
                                           SwipeCase{"LongToTheRightGoesBack", 0.6f, 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Sections, TheRestOfAMoveIsShorterTheFartherTheFingerWent) {
    // Both values fit 0.5 s times the share of the page still to go: with 0.6 covered, 0.4 is left
    // and takes 0.2 s; with nothing covered, the full 0.5 s.
    EXPECT_NEAR(pager->GetAnimDuration(0.6f * 1170), 0.2f, 1e-5);
    EXPECT_NEAR(pager->GetAnimDuration(0), 0.5f, 1e-5);
}

TEST_F(Sections, ASwipeThroughTheCanvasMovesToTheNextPageWithTheNoticesInOrder) {
    Swipe(900, 200, 10);  // 60% of the screen to the left
    // Checked before further frames run: the release itself announces the change, with the reason,
    // while the pages are still on their way.
    EXPECT_EQ(trace.front(), "will 2 ChangeReasonDrag");
    EXPECT_EQ(bar->SelectIndex(), 2);  // the bar moves as the change starts
    Frames(40);
    EXPECT_NEAR(X(), -5.85f, 1e-3);
    std::vector<std::string> expected{"will 2 ChangeReasonDrag", "home.WillDisappear", "team.WillAppear",
                                      "home.DidDisappear",       "team.DidAppear",     "did 2"};
    // Compares the whole trace, so a notice that is missing, doubled or out of place fails the
    // test. The "Did" notices belong to the end of the move and need the frames above.
    EXPECT_EQ(trace, expected);
}

// The list covers most of the page and is hit first by the press. With TriggerOther on, a sideways
// swipe that starts on it still turns the page, and the list itself stays where it is.
TEST_F(Sections, AHorizontalSwipeOnAVerticalListInsideAPageMovesThePages) {
    auto* page = pager->Pages()[1]->GetGameObject();
    auto* listRect = Rect("list", page, {11.7f, 20});
    listRect->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* listContent = Rect("listContent", listRect->GetGameObject(), {11.7f, 60});
    auto* list = listRect->GetGameObject()->AddComponent<BaseScrollView>();
    list->TriggerOther = true;
    list->Init();
    // At 60 units in a 20-unit view the list has room to scroll, so an unchanged y means that it
    // left the swipe alone and not that it had nowhere to go.
    list->SetContentSize({11.7f, 60});
    list->SetContentLocalPosition();
    // Read after the content has been sized and placed, since both steps may move it.
    float listY = listContent->LocalPosition().y;
    Swipe(900, 200, 10);
    Frames(40);
    EXPECT_EQ(pager->CurSelectedIndex(), 2);
    EXPECT_FLOAT_EQ(listContent->LocalPosition().y, listY);
}

TEST_F(Sections, DraggingLeftOnTheLastPageSnapsBackWithoutNotices) {
    manager->SetSelectIndex(3, false, "test");
    // The jump to the last page leaves its own notices, which would hide whether the swipe adds
    // any.
    trace.clear();
    Swipe(900, 200, 10);
    Frames(40);
    EXPECT_EQ(pager->CurSelectedIndex(), 3);
    // There is no page 4 to the right, so the content returns to the resting place of page 3.
    EXPECT_NEAR(X(), -17.55f, 1e-3);
    EXPECT_TRUE(trace.empty());
}

// The click comes five frames into the animated move from page 1 to page 0. The old move must
// deliver its closing notices before the new one announces itself; otherwise "shop" would be told
// to disappear before it was told that it had appeared.
TEST_F(Sections, ATabClickDuringAMoveFinishesThatMoveFirst) {
    manager->SetSelectIndex(0, true, "test");
    Frames(5);
    // Removes the opening notices of the move to page 0, so the expected list begins with its
    // closing ones.
    trace.clear();
    manager->SectionButtons()[3]->OnClick();
    std::vector<std::string> expected{
        "home.DidDisappear",           "shop.DidAppear",     "did 0",
        "will 3 ChangeReasonClickTab", "shop.WillDisappear", "cards.WillAppear"};
    // No frame has passed since the click, so all six notices were sent inside OnClick. The
    // closing notices of the move to "cards" are still to come and are rightly absent.
    EXPECT_EQ(trace, expected);
    Frames(40);
    EXPECT_EQ(pager->CurSelectedIndex(), 3);
}

// Covers three requests: the section already selected, a tag that no section has, and an index
// beyond the last one, 3. None of them may send even a "will" notice.
TEST_F(Sections, RepeatedOrUnknownSelectionsDoNothing) {
    manager->SetSelectIndex(1, true, "test");
    manager->SetSelectPageTag("missing", true, "test");
    manager->SetSelectIndex(7, true, "test");
    // Gives a wrongly started move the time to show itself in the trace.
    Frames(40);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(manager->ContainsSection("team"));
    EXPECT_FALSE(manager->ContainsSection("missing"));
    manager->SetSelectPageTag("cards", false, "test");
    EXPECT_EQ(manager->CurrentSelectedIndex(), 3);
}

// "team" has no page yet: it cannot be selected, by tab, tag or drag.
class PagelessSection : public Sections {
protected:
    PagelessSection() : Sections("team") {}
};

TEST_F(PagelessSection, ItsTabItsTagAndADragTowardsItLeaveTheSelectionWhereItIs) {
    EXPECT_FALSE(manager->IsSelectable(2));
    EXPECT_TRUE(manager->IsSelectable(1));
    // The null entry keeps its place, so page, tab and section indices still match. Code that
    // walks the pages has to expect it.
    EXPECT_EQ(pager->Pages()[2], nullptr);
    const auto buttonX = [this](int i) {
        return dynamic_cast<RectTransform*>(manager->SectionButtons()[i]->GetTransform())->LocalPosition().x;
    };
    // The bar must have finished sliding before its layout is taken as the reference.
    Frames(40);
    const float before = buttonX(2);

    manager->SectionButtons()[2]->OnClick();
    manager->SetSelectPageTag("team", true, "test");
    Swipe(900, 200, 10);  // 60% of the screen to the left, towards "team"
    Frames(40);
    EXPECT_EQ(pager->CurSelectedIndex(), 1);
    EXPECT_EQ(bar->SelectIndex(), 1);
    EXPECT_NEAR(X(), 5.85f, 1e-3) << "the pages spring back";
    EXPECT_NEAR(buttonX(2), before, 1e-4) << "the bar keeps its layout";
    // A refused selection is dropped before it is announced: neither the tab, the tag nor the
    // swipe leaves a "will" notice.
    EXPECT_TRUE(trace.empty());

    // The sections with pages still answer.
    Swipe(200, 900, 10);
    Frames(40);
    EXPECT_EQ(pager->CurSelectedIndex(), 0);
}

TEST_F(Sections, ATabClickIsReportedAsAButtonClickBeforeTheSelectionMoves) {
    ActRecorder acts;
    // Puts the recorded acts into the same trace as the selection notices, which is the only way
    // their order can be compared here.
    acts.TraceInto(&trace);
    auto* tab = manager->SectionButtons()[2];
    tab->OnClick();
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], "act 1");
    EXPECT_EQ(trace[1], "will 2 ChangeReasonClickTab");
    ASSERT_EQ(acts.Acts().size(), 1u);
    EXPECT_EQ(acts.Acts()[0].source, tab);
}

// A tab's marks: all hidden when the tab is set up; each Show shows only what it names.
TEST_F(ScrollTest, ATabsMarksStartHiddenAndShowOnlyWhatIsAsked) {
    auto* go = Rect("tab", nullptr, {2, 1.5f})->GetGameObject();
    auto* mark = go->AddComponent<UiSectionButtonMark>();
    // Builds a label point with a green and a red child, each carrying its own text, so a test can
    // tell which of the two was switched on and written to.
    auto point = [go](const char* name) {
        auto* p = Rect(name, go, {1, 1})->GetGameObject()->AddComponent<UiSectionButtonMark::UiLabelPoint>();
        p->greenGo = Rect("green", p->GetGameObject(), {1, 1})->GetGameObject();
        p->redGo = Rect("red", p->GetGameObject(), {1, 1})->GetGameObject();
        p->greenText = p->greenGo->AddComponent<engine::ui::Text>();
        p->redText = p->redGo->AddComponent<engine::ui::Text>();
        return p;
    };
    mark->SetSelectedPoint(point("selected"));
    mark->SetUnselectPoint(point("unselected"));
    mark->SetUnselectGoldenBackground(Rect("golden", go, {2, 1.5f})->GetGameObject());
    auto* tab = go->AddComponent<UiSectionButton>();
    tab->buttonMark = mark;
    // The marks are attached before this call, so that setting up the tab finds them and hides
    // them.
    tab->Init(0, {}, nullptr);
    auto* selected = mark->selectedPoint->GetGameObject();
    auto* unselected = mark->unSelectPoint->GetGameObject();
    EXPECT_FALSE(selected->ActiveSelf());
    EXPECT_FALSE(unselected->ActiveSelf());
    EXPECT_FALSE(mark->unSelectGoldenBackground->ActiveSelf());

    mark->ShowUnselectRedPoint("3");
    EXPECT_TRUE(unselected->ActiveSelf());
    EXPECT_TRUE(mark->unSelectPoint->redGo->ActiveSelf());
    // Naming the red label shows the point and its red child, while the green child under the same
    // point has to be off.
    EXPECT_FALSE(mark->unSelectPoint->greenGo->ActiveSelf());
    EXPECT_EQ(mark->unSelectPoint->redText->GetText(), "3");
    EXPECT_FALSE(selected->ActiveSelf()) << "the other point stays hidden";
    mark->ShowSelectedGreenPoint("New");
    EXPECT_TRUE(selected->ActiveSelf());
    EXPECT_EQ(mark->selectedPoint->greenText->GetText(), "New");
    mark->ShowUnSelectGoldenBackground();
    EXPECT_TRUE(mark->unSelectGoldenBackground->ActiveSelf());

    // At this point all three marks are visible, so each check below sees a real change.
    mark->HideAll();
    EXPECT_FALSE(selected->ActiveSelf());
    EXPECT_FALSE(unselected->ActiveSelf());
    EXPECT_FALSE(mark->unSelectGoldenBackground->ActiveSelf());
}

// A tab shows its section's icon in both looks; choosing it plays the selected look's cutover.
TEST_F(ScrollTest, ATabShowsItsSectionIconAndPlaysTheCutoverWhenChosen) {
    using namespace engine::anim;
    auto atlas = std::make_shared<engine::ui::SpriteAtlas>("tabs");
    // The sprite's name is the key by which a section's BarIcon finds it in the registered
    // atlases.
    auto icon = engine::ui::Sprite::Create(std::make_shared<engine::ui::Texture2D>(2, 2), "tab_star");
    atlas->Add(icon);
    engine::ui::SpriteResources::AddAtlas(atlas);
    auto* go = Rect("tab", nullptr, {2, 1.5f})->GetGameObject();
    auto* tab = go->AddComponent<UiSectionButton>();
    tab->selectedIcon = Rect("selected", go, {2, 1.5f})->GetGameObject();
    tab->nonSelectedIcon = Rect("unselected", go, {2, 1.5f})->GetGameObject();
    tab->selectIcon = tab->selectedIcon->AddComponent<engine::ui::Image>();
    tab->unSelectIcon = tab->nonSelectedIcon->AddComponent<engine::ui::Image>();
    auto controller = std::make_shared<AnimatorController>();
    AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.nameHash = StringToHash(layer.name);
    // The select state needs the exact name the button plays, so it is taken from the button's own
    // constant. "Idle" gives the animator another state to be in.
    for (const char* name : {"Idle", UiSectionButton::SelectAnimName}) {
        AnimatorState state;
        state.name = name;
        state.nameHash = StringToHash(name);
        // A state can be addressed by its bare name or by layer and name, such as "Base
        // Layer.Idle", so both hashes are filled in.
        state.fullPathHash = StringToHash(std::string("Base Layer.") + name);
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 0.3f;
        state.clip = clip;
        layer.states.push_back(state);
    }
    controller->layers.push_back(std::move(layer));
    auto* animator = tab->selectedIcon->AddComponent<Animator>();
    animator->SetController(controller);
    engine.Tick(kFrame);

    UiSectionViewData data;
    data.BarIcon = "tab_star";
    tab->Init(0, data, nullptr);
    EXPECT_EQ(tab->selectIcon->GetSprite(), icon);
    EXPECT_EQ(tab->unSelectIcon->GetSprite(), icon);

    tab->UpdateUi(true);
    // The state is read after one frame, far short of the clip's 0.3 s, so the cutover is still
    // playing when it is checked.
    engine.Tick(kFrame);
    EXPECT_TRUE(tab->selectedIcon->ActiveSelf());
    EXPECT_FALSE(tab->nonSelectedIcon->ActiveSelf());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(UiSectionButton::SelectAnimName));

    data.BarIcon = "no_such_icon";
    tab->Init(0, data, nullptr);
    EXPECT_EQ(tab->selectIcon->GetSprite(), icon) << "an icon no atlas has keeps the picture";
    // The atlas registry is shared by the whole process; left filled, it would offer "tab_star" to
    // later tests.
    engine::ui::SpriteResources::Clear();
}

}  // namespace
}  // namespace Corvane::UI::testing
