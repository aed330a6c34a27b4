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
#include "home/home_services.h"
#include "home/popup/i_popup.h"
#include "home/popup/popup_manager.h"
#include "home/survey/tests/survey_test_support.h"
#include "home/survey/user_survey_icon_view.h"
#include "home/survey/user_survey_popups.h"
#include "level/bonus/bonus_manager.h"
#include "state/rules/reward_helper.h"
#include "testing/files.h"
#include "ui_kit/scroll/scroll_components.h"
#include "ui_kit/widgets/world_space.h"

namespace surveytest {
namespace {

namespace fs = std::filesystem;
using Corvane::Home::Popup::PopupManager;

fs::path ViewFolder() {
    return CORVANE_SURVEY_VIEWS;
}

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
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override { finishCb(); }
    void ShowTips(const std::string&, float) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t, std::function<void()>) override {}
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()>) override {
        rewards.push_back(Corvane::ServerData::Helper::RewardHelper::ConvertRewardToStr(data.Reward));
        if (data.OnClick) data.OnClick();
        if (finishCb) finishCb();
    }
    std::vector<std::string> rewards;
};

class SurveyPopupTest : public SurveyTest {
protected:
    SurveyPopupTest() {
        fs::create_directories(Folder());
        corvane::testing::WriteFile(Folder() / "10000.json", SurveyJson(""));
        corvane::testing::WriteFile(Folder() / "fixed.json", SurveyJson(SingleQuestion(3, "<b>Pick</b> one") +
                                                                        "," + SingleQuestion(4)));
        SetSurveys("2,T,100_80,fixed,FixedEntrance,0,20260309,48,1\n");
        QxFramework::QxPreferences::SetInt("SurveyIdBindByBasicSurvey", 99);
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::view::ComponentRegistry::Register<engine::ui::GraphicRaycaster>(
            "GraphicRaycaster", [](engine::Component&, const engine::view::ComponentFields&) {});
        Corvane::UI::RegisterScrollComponents();
        RegisterUserSurveyPopups();
        PopupManager::Instance().Init({std::make_shared<SurveyViews>()});
        PopupManager::Instance().SetTemplateLoader(
            [](const std::string& path, bool, engine::GameObject* parent) {
                return engine::view::ViewAsset::Load(path)->Instantiate(parent);
            });
        Corvane::Home::BonusSystem::BonusManager::Instance().Init(std::make_unique<Paid>(&paid));
        Corvane::Home::IHomeServices::SetInstance(home);
        Mgr().Init();
        Mgr().System()->UpdateByBackToHome();
    }
    ~SurveyPopupTest() override {
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        engine::tween::Tweens::Clear();
        engine::view::ComponentRegistry::ResetForTests();
    }

    struct Paid final : Corvane::Home::BonusSystem::IBonusClaimer {
        explicit Paid(std::vector<std::string>* out) : out_(out) {}
        void DoClaimBonus(const Corvane::Home::BonusSystem::IBonusInfo& bonus) override {
            for (const auto& [source, text] : bonus.BonusMap()) out_->push_back(source + "=" + text);
        }
        std::vector<std::string>* out_;
    };

    static engine::GameObject* ObjectOf(Corvane::Home::Popup::IPopup* popup) {
        return dynamic_cast<Corvane::Home::Popup::IPopupInternal*>(popup)->GetGameObject();
    }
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
        ASSERT_TRUE(object) << name;
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        events->InjectPointerDown({at.x, at.y});
        engine.Tick(0.02);
        events->InjectPointerUp({at.x, at.y});
        engine.Tick(0.02);
        engine.RunFrames(30);
    }
    std::string Top() const {
        auto stack = PopupManager::Instance().Stack();
        return stack.empty() ? "" : ObjectOf(stack.back())->Name();
    }
    SurveyMeta Offered() const { return *Mgr().System()->GetFixedEntranceSurveyTask()->GetValidSurvey(); }

    engine::ui::EventSystem* events = nullptr;
    std::shared_ptr<ClaimingHomeServices> home = std::make_shared<ClaimingHomeServices>();
    std::vector<std::string> paid;
};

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
    EXPECT_EQ(TextOf("NextButtonOff"), "Next");
    EXPECT_FALSE(Find("NextButton")) << "nothing chosen yet";

    Tap("Answer1");
    Tap("NextButton");
    EXPECT_EQ(Mgr().System()->GetSurveyQuestionFinishCount(2), 1);
    EXPECT_EQ(TextOf("ProgressLabel"), "2/2");
    EXPECT_EQ(TextOf("NextButtonOff"), "Submit");
    Tap("Answer0");
    Tap("NextButton");
    EXPECT_EQ(Status(2), UserSurveyStatus::Finish);
    EXPECT_EQ(home->rewards, std::vector<std::string>{"100_80"});
    EXPECT_EQ(paid, std::vector<std::string>{"user_survey=100_80"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(PopupManager::Instance().Stack().empty());
}

TEST_F(SurveyPopupTest, AClosedSurveyResumesFromTheIconAtItsFirstUnansweredQuestion) {
    auto* iconObject =
        engine::view::ViewAsset::Load(ViewFolder() / "UserSurveyIconView.view")->Instantiate(nullptr);
    auto* icon = iconObject->GetComponent<UserSurveyIconView>();
    ASSERT_TRUE(icon);
    engine.RunFrames(2);
    ASSERT_TRUE(icon->CurrentSurvey());
    auto* progress = iconObject->GetComponentsInChildren<engine::ui::Text>(true)[1];
    EXPECT_EQ(progress->GetText(), "0/2");

    icon->IconPressed();
    engine.RunFrames(30);
    ASSERT_NE(Top().find("UserSurveyPopup"), std::string::npos) << "never answered: the invitation first";
    Tap("ContinueButton");
    Tap("Answer0");
    Tap("NextButton");
    EXPECT_EQ(progress->GetText(), "1/2");
    Tap("CloseButton");
    EXPECT_TRUE(PopupManager::Instance().Stack().empty());
    EXPECT_TRUE(home->rewards.empty());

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

}  // namespace
}  // namespace surveytest
