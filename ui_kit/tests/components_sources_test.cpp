// Which source may update a shown value, and the name field's character rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "testing/log_capture.h"
#include "ui_kit/components/multiple_source_helper.h"
#include "ui_kit/components/ui_input_field.h"

namespace {

using Infrastructure::Component::MultipleSource::ChangeSource;
using Infrastructure::Component::MultipleSource::MultipleSourceHelper;
namespace Input = Infrastructure::Component::InputField;

// The helper's callback appends to told, which therefore lists, in order, the sources that were
// announced as taking over. Tests add and delete sources and then look at both the current source
// and this list.
class SourcesTest : public ::testing::Test {
protected:
    MultipleSourceHelper helper{[this](ChangeSource now) { told.push_back(now); }};
    std::vector<ChangeSource> told;
};

TEST_F(SourcesTest, AHigherActiveSourceHoldsTheValue) {
    // With nothing added, Default is in charge and may update. It loses that right as soon as
    // another source is active.
    EXPECT_EQ(helper.GetNowSource(), ChangeSource::Default);
    EXPECT_TRUE(helper.CanUpdate(ChangeSource::Default));
    helper.AddChangeSource(ChangeSource::View);
    helper.AddChangeSource(ChangeSource::FlyAnim);
    EXPECT_FALSE(helper.CanUpdate(ChangeSource::View));
    EXPECT_FALSE(helper.CanUpdate(ChangeSource::Default));
    EXPECT_TRUE(helper.CanUpdate(ChangeSource::FlyAnim));
    // Being allowed to update needs the source to be added as well as to be the one in charge.
    EXPECT_FALSE(helper.CanUpdate(ChangeSource::CommonReward)) << "not active";
    EXPECT_EQ(helper.GetNowSource(), ChangeSource::FlyAnim);
}

TEST_F(SourcesTest, OnlyTheSourceInChargeLeavingTellsWhoTakesOver) {
    helper.AddChangeSource(ChangeSource::View);
    helper.AddChangeSource(ChangeSource::FlyAnim);
    helper.DeleteChangeSource(ChangeSource::View);  // FlyAnim was in charge: nothing told
    EXPECT_TRUE(told.empty());
    // View is now the later addition, yet FlyAnim stays in charge. If the newest source won, the
    // next deletion would tell nothing; instead it tells View, so rank decides and not the order
    // of adding.
    helper.AddChangeSource(ChangeSource::View);
    helper.DeleteChangeSource(ChangeSource::FlyAnim);
    EXPECT_EQ(told, (std::vector<ChangeSource>{ChangeSource::View}));
    // Deleting a source that isn't active must neither call back nor disturb the one in charge.
    helper.DeleteChangeSource(ChangeSource::CommonReward);  // never added
    EXPECT_EQ(told.size(), 1u);
    // When the last added source leaves, control falls back to Default, and that is told too.
    helper.DeleteChangeSource(ChangeSource::View);
    EXPECT_EQ(told.back(), ChangeSource::Default);
}

// Validate edits the text and the position through references and returns 0 for accepted and
// refused characters alike, so only the text tells the two outcomes apart.
TEST(NameValidator, TakesLatinLettersAndSpacesUpToTheLimit) {
    Input::InputValidator::NameInputValidator validator;
    validator.characterLimit = 12;
    std::string text = "Ann";
    // The position is the insertion index: x goes in after the A, and the position moves on to 2,
    // where the space lands next.
    int pos = 1;
    EXPECT_EQ(validator.Validate(text, pos, U'x'), 0u) << "it inserts the character itself";
    EXPECT_EQ(text, "Axnn");
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(validator.Validate(text, pos, U' '), 0u);
    EXPECT_EQ(text, "Ax nn");
    // A digit, a punctuation mark, an accented letter and a CJK character: being a letter isn't
    // enough, it must be an unaccented Latin one. The same text is reused, so each refusal has to
    // leave it untouched.
    for (char32_t refused : {U'7', U'_', U'\u00e9', U'\u4e2d'}) {
        EXPECT_EQ(validator.Validate(text, pos, refused), 0u);
        EXPECT_EQ(text, "Ax nn");
    }
    // Exactly twelve characters, so the text is already at the limit. The letter offered is a
    // valid one, which leaves the length as the only reason to refuse it.
    std::string full = "Abcdefghijkl";
    int end = 12;
    validator.Validate(full, end, U'm');
    EXPECT_EQ(full, "Abcdefghijkl") << "a thirteenth character is refused";
}

// The base class refuses by leaving the text alone, and reports the missing override as one logged
// error instead of throwing.
TEST(NameValidator, TheBaseValidatorAcceptsNothingAndSaysSo) {
    corvane::testing::LogCapture log;
    Input::InputValidator::BaseInputValidator validator;
    std::string text = "a";
    int pos = 1;
    EXPECT_EQ(validator.Validate(text, pos, U'b'), 0u);
    EXPECT_EQ(text, "a");
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Error);
    EXPECT_EQ(entries[0].message, "You must override this func!");
}

// The field typed into through the canvas.
class NameFieldTest : public ::testing::Test {
protected:
    // Builds the smallest scene in which a real pointer press can focus the field: canvas with
    // raycaster, event system, and one object holding the image, the engine's input field and the
    // toolkit's wrapper. Label and placeholder are children of that object.
    NameFieldTest() {
        auto* canvas = engine::ui::RectTransform::Create("Canvas");
        canvas->GetGameObject()->AddComponent<engine::ui::Canvas>();
        canvas->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto* rt = engine::ui::RectTransform::Create("field", canvas->GetGameObject());
        // Both anchors sit in one corner, so the anchored position is a fixed point, the same one
        // the test presses later.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetAnchoredPosition({540, 960});
        rt->SetSizeDelta({600, 80});
        rt->GetGameObject()->AddComponent<engine::ui::Image>();
        field = rt->GetGameObject()->AddComponent<engine::ui::InputField>();
        auto* label = engine::ui::RectTransform::Create("text", rt->GetGameObject())
                          ->GetGameObject()
                          ->AddComponent<engine::ui::Text>();
        // The label and the hint belong to the same field; with both out of raycasting, the image
        // is the only target left for the press.
        label->SetRaycastTarget(false);
        auto* hint = engine::ui::RectTransform::Create("hint", rt->GetGameObject())
                         ->GetGameObject()
                         ->AddComponent<engine::ui::Text>();
        hint->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(hint);
        input = rt->GetGameObject()->AddComponent<Input::UiInputField>();
        // The wrapper is wired by hand, and its limit and validator are chosen before the test
        // calls Init.
        input->inputField = field;
        input->placeholderText = hint;
        input->maxCharCount = 12;
        input->validatorEnum = Input::InputValidatorEnum::Name;
    }

    // Runs one frame after injecting, so callers can check the result straight away. The text goes
    // to the focused field, so a test has to focus it first.
    void Type(const std::string& text) {
        events->InjectText(text);
        engine.Tick(1 / 60.0);
    }

    // Declared ahead of the pointers and built before the constructor body, which creates all its
    // objects inside this engine. The pointers below don't own what they point to.
    engine::Engine engine;
    engine::ui::EventSystem* events = nullptr;
    engine::ui::InputField* field = nullptr;
    Input::UiInputField* input = nullptr;
};

TEST_F(NameFieldTest, TheNameFieldRefusesDigitsAndAccentsAndStopsAtTheLimit) {
    // Starts empty, which keeps "never called" distinct from "called with an empty string".
    std::optional<std::string> last;
    input->Init("Your name", [&last](const std::string& text) { last = text; });
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(field->Placeholder())->GetText(), "Your name");
    events->InjectPointerDown({540, 960});
    events->InjectPointerUp({540, 960});
    engine.Tick(1 / 60.0);
    // Typing into an unfocused field would make every later check fail for the wrong reason, so
    // the test stops here if the press didn't land.
    ASSERT_TRUE(field->IsFocused());
    // The literal is split because a hex escape takes every hex digit that follows, and the plain
    // e would become part of \xA9. Typed are J, o, a space, 3, the two UTF-8 bytes of an accented
    // e, and e; dropping the digit and the accent leaves "Jo e".
    Type(
        "Jo 3\xC3\xA9"
        "e");
    EXPECT_EQ(input->GetInputString(), "Jo e");
    EXPECT_EQ(last, "Jo e");
    // Four of the twelve characters are used, so eight of these eleven fit: a to h go in, and i, j
    // and k are dropped.
    Type("abcdefghijk");
    EXPECT_EQ(input->GetInputString(), "Jo eabcdefgh");
    // Setting the string replaces what was typed and must reach the engine's field, not just the
    // wrapper.
    input->SetInputString("Mia");
    EXPECT_EQ(field->GetText(), "Mia");
}

}  // namespace
