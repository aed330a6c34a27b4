// The survey popups from their view assets, driven by taps through the canvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pattern/type_name.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/i_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/survey/tests/survey_test_support.h"
#include "home/survey/user_survey_icon_view.h"
#include "home/survey/user_survey_popups.h"
#include "home/survey/user_survey_scroll_view.h"
#include "level/bonus/bonus_manager.h"
#include "state/rules/reward_helper.h"
#include "testing/files.h"
#include "ui_kit/scroll/scroll_components.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/widgets/world_space.h"

namespace surveytest {
namespace {

namespace fs = std::filesystem;
using Corvane::Home::Popup::PopupManager;

fs::path ViewFolder() {
    return CORVANE_SURVEY_VIEWS;
}

// Builds the path from the popup's short type name, so the popup class and its .view file have to
// share a name. It never answers nullopt: a type without a view file still gets a path, and the
// trouble shows up later, when the template loader opens it.
class SurveyViews : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        return (ViewFolder() / (core::ShortTypeName(type) + ".view")).string();
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

// Records the reward popup and closes it at once after its claim.
class ClaimingHomeServices final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    // Runs the callback inside the call and without testing it, so a caller has to pass a
    // non-empty function.
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override { finishCb(); }
    void ShowTips(const std::string&, float) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t, std::function<void()>) override {}
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    // The claim runs before the finish callback, and both run inside this call, so the survey code
    // sees the reward claimed and the popup closed before the push returns. The third callback is
    // ignored.
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()>) override {
        rewards.push_back(Corvane::ServerData::Helper::RewardHelper::ConvertRewardToStr(data.Reward));
        if (data.OnClick) data.OnClick();
        if (finishCb) finishCb();
    }
    // One entry per pushed popup, so comparing the whole vector also proves that the reward was
    // shown exactly once.
    std::vector<std::string> rewards;
};

// Puts one fixed-entrance survey on offer and wires the popup stack to the real view files. Tests
// then find objects by name, tap them, and compare the screen, the stored record and the two
// reward lists.
class SurveyPopupTest : public SurveyTest {
protected:
    SurveyPopupTest() {
        fs::create_directories(Folder());
        corvane::testing::WriteFile(Folder() / "10000.json", SurveyJson(""));
        // Two questions with the ids 3 and 4, hence the labels "1/2" and "2/2" in the tests.
        // Several tests overwrite this file after construction and expect to see the new
        // questions, so its content must not be kept from here on.
        corvane::testing::WriteFile(Folder() / "fixed.json", SurveyJson(SingleQuestion(3, "<b>Pick</b> one") +
                                                                        "," + SingleQuestion(4)));
        // Survey 2 reads its questions from fixed.json. Its window starts on 2026-03-09 and lasts
        // 48 hours, so it ends at 2026-03-11 00:00; the test clock has to lie inside it or nothing
        // is offered.
        SetSurveys("2,T,100_80,fixed,FixedEntrance,0,20260309,48,1\n");
        QxFramework::QxPreferences::SetInt("SurveyIdBindByBasicSurvey", 99);
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        // The field reader is empty, so whatever a view file writes for its raycaster is ignored.
        // This and the two registrations below have to come before the first view is loaded,
        // because views look up their components by name.
        engine::view::ComponentRegistry::Register<engine::ui::GraphicRaycaster>(
            "GraphicRaycaster", [](engine::Component&, const engine::view::ComponentFields&) {});
        Corvane::UI::RegisterScrollComponents();
        RegisterUserSurveyPopups();
        PopupManager::Instance().Init({std::make_shared<SurveyViews>()});
        // Loads the view from disk at each request, inside the call, and ignores the flag, so a
        // popup's objects exist as soon as the loader returns.
        PopupManager::Instance().SetTemplateLoader(
            [](const std::string& path, bool, engine::GameObject* parent) {
                return engine::view::ViewAsset::Load(path)->Instantiate(parent);
            });
        // Replaces the claimer for this test, so that claims are written to this fixture's own
        // list.
        Corvane::Home::BonusSystem::BonusManager::Instance().Init(std::make_unique<Paid>(&paid));
        Corvane::Home::IHomeServices::SetInstance(home);
        Mgr().Init();
        // The fixed entrance chooses its survey at set moments, and coming back to home is one of
        // them. Without this call there would be no survey on offer and Offered() would read an
        // empty optional.
        Mgr().System()->UpdateByBackToHome();
    }
    // Undoes process-wide state, which would otherwise carry over into the next test: the home
    // services, tweens still running, and the registered components. It runs before the base
    // fixture's destructor, while the base is still whole.
    ~SurveyPopupTest() override {
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        engine::tween::Tweens::Clear();
        engine::view::ComponentRegistry::ResetForTests();
    }

    struct Paid final : Corvane::Home::BonusSystem::IBonusClaimer {
        explicit Paid(std::vector<std::string>* out) : out_(out) {}
        // Flattens the bonus to one "source=reward" string per entry, for example
        // "user_survey=100_80".
        void DoClaimBonus(const Corvane::Home::BonusSystem::IBonusInfo& bonus) override {
            for (const auto& [source, text] : bonus.BonusMap()) out_->push_back(source + "=" + text);
        }
        std::vector<std::string>* out_;
    };

    // The cast is not checked: a popup on the stack has to implement IPopupInternal as well.
    static engine::GameObject* ObjectOf(Corvane::Home::Popup::IPopup* popup) {
        return dynamic_cast<Corvane::Home::Popup::IPopupInternal*>(popup)->GetGameObject();
    }
    // Searches the popups from the bottom of the stack upwards and looks at active objects only. A
    // hidden object therefore counts as absent, which the tests use to check visibility, and a
    // name that occurs in two popups gives the lower one.
    engine::GameObject* Find(const std::string& name) const {
        for (auto* popup : PopupManager::Instance().Stack())
            for (auto* t : ObjectOf(popup)->GetComponentsInChildren<engine::Transform>(false))
                if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    std::string TextOf(const std::string& name) const {
        auto* object = Find(name);
        auto* text = object ? object->GetComponentInChildren<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    void Tap(const std::string& name) {
        auto* object = Find(name);
        // A failed assertion leaves Tap but not the test that called it, so the test goes on
        // without the tap and may report further failures.
        ASSERT_TRUE(object) << name;
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        // Press and release go into separate ticks so that the event system sees two states of the
        // pointer. The 30 frames afterwards give popups time to open, close or refresh before the
        // next check.
        events->InjectPointerDown({at.x, at.y});
        engine.Tick(0.02);
        events->InjectPointerUp({at.x, at.y});
        engine.Tick(0.02);
        engine.RunFrames(30);
    }
    // The back of the stack is the topmost popup, and an empty stack gives an empty string. Tests
    // search this name for a type name; that is unambiguous, as "UserSurveyPopup" does not occur
    // inside "UserSurveyQuestionPopup".
    std::string Top() const {
        auto stack = PopupManager::Instance().Stack();
        return stack.empty() ? "" : ObjectOf(stack.back())->Name();
    }
    // Null while no active question screen is on the stack, so tests assert it before use.
    UserSurveyScrollView* Scroll() const {
        auto* scroll = Find("Scroll");
        return scroll ? scroll->GetComponent<UserSurveyScrollView>() : nullptr;
    }
    engine::ui::RectTransform* Rect(const std::string& name) const {
        auto* object = Find(name);
        return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
    }
    // Needs a non-empty stack, and gives null if another kind of popup is on top.
    static UserSurveyQuestionPopup* QuestionPopup() {
        return dynamic_cast<UserSurveyQuestionPopup*>(PopupManager::Instance().Stack().back());
    }
    bool Shown(const std::string& name) const { return Find(name) != nullptr; }
    // Layout units of a canvas length on the question screen.
    float Units(float canvas) const { return canvas / Scroll()->Unit(); }
    // Takes a comma-separated list of questions and ends on the question screen whichever way it
    // opens. With nothing finished the invitation comes first and is tapped away; with a count
    // above zero, such as 2 of 8, the questions open directly.
    void OpenQuestions(const std::string& questions, std::int32_t finished = 0) {
        corvane::testing::WriteFile(Folder() / "fixed.json", SurveyJson(questions));
        // No finish callback is passed, so this helper suits tests that leave the survey
        // unfinished.
        Mgr().ShowUserSurveyPopup(Offered(), finished, nullptr);
        engine.RunFrames(30);
        if (Top().find("UserSurveyQuestionPopup") == std::string::npos) Tap("ContinueButton");
        ASSERT_NE(Top().find("UserSurveyQuestionPopup"), std::string::npos);
        ASSERT_TRUE(Scroll());
    }
    // Reads the optional unchecked, so the survey has to be on offer still: not finished, and
    // inside its window.
    SurveyMeta Offered() const { return *Mgr().System()->GetFixedEntranceSurveyTask()->GetValidSurvey(); }

    engine::ui::EventSystem* events = nullptr;
    // Declared below the constructor but initialized before its body runs, so the constructor can
    // already install it.
    std::shared_ptr<ClaimingHomeServices> home = std::make_shared<ClaimingHomeServices>();
    std::vector<std::string> paid;
};

// Follows the whole path: invitation, first question, second question, reward. The finish callback
// and the empty stack at the end show that nothing is left waiting.
TEST_F(SurveyPopupTest, TheInvitationLeadsToQuestionsWhoseLastAnswerPaysTheReward) {
    bool finished = false;
    Mgr().ShowUserSurveyPopup(Offered(), 0, [&finished] { finished = true; });
    engine.RunFrames(30);
    ASSERT_NE(Top().find("UserSurveyPopup"), std::string::npos);
    EXPECT_EQ(TextOf("Des"), "Answer questions to earn rewards");
    Tap("ContinueButton");
    ASSERT_NE(Top().find("UserSurveyQuestionPopup"), std::string::npos);
    EXPECT_EQ(TextOf("ProgressLabel"), "1/2");
    auto* question = Find("Question")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(question->GetText(), "<b>Pick</b> one");
    EXPECT_FALSE(question->SupportRichText()) << "downloaded titles are never markup";
    // The button exists in two forms. Until an answer is chosen the active one is NextButtonOff,
    // and NextButton is hidden, so Find does not see it. The label turns from "Next" to "Submit"
    // on the last question.
    EXPECT_EQ(TextOf("NextButtonOff"), "Next");
    EXPECT_FALSE(Find("NextButton")) << "nothing chosen yet";

    Tap("Answer1");
    Tap("NextButton");
    // Progress is stored after each question and not just at the end, which is what lets a closed
    // survey be resumed.
    EXPECT_EQ(Mgr().System()->GetSurveyQuestionFinishCount(2), 1);
    EXPECT_EQ(TextOf("ProgressLabel"), "2/2");
    EXPECT_EQ(TextOf("NextButtonOff"), "Submit");
    Tap("Answer0");
    Tap("NextButton");
    // The second of two answers completes the survey. The reward then has to appear once in the
    // popup and once at the claimer, with the same text as in the survey's row.
    EXPECT_EQ(Status(2), UserSurveyStatus::Finish);
    EXPECT_EQ(home->rewards, std::vector<std::string>{"100_80"});
    EXPECT_EQ(paid, std::vector<std::string>{"user_survey=100_80"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(PopupManager::Instance().Stack().empty());
}

TEST_F(SurveyPopupTest, AClosedSurveyResumesFromTheIconAtItsFirstUnansweredQuestion) {
    // The icon stands outside the popup stack, so Find cannot reach it and the test keeps its own
    // pointers.
    auto* iconObject =
        engine::view::ViewAsset::Load(ViewFolder() / "UserSurveyIconView.view")->Instantiate(nullptr);
    auto* icon = iconObject->GetComponent<UserSurveyIconView>();
    ASSERT_TRUE(icon);
    // The icon is given two frames to pick up the offered survey before it is asked for it.
    engine.RunFrames(2);
    ASSERT_TRUE(icon->CurrentSurvey());
    // The progress label is the second text of the icon's view. Inactive objects are included so
    // that the index does not depend on what is shown, but a text placed ahead of it in the view
    // would shift it.
    auto* progress = iconObject->GetComponentsInChildren<engine::ui::Text>(true)[1];
    EXPECT_EQ(progress->GetText(), "0/2");

    icon->IconPressed();
    engine.RunFrames(30);
    ASSERT_NE(Top().find("UserSurveyPopup"), std::string::npos) << "never answered: the invitation first";
    Tap("ContinueButton");
    Tap("Answer0");
    Tap("NextButton");
    // The icon's label follows the stored record while the popup is still open.
    EXPECT_EQ(progress->GetText(), "1/2");
    Tap("CloseButton");
    EXPECT_TRUE(PopupManager::Instance().Stack().empty());
    EXPECT_TRUE(home->rewards.empty());

    // One answer is now stored, so the second press skips the invitation and lands on question two
    // of two.
    icon->IconPressed();
    engine.RunFrames(30);
    ASSERT_NE(Top().find("UserSurveyQuestionPopup"), std::string::npos);
    EXPECT_EQ(TextOf("ProgressLabel"), "2/2");
    Tap("Answer0");
    Tap("NextButton");
    EXPECT_EQ(Status(2), UserSurveyStatus::Finish);
    engine.RunFrames(2);
    EXPECT_FALSE(icon->CurrentSurvey()) << "the icon follows the offered survey";
}

TEST_F(SurveyPopupTest, PictureAnswersAndAttachedPicturesShowTheStoredImages) {
    // Four by two pixels with four bytes each make 32 bytes. The width of 4 checked below then
    // shows that the sprite comes from this file.
    const auto png = engine::ui::EncodePng(4, 2, std::vector<std::uint8_t>(32, 120));
    for (const char* name : {"a.png", "b.png", "pic.png"}) corvane::testing::WriteFile(Folder() / name, png);
    corvane::testing::WriteFile(Folder() / "fixed.json", SurveyJson(ImageQuestion(5, {"a.png", "b.png"}) +
                                                                    "," + AttachQuestion(6, "pic.png")));
    Mgr().ShowUserSurveyPopup(Offered(), 0, nullptr);
    engine.RunFrames(30);
    Tap("ContinueButton");
    auto* first = Find("Answer0");
    ASSERT_TRUE(first);
    auto* image = first->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->Texture()->Width(), 4);
    EXPECT_FALSE(first->GetComponentInChildren<engine::ui::Text>()) << "a picture answer has no text";
    Tap("Answer1");
    Tap("NextButton");
    auto* picture = Find("Picture");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->GetComponent<engine::ui::Image>()->GetSprite());
    EXPECT_EQ(TextOf("Answer0"), "Yes");
}

// A single question with `count` answers.
std::string TextQuestion(int id, const std::string& title, int count) {
    // Two answers give {"a0":"Answer text 0"},{"a1":"Answer text 1"}. The title is pasted in
    // unescaped, so it must not contain quotes or backslashes.
    std::string answers;
    for (int i = 0; i < count; ++i)
        answers += std::string(i ? "," : "") + R"({"a)" + std::to_string(i) + R"(":"Answer text )" +
                   std::to_string(i) + R"("})";
    return R"({"question_title":")" + title + R"(","question_id":)" + std::to_string(id) +
           R"(,"question_type":"single","answer_list":[)" + answers + "]}";
}

TEST_F(SurveyPopupTest, AShortQuestionFillsTheStandardHeightAndALongOneScrolls) {
    std::string longTitle;
    for (int i = 0; i < 40; ++i) longTitle += "a long question title ";
    OpenQuestions(TextQuestion(3, "Short?", 2) + "," + TextQuestion(4, longTitle, 14));
    auto* scroll = Scroll();
    const float bottom = scroll->bottomOriginHeight;
    ASSERT_GT(bottom, 0);
    // Positions are those of cell centres, measured from the content's centre, and y grows
    // upwards. With a height of 25.32 the walk starts at 12.66, each cell has to begin where the
    // last one ended, and the final edge has to be -12.66.
    const auto stacked = [&] {
        // The cells touch one another from the content's top to its bottom.
        float top = scroll->ContentHeight() / 2;
        for (auto* cell : scroll->Cells()) {
            const float y =
                Units(dynamic_cast<engine::ui::RectTransform*>(cell->GetTransform())->AnchoredPosition().y);
            EXPECT_NEAR(y + cell->GetCellHeight() / 2, top, 1e-3) << cell->GetGameObject()->Name();
            top = y - cell->GetCellHeight() / 2;
        }
        EXPECT_NEAR(top, -scroll->ContentHeight() / 2, 1e-3);
    };
    ASSERT_EQ(scroll->Cells().size(), 5u);
    EXPECT_EQ(scroll->Cells()[3]->GetGameObject()->Name(), "OnlyTextCell");
    // The standard height acts as a minimum: two short answers need less, so the bottom cell is
    // stretched until the sum is reached.
    EXPECT_FLOAT_EQ(scroll->ContentHeight(), 25.32f);
    EXPECT_GT(scroll->bottomCell->GetCellHeight(), bottom + 5) << "the bottom cell takes up the rest";
    stacked();

    // Next refreshes the same screen, so the scroll pointer taken above stays valid for the second
    // question. That also tests that the stretched bottom cell is reset on reuse.
    Tap("Answer1");
    Tap("NextButton");
    EXPECT_GT(scroll->ContentHeight(), 25.32f);
    EXPECT_NEAR(scroll->bottomCell->GetCellHeight(), bottom, 1e-4) << "back at its first height";
    stacked();
    // The content starts at its top: its upper edge at the view's.
    const float view = scroll->scrollView->GetViewSize().y;
    // An offset of zero centres the content. To show its top it has to move down by half of what
    // sticks out: content of 1000 in a view of 600 gives -200.
    EXPECT_NEAR(scroll->scrollView->GetContentOffset().y,
                -(scroll->ContentHeight() * scroll->Unit() - view) / 2, 0.01);
}

TEST_F(SurveyPopupTest, TheProgressBarOfQuestionThreeOfEightIsThreeEighthsFull) {
    std::string questions;
    for (int i = 0; i < 8; ++i) questions += (i ? "," : "") + SingleQuestion(10 + i);
    // Two finished questions make the third the current one, and the bar counts the current one:
    // 3/8 of the background's width.
    OpenQuestions(questions, 2);
    EXPECT_EQ(TextOf("ProgressLabel"), "3/8");
    EXPECT_NEAR(Rect("ProgressFg")->Size().x, Rect("ProgressBg")->Size().x * 3 / 8, 0.01);
    EXPECT_NEAR(Rect("ProgressFg")->Size().y, Rect("ProgressBg")->Size().y, 0.01);
}

TEST_F(SurveyPopupTest, AChoiceIsReportedOnceAndAnotherOneDeselectsIt) {
    OpenQuestions(SingleQuestion(3) + "," + SingleQuestion(4));
    std::vector<std::int32_t> reported;
    auto* scroll = Scroll();
    // Fills the screen again with a callback of the test's own, so that each report can be counted
    // apart from what the popup does with it.
    scroll->Refresh(0, 2, *QuestionPopup()->Session()->Question(0),
                    [&reported](std::int32_t i) { reported.push_back(i); });
    // Returns the item's flag, after checking that highlight and tick agree with it, so each use
    // tests the state and its display together.
    const auto selected = [this](const std::string& answer) {
        auto* item = Find(answer)->GetComponent<UserSurveyTextChoiceItem>();
        EXPECT_EQ(item->selectedFg->GetGameObject()->ActiveSelf(), item->selected) << answer;
        EXPECT_EQ(item->tickIcon->ActiveSelf(), item->selected) << answer;
        return item->selected;
    };
    EXPECT_FALSE(selected("Answer1"));
    Tap("Answer1");
    Tap("Answer1");
    EXPECT_EQ(reported, std::vector<std::int32_t>{1}) << "a selected choice does not report again";
    EXPECT_TRUE(selected("Answer1"));
    Tap("Answer0");
    // The extra parentheses are needed because the macro would split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(reported, (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(selected("Answer0"));
    EXPECT_FALSE(selected("Answer1"));
    EXPECT_FALSE(selected("Answer2"));
}

TEST_F(SurveyPopupTest, FourPictureAnswersSitInACentredRowAndPreviewWhenChosen) {
    const auto png = engine::ui::EncodePng(4, 2, std::vector<std::uint8_t>(32, 120));
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        corvane::testing::WriteFile(Folder() / name, png);
    OpenQuestions(ImageQuestion(5, {"a.png", "b.png", "c.png", "d.png"}) + "," + SingleQuestion(6));
    // 4 x 2.13 + 3 x 0.04 = 8.64 wide, centred.
    const float expected[] = {-3.255f, -1.085f, 1.085f, 3.255f};
    // Neighbouring centres are 2.13 + 0.04 = 2.17 apart. The row's left edge is at -4.32, so the
    // first centre is -4.32 + 1.065 = -3.255.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Units(Rect("Answer" + std::to_string(i))->AnchoredPosition().x), expected[i], 1e-3) << i;
    EXPECT_EQ(TextOf("Des"), "Click the thumbnail below to preview.");
    EXPECT_FALSE(Shown("Picture")) << "nothing to preview yet";

    Tap("Answer2");
    ASSERT_TRUE(Shown("Picture"));
    auto* preview = Find("Picture")->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(preview->GetSprite());
    // All four files hold the same pixels, so the texture's name is what tells which picture was
    // previewed.
    EXPECT_EQ(preview->GetSprite()->Texture()->Name(), "c.png");
    EXPECT_NEAR(Rect("Picture")->Size().x, Rect("Ref")->Size().x, 0.01) << "fills the reference width";
    // The picture is 4 by 2, so at full reference width its height is half of that width.
    EXPECT_NEAR(Rect("Picture")->Size().y, Rect("Ref")->Size().x / 2, 0.01) << "in proportion";
    EXPECT_FALSE(Shown("Des"));
    EXPECT_TRUE(Shown("NextButton"));
    auto* chosen = Find("Answer2")->GetComponent<UserSurveyImageChoiceItem>();
    EXPECT_TRUE(chosen->selectedCover->ActiveSelf() && chosen->selectedBorder->ActiveSelf() &&
                chosen->tickIcon->ActiveSelf());
}

TEST_F(SurveyPopupTest, AnAttachedPictureStandsAboveItsTextAnswers) {
    const auto png = engine::ui::EncodePng(4, 2, std::vector<std::uint8_t>(32, 120));
    corvane::testing::WriteFile(Folder() / "pic.png", png);
    OpenQuestions(AttachQuestion(6, "pic.png") + "," + SingleQuestion(7));
    auto* cell = Find("SingleImageCell")->GetComponent<UserSurveySingleImageItem>();
    ASSERT_TRUE(cell);
    // Already in layout units, like the cell's paddings, while positions read from the canvas have
    // to go through Units first.
    const float image = cell->mainImage->GetHeight();
    const auto y = [this](const std::string& name) { return Units(Rect(name)->AnchoredPosition().y); };
    const float top = cell->GetCellHeight() / 2;
    EXPECT_NEAR(y("AttachImage") + image / 2, top - cell->topPadding, 1e-3);
    // From the cell's top edge downwards come the padding, the picture, the gap and then the first
    // answer; half of the answer's height turns its centre into its top edge.
    const float answerTop = y("Answer0") + Units(Rect("Answer0")->Size().y) / 2;
    EXPECT_NEAR(answerTop, top - cell->topPadding - image - cell->imageAndTextSpace, 1e-3);
    EXPECT_LT(y("Answer1"), y("Answer0"));
    EXPECT_EQ(TextOf("Answer1"), "No");
}

TEST_F(SurveyPopupTest, ALongQuestionFollowsTheDraggingPointer) {
    // Sixteen answers are there to make the content taller than the view, so that it has room to
    // follow the drag.
    OpenQuestions(TextQuestion(3, "Long?", 16) + "," + SingleQuestion(4));
    auto* scroll = Scroll()->scrollView;
    auto* view = Rect("Scroll");
    // Canvas units per screen pixel.
    const float scale = view->Size().x / view->WorldRect().width;
    const float start = scroll->GetContentOffset().y;
    const auto at = ArtCore::WorldSpace::Position(view);
    events->InjectPointerDown({at.x, at.y});
    engine.Tick(0.02);
    // Twelve moves of 10 pixels, one per tick, add up to 120 pixels upwards.
    for (int i = 1; i <= 12; ++i) {
        events->InjectPointerMove({at.x, at.y + 10.0f * static_cast<float>(i)});
        engine.Tick(0.02);
    }
    // Read before the release, so any movement after letting go is not counted.
    const float moved = scroll->GetContentOffset().y - start;
    events->InjectPointerUp({at.x, at.y + 120});
    engine.Tick(0.02);
    // The drag starts a few pixels after the press; the content keeps to the pointer from there.
    EXPECT_GT(moved, 90 * scale);
    // The lower bound allows up to 30 pixels to be lost before the drag begins. The upper one
    // keeps the content from running ahead of the pointer, with half a unit for rounding.
    EXPECT_LE(moved, 120 * scale + 0.5f);
}

}  // namespace
}  // namespace surveytest
