/*
 * Checks toasts and the three kinds of full-screen backdrop by running the engine frame by frame,
 * with seconds turned into frames so that a check can land just before or just after a deadline. A
 * toast needs its loader set, then Init, then a frame before it can show. The backdrops count
 * shows against hides and fade an image between clear and 0.8.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tween.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_full_screen_cover.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "testing/log/log_recorder.h"

namespace {

using Corvane::Home::Popup::PopupFullScreenCover;
using Corvane::Home::Popup::PopupFullScreenCoverImage;
using Corvane::Home::Popup::PopupFullScreenCoverSample;
using Corvane::Home::Popup::TipsManager;

class ToastCoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    void TearDown() override {
        // The loader belongs to the class, not to an instance, so it is cleared here separately
        // from the singletons.
        TipsManager::SetLoader({});
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // Counts 60 frames to a second. The half rounds to the nearest frame, so 2.9 s gives 174 even
    // if the float product falls slightly short.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    engine::Engine engine;
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(ToastCoverTest, OneToastAtATimeForItsOwnDuration) {
    // Builds the smallest tree the toast can use; the object names have to match those looked up
    // in the text lambda below.
    TipsManager::SetLoader([](const std::string&, engine::GameObject* parent) {
        auto* tips = engine::ui::RectTransform::Create("Tips", parent)->GetGameObject();
        auto* ani = engine::ui::RectTransform::Create("Tips_ani", tips)->GetGameObject();
        engine::ui::RectTransform::Create("tips_text_2", ani)
            ->GetGameObject()
            ->AddComponent<engine::ui::Text>();
        return tips;
    });
    TipsManager* tips = TipsManager::Instance();
    tips->Init();
    tips->ShowTips("too early", 3);  // not loaded yet: dropped
    engine.RunFrames(1);
    ASSERT_NE(tips->Tips(), nullptr);
    EXPECT_FALSE(tips->IsShowing());
    auto text = [&] {
        return tips->Tips()
            ->FindChild("Tips_ani")
            ->FindChild("tips_text_2")
            ->GetComponent<engine::ui::Text>()
            ->GetText();
    };

    tips->ShowTips("first", 3);
    // Comes while the first is up and is dropped, neither queued nor shown in its place. The first
    // ends between 2.9 s and 3.1 s.
    tips->ShowTips("second", 3);
    EXPECT_EQ(text(), "first");
    Seconds(2.9f);
    EXPECT_TRUE(tips->IsShowing());
    Seconds(0.2f);
    EXPECT_FALSE(tips->IsShowing());

    tips->ShowTips("a", 3);
    Seconds(2);
    tips->HideTips();
    tips->ShowTips("b", 3);
    // The toast "a" would have run out 1 s into "b". After 2 s "b" must still be up, so neither
    // the old timer nor the old hide may reach it; it then ends on its own 3 s.
    Seconds(2);
    EXPECT_TRUE(tips->IsShowing()) << "the earlier hide was cancelled";
    EXPECT_EQ(text(), "b");
    Seconds(1.1f);
    EXPECT_FALSE(tips->IsShowing());

    // A duration of zero still shows the toast within the call; it goes once frames run.
    tips->ShowTips("zero", 0);
    EXPECT_TRUE(tips->IsShowing());
    engine.RunFrames(2);
    EXPECT_FALSE(tips->IsShowing());

    // The feature modules' host shows its toasts here.
    Corvane::Home::IHomeServices::Instance().ShowTips("from a module", 3);
    EXPECT_TRUE(tips->IsShowing());
    EXPECT_EQ(text(), "from a module");
}

TEST_F(ToastCoverTest, AToastWithoutItsTemplateIsLoggedOnceAndNeverShows) {
    TipsManager::SetLoader([](const std::string&, engine::GameObject*) { return nullptr; });
    TipsManager::Instance()->Init();
    engine.RunFrames(2);
    // Called before the log is counted, so the single line also proves that asking for a toast
    // after a failed load reports nothing more.
    TipsManager::Instance()->ShowTips("lost", 3);
    EXPECT_FALSE(TipsManager::Instance()->IsShowing());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].msg,
              "UI - LoadGoFailed: Packages/art.addressable.image/Assets/Prefab/Tips_ani/Tips.prefab");
    EXPECT_EQ(logged[0].level, "P1");
}

TEST_F(ToastCoverTest, BackdropsShowWhileAnyShowIsOutstanding) {
    auto make = [](const char* name) {
        auto* go = engine::ui::RectTransform::Create(name)->GetGameObject();
        return std::pair{go, go->AddComponent<engine::ui::Image>()};
    };
    auto [coverObject, coverImage] = make("cover");
    auto* cover = coverObject->AddComponent<PopupFullScreenCover>();
    cover->spriteRenderer = coverImage;
    cover->Show();
    // Two shows need two hides: the first hide takes the count from 2 to 1 and changes nothing on
    // screen, the second reaches 0 and fades the cover out, after which its object is inactive.
    cover->Show();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(coverImage->GetColor().a, 0.8f);
    cover->Hide();
    Seconds(0.3f);
    EXPECT_TRUE(coverObject->ActiveSelf());
    EXPECT_FLOAT_EQ(coverImage->GetColor().a, 0.8f);
    cover->Hide();
    Seconds(0.3f);
    EXPECT_FALSE(coverObject->ActiveSelf());
    cover->Hide();  // at 0: stays 0 and fades out again
    EXPECT_EQ(cover->Count(), 0);

    auto [imageObject, image] = make("image");
    auto* withImage = imageObject->AddComponent<PopupFullScreenCoverImage>();
    withImage->image = image;
    // A hide with no show before it must not take the count to -1, or the next show would bring it
    // just to 0 and the backdrop would stay away.
    withImage->Hide();
    EXPECT_EQ(withImage->Count(), 0);
    withImage->Show();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.8f);

    auto [sampleObject, sampleImage] = make("sample");
    auto* sample = sampleObject->AddComponent<PopupFullScreenCoverSample>();
    // No image is assigned here; the one on the same object is used. Show leaves it clear, and the
    // fade waits for the separate call that gives its duration.
    sample->Show();
    EXPECT_FLOAT_EQ(sampleImage->GetColor().a, 0);
    sample->PlayCoverSampleShowAni(0.625f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(sampleImage->GetColor().a, 0.8f);
    sample->Hide();
    // One more hide than shows: the count stays at 0. The object is inactive at once, with no
    // frame run for a fade.
    sample->Hide();
    EXPECT_FALSE(sampleObject->ActiveSelf());
    EXPECT_EQ(sample->Count(), 0);
}

}  // namespace
