#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::testing {
namespace {

using ui::Color;
using ui::RectTransform;
using ui::Vector2;

// A root canvas over the whole 1080 x 1920 screen (one canvas unit per pixel) with an event
// system; rectangles are placed by their centre in screen pixels.
class UiInput : public EngineTest {
protected:
    UiInput() {
        canvas = MakeCanvas("Canvas", 0);
        events = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    }

    RectTransform* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* rt = RectTransform::Create(name);
        auto* c = rt->GetGameObject()->AddComponent<ui::Canvas>();
        c->SetSortingOrder(sortingOrder);
        rt->GetGameObject()->AddComponent<ui::GraphicRaycaster>();
        return rt;
    }

    // Pinned to the parent's bottom-left corner, so under the root canvas centre is in pixels.
    RectTransform* MakeRect(const std::string& name, RectTransform* parent, Vector2 center, Vector2 size) {
        auto* rt = RectTransform::Create(name, parent->GetGameObject());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetAnchoredPosition(center);
        rt->SetSizeDelta(size);
        return rt;
    }

    ui::Image* MakeImage(const std::string& name, RectTransform* parent, Vector2 center, Vector2 size) {
        return MakeRect(name, parent, center, size)->GetGameObject()->AddComponent<ui::Image>();
    }

    // A button whose clicks are written to the trace under its name.
    ui::Button* MakeButton(const std::string& name, RectTransform* parent, Vector2 center,
                           Vector2 size = {200, 100}) {
        auto* image = MakeImage(name, parent, center, size);
        auto* button = image->GetGameObject()->AddComponent<ui::Button>();
        button->onClick.Add([this, name] { trace.push_back("click " + name); });
        return button;
    }

    void Click(Vector2 at) {
        events->InjectPointerDown(at);
        events->InjectPointerUp(at);
        engine.Tick(1 / 60.0);
    }

    // Press, moves one frame apart, release.
    void Drag(std::vector<Vector2> path) {
        events->InjectPointerDown(path.front());
        engine.Tick(1 / 60.0);
        for (std::size_t i = 1; i < path.size(); ++i) {
            events->InjectPointerMove(path[i]);
            engine.Tick(1 / 60.0);
        }
        events->InjectPointerUp(path.back());
        engine.Tick(1 / 60.0);
    }

    RectTransform* canvas = nullptr;
    ui::EventSystem* events = nullptr;
};

void ExpectColor(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-3) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3) << what;
    EXPECT_NEAR(got.a, want.a, 1e-3) << what;
}

// --- routing -------------------------------------------------------------------------------

TEST_F(UiInput, ClickReachesTopMostButtonOnly) {
    MakeButton("under", canvas, {540, 960});
    MakeButton("over", canvas, {560, 960});  // later sibling: drawn on top
    Click({550, 960});
    EXPECT_EQ(trace, (std::vector<std::string>{"click over"}));

    // Where only the lower one lies, it gets the click.
    trace.clear();
    Click({445, 960});
    EXPECT_EQ(trace, (std::vector<std::string>{"click under"}));

    // A canvas sorted higher draws, and so takes clicks, above one that comes later.
    auto* top = MakeCanvas("Popup", 5);
    top->GetGameObject()->SetSiblingIndex(0);
    MakeButton("popup", top, {550, 960});
    trace.clear();
    Click({550, 960});
    EXPECT_EQ(trace, (std::vector<std::string>{"click popup"}));

    // A canvas without a raycaster takes no input: the click reaches the canvas below.
    top->GetGameObject()->GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);
    trace.clear();
    Click({550, 960});
    EXPECT_EQ(trace, (std::vector<std::string>{"click over"}));

    // Nothing under the pointer: nothing happens.
    trace.clear();
    Click({10, 10});
    EXPECT_TRUE(trace.empty());
}

struct ThroughCase {
    const char* name;
    std::function<void(ui::Button* over)> setup;
    const char* expected;  // the button that gets the click, or "" for none
    friend void PrintTo(const ThroughCase& c, std::ostream* os) { *os << c.name; }
};

class UiInputThrough : public UiInput, public ::testing::WithParamInterface<ThroughCase> {};

TEST_P(UiInputThrough, ClickGoesThroughOnlyWhatDoesNotTakeRaycasts) {
    MakeButton("under", canvas, {540, 960});
    auto* over = MakeButton("over", canvas, {540, 960});
    GetParam().setup(over);
    Click({540, 960});
    std::vector<std::string> want;
    if (*GetParam().expected) want.push_back(std::string("click ") + GetParam().expected);
    EXPECT_EQ(trace, want);
}

INSTANTIATE_TEST_SUITE_P(
    UiInput, UiInputThrough,
    ::testing::Values(
        ThroughCase{"Plain", [](ui::Button*) {}, "over"},
        ThroughCase{"NotRaycastTarget",
                    [](ui::Button* b) { b->GetComponent<ui::Image>()->SetRaycastTarget(false); }, "under"},
        ThroughCase{"GroupNotBlockingRaycasts",
                    [](ui::Button* b) {
                        b->GetGameObject()->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
                    },
                    "under"},
        // A disabled group still catches the pointer: the click is swallowed, not passed on.
        ThroughCase{"GroupNotInteractable",
                    [](ui::Button* b) {
                        b->GetGameObject()->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
                    },
                    ""},
        ThroughCase{"ObjectInactive", [](ui::Button* b) { b->GetGameObject()->SetActive(false); }, "under"},
        ThroughCase{"NestedCanvasUsesTheRootsRaycaster",
                    [](ui::Button* b) {
                        // A nested canvas sorted on its own is hit-tested through its root's raycaster.
                        auto* go = b->GetGameObject();
                        auto* c = go->AddComponent<ui::Canvas>();
                        c->SetOverrideSorting(true);
                        c->SetSortingOrder(3);
                    },
                    "over"},
        ThroughCase{"OutsideMask",
                    [](ui::Button* b) {
                        // Clipped away by a mask that does not cover the pointer.
                        auto* rt = dynamic_cast<RectTransform*>(b->GetTransform());
                        auto* holder = RectTransform::Create("holder", rt->ParentRect()->GetGameObject());
                        holder->SetAnchorMin({0, 0});
                        holder->SetAnchorMax({0, 0});
                        holder->SetAnchoredPosition({100, 100});
                        holder->SetSizeDelta({50, 50});
                        holder->GetGameObject()->AddComponent<ui::RectMask2D>();
                        b->GetGameObject()->SetParent(holder->GetGameObject());
                        rt->SetAnchoredPosition({540 - 75, 960 - 75});
                    },
                    "under"}),
    [](const ::testing::TestParamInfo<ThroughCase>& info) { return std::string(info.param.name); });

// Records the drag and scroll events it gets.
struct DragProbe : Behaviour,
                   ui::IBeginDragHandler,
                   ui::IDragHandler,
                   ui::IEndDragHandler,
                   ui::IScrollHandler {
    std::vector<std::string>* trace = nullptr;
    void OnBeginDrag(ui::PointerEventData& e) override { Log("begin", e.position); }
    void OnDrag(ui::PointerEventData& e) override { Log("drag", e.position); }
    void OnEndDrag(ui::PointerEventData& e) override { Log("end", e.position); }
    void OnScroll(ui::PointerEventData& e) override { Log("scroll", e.scrollDelta); }
    void Log(const std::string& what, Vector2 v) {
        trace->push_back(what + " " + std::to_string(static_cast<int>(v.x)) + "," +
                         std::to_string(static_cast<int>(v.y)));
    }
};

TEST_F(UiInput, DragsAndScrollsGoToTheNearestHandlerAboveTheHit) {
    auto* panel = MakeImage("panel", canvas, {540, 960}, {600, 600});
    auto* probe = panel->GetGameObject()->AddComponent<DragProbe>();
    probe->trace = &trace;
    auto* panelRect = dynamic_cast<RectTransform*>(panel->GetTransform());
    // Child coordinates are relative to the panel's bottom-left (240, 660).
    auto* button = MakeButton("item", panelRect, {300, 300});
    button->onClick.Add([this] { trace.push_back("clicked"); });

    // A move under the threshold is no drag: the press stays a click.
    Drag({{540, 960}, {545, 963}});
    EXPECT_EQ(trace, (std::vector<std::string>{"click item", "clicked"}));

    // A longer move begins a drag on the panel from the button: the button is let go, no click.
    trace.clear();
    Drag({{540, 960}, {540, 1000}, {540, 1100}});
    EXPECT_EQ(trace,
              (std::vector<std::string>{"begin 540,1000", "drag 540,1000", "drag 540,1100", "end 540,1100"}));
    EXPECT_FALSE(button->IsPressed());

    // A scroll over the button reaches the panel.
    trace.clear();
    events->InjectScroll({540, 960}, {0, 3});
    engine.Tick(1 / 60.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"scroll 0,3"}));

    // A release never pressed, and moves without a press, do nothing.
    trace.clear();
    events->InjectPointerMove({600, 900});
    events->InjectPointerUp({600, 900});
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(trace.empty());
}

TEST_F(UiInput, ThrowingListenerIsLoggedAndInputGoesOn) {
    auto* button = MakeButton("b", canvas, {540, 960});
    button->onClick.Add([] { throw std::runtime_error("listener broke"); });
    Click({540, 960});
    Click({540, 960});
    EXPECT_EQ(trace, (std::vector<std::string>{"click b", "click b"}));
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
    // The press ended despite the throw.
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(UiInput, LostReleasesAndDormantInputLeaveNoControlStuck) {
    auto* a = MakeButton("a", canvas, {300, 960});
    MakeButton("b", canvas, {800, 960});
    // A second press of the same pointer with no release between: the first press ends first,
    // without a click.
    events->InjectPointerDown({300, 960});
    events->InjectPointerDown({800, 960});
    events->InjectPointerUp({800, 960});
    engine.Tick(1 / 60.0);
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(trace, (std::vector<std::string>{"click b"}));

    // Input offered while the event system sleeps is not replayed when it wakes.
    trace.clear();
    events->SetEnabled(false);
    events->InjectPointerDown({300, 960});
    events->InjectPointerUp({300, 960});
    events->SetEnabled(true);
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(events->QueuedCount(), 0u);
}

// --- looks ---------------------------------------------------------------------------------

TEST_F(UiInput, ButtonShowsItsStateAndIgnoresClicksWhenNotInteractable) {
    auto* button = MakeButton("b", canvas, {540, 960});
    auto* image = button->GetComponent<ui::Image>();
    ui::ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.disabledColor = {1, 1, 1, 0.5f};
    colors.selectedColor = {1, 1, 1, 1};
    colors.fadeDuration = 0;
    button->SetColors(colors);
    image->SetColor({1, 0.5f, 0, 1});
    engine.Tick(1 / 60.0);
    ExpectColor(image->GetColor(), {1, 0.5f, 0, 1}, "normal");

    events->InjectPointerDown({540, 960});
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(button->IsPressed());
    ExpectColor(image->GetColor(), {0.5f, 0.25f, 0, 1}, "pressed");
    events->InjectPointerUp({540, 960});
    engine.Tick(1 / 60.0);
    ExpectColor(image->GetColor(), {1, 0.5f, 0, 1}, "released");

    button->SetInteractable(false);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(button->CurrentSelectionState(), ui::Selectable::SelectionState::Disabled);
    ExpectColor(image->GetColor(), {1, 0.5f, 0, 0.5f}, "disabled");
    trace.clear();
    Click({540, 960});
    EXPECT_TRUE(trace.empty());
    ExpectColor(image->GetColor(), {1, 0.5f, 0, 0.5f}, "disabled after a press");

    // A colour set on the graphic by game code is its new own colour under the tint.
    image->SetColor({0, 0, 1, 1});
    button->SetInteractable(true);
    engine.Tick(1 / 60.0);
    ExpectColor(image->GetColor(), {0, 0, 1, 1}, "interactable again");

    // A canvas group above disables it the same way.
    auto* group = button->GetGameObject()->AddComponent<ui::CanvasGroup>();
    group->SetInteractable(false);
    engine.Tick(1 / 60.0);
    EXPECT_FALSE(button->IsInteractable());
    ExpectColor(image->GetColor(), {0, 0, 1, 0.5f}, "group off");
    Click({540, 960});
    EXPECT_TRUE(trace.empty());
}

TEST_F(UiInput, TintFadesOverItsDurationInUnscaledTime) {
    auto* button = MakeButton("b", canvas, {540, 960});
    auto* image = button->GetComponent<ui::Image>();
    ui::ColorBlock colors;
    colors.pressedColor = {0, 0, 0, 1};
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    Time::SetTimeScale(0);  // paused game: the look still fades
    events->InjectPointerDown({540, 960});
    engine.Tick(0.05);
    EXPECT_GT(image->GetColor().r, 0.05f);
    EXPECT_LT(image->GetColor().r, 0.95f);
    engine.RunFrames(3, 0.05);
    ExpectColor(image->GetColor(), {0, 0, 0, 1}, "faded to pressed");
    Time::SetTimeScale(1);
}

// --- toggles -------------------------------------------------------------------------------

TEST_F(UiInput, TogglesInAGroupKeepExactlyOneOn) {
    auto* groupObject = MakeRect("group", canvas, {540, 960}, {1080, 400});
    auto* group = groupObject->GetGameObject()->AddComponent<ui::ToggleGroup>();
    std::vector<ui::Toggle*> toggles;
    std::vector<ui::Image*> checks;
    for (int i = 0; i < 3; ++i) {
        std::string name = "t" + std::to_string(i);
        auto* bg = MakeImage(name, canvas, {200.0f + 300 * i, 960}, {200, 200});
        auto* toggle = bg->GetGameObject()->AddComponent<ui::Toggle>();
        auto* check =
            MakeImage("check", dynamic_cast<RectTransform*>(bg->GetTransform()), {100, 100}, {50, 50});
        check->SetRaycastTarget(false);
        toggle->SetGraphic(check);
        toggle->SetGroup(group);
        toggle->onValueChanged.Add([this, name](bool on) { trace.push_back(name + (on ? " on" : " off")); });
        toggles.push_back(toggle);
        checks.push_back(check);
    }
    engine.Tick(1 / 60.0);  // the group starts with its first member on
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(trace, (std::vector<std::string>{"t0 on"}));

    trace.clear();
    Click({500, 960});
    EXPECT_EQ(trace, (std::vector<std::string>{"t0 off", "t1 on"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<ui::Toggle*>{toggles[1]}));
    EXPECT_FALSE(checks[0]->Enabled());
    EXPECT_TRUE(checks[1]->Enabled());

    // The one that is on cannot be clicked off while the group needs one on.
    trace.clear();
    Click({500, 960});
    EXPECT_TRUE(toggles[1]->IsOn());

    group->SetAllowSwitchOff(true);
    trace.clear();
    Click({500, 960});
    EXPECT_EQ(trace, (std::vector<std::string>{"t1 off"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    // Without the group a toggle switches freely; setting without notify tells no one.
    toggles[2]->SetGroup(nullptr);
    toggles[2]->SetIsOnWithoutNotify(true);
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(toggles[0]->IsOn());
}

// --- slider --------------------------------------------------------------------------------

class UiSlider : public UiInput {
protected:
    UiSlider() {
        // A 1000-pixel track from x = 40 to 1040 at y = 960, its handle area the same.
        auto* root = MakeRect("slider", canvas, {540, 960}, {1000, 40});
        slider = root->GetGameObject()->AddComponent<ui::Slider>();
        auto* fillArea = RectTransform::Create("fill area", root->GetGameObject());
        fillArea->SetAnchorMin({0, 0});
        fillArea->SetAnchorMax({1, 1});
        fillArea->SetSizeDelta({0, 0});
        fill = RectTransform::Create("fill", fillArea->GetGameObject());
        fill->SetSizeDelta({0, 0});
        fill->GetGameObject()->AddComponent<ui::Image>()->SetRaycastTarget(false);
        auto* handleArea = RectTransform::Create("handle area", root->GetGameObject());
        handleArea->SetAnchorMin({0, 0});
        handleArea->SetAnchorMax({1, 1});
        handleArea->SetSizeDelta({0, 0});
        handle = RectTransform::Create("handle", handleArea->GetGameObject());
        handle->SetSizeDelta({40, 60});
        auto* handleImage = handle->GetGameObject()->AddComponent<ui::Image>();
        slider->SetTargetGraphic(handleImage);
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // The track itself takes the press.
        root->GetGameObject()->AddComponent<ui::Image>();
        slider->onValueChanged.Add([this](float v) { values.push_back(v); });
    }

    ui::Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(UiSlider, FollowsAPressAndADragAlongItsTrack) {
    Drag({{290, 960}, {790, 970}, {1500, 960}});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4);  // pressed a quarter along
    EXPECT_NEAR(values[1], 0.75f, 1e-4);  // dragged from the first move: no threshold
    EXPECT_NEAR(values[2], 1.0f, 1e-4);   // past the end: clamped
    EXPECT_NEAR(fill->AnchorMax().x, 1.0f, 1e-4);
    EXPECT_NEAR(handle->WorldRect().Center().x, 1040, 0.01);

    // Grabbing the handle off its centre does not make it jump.
    values.clear();
    Drag({{1030, 960}, {530, 960}});
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.5f, 1e-4);

    // Reversed, whole numbers in [0, 10].
    slider->SetDirection(ui::Slider::Direction::RightToLeft);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(0);
    values.clear();
    Drag({{290, 960}});
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 8.0f);  // 7.5 rounds up
    EXPECT_NEAR(fill->AnchorMin().x, 0.2f, 1e-4);

    // Not interactable: a drag changes nothing.
    values.clear();
    slider->SetInteractable(false);
    Drag({{900, 960}, {100, 960}});
    EXPECT_TRUE(values.empty());
}

// --- input field ---------------------------------------------------------------------------

class UiInputField : public UiInput {
protected:
    UiInputField() {
        auto* bg = MakeImage("field", canvas, {540, 960}, {600, 80});
        field = bg->GetGameObject()->AddComponent<ui::InputField>();
        auto* rt = dynamic_cast<RectTransform*>(bg->GetTransform());
        label = MakeRect("text", rt, {300, 40}, {580, 70})->GetGameObject()->AddComponent<ui::Text>();
        label->SetRaycastTarget(false);
        placeholder = MakeRect("hint", rt, {300, 40}, {580, 70})->GetGameObject()->AddComponent<ui::Text>();
        placeholder->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.Add([this](const std::string& t) { trace.push_back("changed " + t); });
        field->onSubmit.Add([this](const std::string& t) { trace.push_back("submit " + t); });
        field->onEndEdit.Add([this](const std::string& t) { trace.push_back("end " + t); });
    }

    void Type(const std::string& text) {
        events->InjectText(text);
        engine.Tick(1 / 60.0);
    }
    void Press(ui::Key key) {
        events->InjectKey(key);
        engine.Tick(1 / 60.0);
    }

    ui::InputField* field = nullptr;
    ui::Text* label = nullptr;
    ui::Text* placeholder = nullptr;
};

TEST_F(UiInputField, ValidationHookAndLimitDecideEachCharacter) {
    // Latin letters and spaces only, upper-cased; the hook sees the text and the caret.
    std::vector<std::string> seen;
    field->SetOnValidateInput([&](const std::string& text, int index, char32_t ch) -> char32_t {
        seen.push_back(text + "@" + std::to_string(index));
        if (ch == U' ') return ch;
        if (ch >= U'a' && ch <= U'z') return ch - U'a' + U'A';
        if (ch >= U'A' && ch <= U'Z') return ch;
        return 0;
    });
    field->SetCharacterLimit(4);

    Type("abc");  // not focused: ignored
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(placeholder->Enabled());

    Click({540, 960});
    EXPECT_TRUE(field->IsFocused());
    Type("a1\xC3\xA9 b");  // the digit and the accented letter are refused
    EXPECT_EQ(field->GetText(), "A B");
    EXPECT_EQ(label->GetText(), "A B");
    EXPECT_FALSE(placeholder->Enabled());
    EXPECT_EQ(seen, (std::vector<std::string>{"@0", "A@1", "A@1", "A@1", "A @2"}));
    Type("cd");  // the limit of four stops "d" before the hook is asked
    EXPECT_EQ(field->GetText(), "A BC");
    EXPECT_EQ(seen.size(), 6u);

    // Editing at the caret.
    Press(ui::Key::Home);
    Press(ui::Key::Delete);
    Press(ui::Key::End);
    Press(ui::Key::Backspace);
    EXPECT_EQ(field->GetText(), " B");
    Type("\xFF\xFEq\n");  // broken UTF-8 and a line break are refused, not crashed on
    EXPECT_EQ(field->GetText(), " BQ");

    trace.clear();
    Press(ui::Key::Return);
    EXPECT_EQ(trace, (std::vector<std::string>{"submit  BQ", "end  BQ"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(UiInputField, EscapeRestoresAndSelectingElsewhereEndsTheEdit) {
    field->SetText("<b>Ann</b>");
    EXPECT_FALSE(label->SupportRichText());  // typed tags are shown as typed
    MakeButton("other", canvas, {540, 500});

    Click({540, 960});
    Type("ie");
    trace.clear();
    Press(ui::Key::Escape);
    EXPECT_EQ(field->GetText(), "<b>Ann</b>");
    EXPECT_EQ(trace, (std::vector<std::string>{"changed <b>Ann</b>", "end <b>Ann</b>"}));

    Click({540, 960});
    Type("!");
    trace.clear();
    Click({540, 500});
    EXPECT_EQ(trace, (std::vector<std::string>{"end <b>Ann</b>!", "click other"}));
    EXPECT_FALSE(field->IsFocused());
    Type("x");
    EXPECT_EQ(field->GetText(), "<b>Ann</b>!");
}

// Reads, in its update, where the primary pointer went down and up this frame.
class EdgeProbe final : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void Update() override {
        auto* es = ui::EventSystem::Current();
        std::string frame;
        if (const auto* down = es->PrimaryDownThisFrame()) frame += "down " + std::to_string(int(down->x));
        if (const auto* up = es->PrimaryUpThisFrame()) frame += " up " + std::to_string(int(up->x));
        seen.push_back(frame);
    }
};

TEST_F(UiInput, ThePrimaryPointersPressAndReleaseAreSeenInTheirFrameWhateverTheyHit) {
    auto* probe = GameObject::Create("probe")->AddComponent<EdgeProbe>();
    MakeButton("ok", canvas, {500, 500});
    events->InjectPointerDown({40, 40});  // on nothing
    engine.Tick(1 / 60.0);
    engine.Tick(1 / 60.0);
    events->InjectPointerDown({70, 70}, 1);  // another finger
    events->InjectPointerUp({45, 40});
    engine.Tick(1 / 60.0);
    Click({500, 500});
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down 40", "", " up 45", "down 500 up 500"}));
}

// With multi-touch off a second finger's press and release never reach a button.
TEST_F(UiInput, WithMultiTouchOffOnlyThePrimaryPointerIsTaken) {
    MakeButton("ok", canvas, {500, 500});
    ui::EventSystem::SetMultiTouchEnabled(false);
    events->InjectPointerDown({500, 500}, 1);
    events->InjectPointerUp({500, 500}, 1);
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(trace.empty());
    Click({500, 500});
    EXPECT_EQ(trace, (std::vector<std::string>{"click ok"}));
    ui::EventSystem::SetMultiTouchEnabled(true);
    trace.clear();
    events->InjectPointerDown({500, 500}, 1);
    events->InjectPointerUp({500, 500}, 1);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"click ok"}));
}

}  // namespace
}  // namespace engine::testing
