// The shipped question screen drawn in a real window under a virtual display: the progress bar
// filled to its share, the answers stacked as white rows, the chosen one green after a tap. A
// machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/survey/user_survey_popups.h"
#include "home/survey/user_survey_scroll_view.h"
#include "ui_kit/scroll/scroll_components.h"
#include "ui_kit/widgets/world_space.h"

namespace surveywindowtest {
namespace {

using namespace Corvane::UserSurvey;

class SurveyWindowTest : public engine::testing::WindowFixture {
protected:
    // Set in the constructor because the base's SetUp, which runs later, needs the size. It is
    // half the reference resolution used below.
    SurveyWindowTest() {
        width_ = 360;
        height_ = 640;
    }
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip or fatal failure in the base's SetUp returns from that function only, so this one
        // has to stop by itself before it touches the engine.
        if (IsSkipped() || HasFatalFailure()) return;
        // Both registrations have to come before the view is loaded, since it names these
        // components.
        Corvane::UI::RegisterScrollComponents();
        RegisterUserSurveyPopups();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        // The page under the screen: black.
        auto* page = engine::ui::RectTransform::Create("Page");
        page->GetGameObject()->AddComponent<engine::ui::Canvas>();
        page->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        auto* scaler = page->GetGameObject()->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1280});
        // Zero scales by width alone: 360 / 720 makes one canvas unit half a pixel.
        scaler->SetMatchWidthOrHeight(0);
        page->SetAnchorMin({0, 0});
        page->SetAnchorMax({1, 1});
        page->SetSizeDelta({0, 0});
        // Against black, an answer row that is not drawn cannot pass for a white one because of
        // the page behind it.
        page->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 1});
        screen = engine::view::ViewAsset::Load(std::filesystem::path(CORVANE_SURVEY_VIEWS) /
                                               "UserSurveyQuestionPopup.view")
                     ->Instantiate(page->GetGameObject());
        // Lets layout settle before positions are read.
        engine_->RunFrames(2);
    }
    // The registry is reset before the base takes down its part, and also after a skipped test.
    void TearDown() override {
        engine::view::ComponentRegistry::ResetForTests();
        WindowFixture::TearDown();
    }

    // Sees active objects only, and needs the screen to be loaded.
    engine::GameObject* Find(const std::string& name) const {
        for (auto* t : screen->GetComponentsInChildren<engine::Transform>(false))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    engine::ui::Rect WorldRect(const std::string& name) const {
        auto* object = Find(name);
        // A non-fatal check, because the fatal kind cannot be used in a function that returns a
        // value. A missing object gives an empty rect.
        EXPECT_TRUE(object) << name;
        return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->WorldRect()
                      : engine::ui::Rect{};
    }
    // The name has to belong to an active object, as the result of Find is not checked here.
    void Tap(const std::string& name) {
        const auto at = ArtCore::WorldSpace::Position(Find(name)->GetTransform());
        events->InjectPointerDown({at.x, at.y});
        engine_->Tick(0.02);
        events->InjectPointerUp({at.x, at.y});
        engine_->RunFrames(5);
    }
    // The pixel a little inside the rect's left edge, at its middle height.
    static std::uint32_t LeftOf(const Shot& shot, const engine::ui::Rect& r, float inset = 6) {
        return shot.At(static_cast<int>(r.x + inset), static_cast<int>(r.y + r.height / 2));
    }
    // Colours are packed as 0xRRGGBB: 0x3CB371 has the green part 0xB3. Red is taken without a
    // mask, so the top byte has to be zero.
    static int Green(std::uint32_t rgb) { return static_cast<int>(rgb >> 8 & 0xFF); }
    static int Red(std::uint32_t rgb) { return static_cast<int>(rgb >> 16); }
    static int Blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

    engine::ui::EventSystem* events = nullptr;
    engine::GameObject* screen = nullptr;
};

TEST_F(SurveyWindowTest, TheQuestionShowsItsShareOfProgressAndTheChosenAnswerTurnsGreen) {
    auto* scroll = Find("Scroll")->GetComponent<UserSurveyScrollView>();
    ASSERT_TRUE(scroll);
    // Built by hand and passed straight to the scroll view, so neither a survey file nor a popup
    // is involved.
    UserSurveyQuestionMeta question;
    question.question_title = "Which do you like?";
    question.question_type = UserSurveyQuestionMeta::TypeSingle;
    question.answer_list = {{"a", "Tiles"}, {"b", "Stars"}, {"c", "Both"}};
    std::int32_t chosen = -1;
    // The index counts from zero: 1 of 4 is the second question, so half of the bar is filled.
    scroll->Refresh(1, 4, question, [&chosen](std::int32_t i) { chosen = i; });
    engine_->RunFrames(3);

    const Shot before = Screenshot("survey_question.png");
    const auto bar = WorldRect("ProgressBg");
    // The bar has to be wide enough for the samples at one and three quarters of its width to lie
    // well away from the edges and from the boundary in the middle.
    ASSERT_GT(bar.width, 40);
    // Two of four: green on the left half, the bar's beige on the right.
    const auto fill = before.At(static_cast<int>(bar.x + bar.width * 0.25f), static_cast<int>(bar.y + 2));
    const auto rest = before.At(static_cast<int>(bar.x + bar.width * 0.75f), static_cast<int>(bar.y + 2));
    // Compares channels with a margin rather than an exact colour, so small changes of shade do
    // not break the test.
    EXPECT_GT(Green(fill), Red(fill) + 60) << std::hex << fill;
    EXPECT_GT(Red(rest), 180) << std::hex << rest;
    EXPECT_GT(Blue(rest), 150) << std::hex << rest;
    const auto first = WorldRect("Answer0");
    const auto last = WorldRect("Answer2");
    // World y grows upwards, so the first answer has the larger value. Two rows below it should be
    // two heights away; the factor 0.9 accepts 1.8.
    EXPECT_GT(first.y, last.y + 2 * first.height * 0.9f) << "stacked downwards";
    for (const char* answer : {"Answer0", "Answer1", "Answer2"}) {
        const auto rgb = LeftOf(before, WorldRect(answer));
        EXPECT_EQ(rgb, 0xFFFFFFu) << answer << " drawn white, unchosen: " << std::hex << rgb;
    }

    Tap("Answer1");
    EXPECT_EQ(chosen, 1);
    const Shot after = Screenshot("survey_question_chosen.png");
    const auto picked = LeftOf(after, WorldRect("Answer1"));
    // White has equal channels and would give a difference of 0, so the margin of 60 proves that
    // the row changed colour.
    EXPECT_GT(Green(picked), Blue(picked) + 60) << "the chosen row is green: " << std::hex << picked;
    // The rows that were not tapped have to keep their exact white.
    EXPECT_EQ(LeftOf(after, WorldRect("Answer0")), 0xFFFFFFu);
    EXPECT_EQ(LeftOf(after, WorldRect("Answer2")), 0xFFFFFFu);
}

}  // namespace
}  // namespace surveywindowtest
