// The mini-game's popups drawn in a real window under a virtual display: the entry popup with the
// level preview placed in its frame, then the failed and the success popups. A machine without
// Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/app_paths.h"
#include "engine/platform/connectivity.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "pull_pins/views/art_open.h"
#include "pull_pins/views/local_asset_helper.h"
#include "pull_pins/views/mini_game_popups.h"
#include "pull_pins/views/pp_scene_view.h"
#include "pull_pins/views/tests/views_fixture.h"
#include "testing/temp_dir.h"
#include "ui_binding/app.h"
#include "ui_binding/app_service.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtPullPins {
namespace {

using engine::ui::Vector2;

// Draws the three popups one after another in a real window and judges them by the colours found
// around known points. Opened() posts a popup's opening routine and runs frames until its callback
// has set the view; Kept() saves the frame and reads it back; Count() then counts the pixels near
// an expected colour around a spot taken from the view's own transforms. One context serves all
// three popups, and each of the first two is closed before the next is opened.
class MiniGamePopupsWindow : public engine::testing::WindowFixture {
protected:
    MiniGamePopupsWindow() {
        width_ = 360;
        height_ = 640;
        screen_ = "640x720x24";
    }
    void SetUp() override {
        WindowFixture::SetUp();
        // Without a display the base SetUp skips the test, and a skip does not leave this function
        // by itself; going on would use an engine that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        boot = testing::InstallViews(*engine_);
        ASSERT_NE(boot, nullptr);
        Logic::Ui::AppService::Mount();
        Load::LocalAssetHelper::PreloadSceneIdSuccess().clear();
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext("MiniGamePopupsWindow"));
        // Gives the entry and success popups a reward to show.
        Gen::App::Instance()->Scheme().Reward.Set(*Gen::App::Instance()->Data(),
                                                  Logic::Object::Make<Def::Reward>(Def::Reward{50}));
    }
    // Runs after a skipped SetUp too, which is fine for the two pointers, as resetting an empty
    // one does nothing. The context and the boot are let go before the views are reset, and the
    // window fixture goes last.
    void TearDown() override {
        ctx.reset();
        boot.reset();
        testing::ResetViews();
        Logic::Ui::UiPage::ResetForTests();
        Logic::Ui::App::ResetForTests();
        engine::Connectivity::ClearOverride();
        engine::AppPaths::SetDataPath({});
        WindowFixture::TearDown();
    }
    void Frames(int n) { engine_->RunFrames(n, 1 / 60.0); }
    // Falls back to the view's own transform when no child has the name, so the result is not null
    // and a renamed child shows as a failed pixel count instead of a crash.
    static const engine::Transform* Named(const engine::Component* view, const std::string& name) {
        for (auto* t : view->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t;
        return view->GetTransform();
    }
    static Vector2 At(const engine::Component* c) {
        return engine::ui::WorldMatrixOf(c->GetTransform()).Apply({0, 0});
    }
    // Pixels of one colour (each channel within 24) in the box of `half` pixels around `at`.
    static int Count(const Shot& shot, Vector2 at, int half, std::uint32_t rgb) {
        // The box includes its centre row and column, so `half` 4 covers 9 x 9 = 81 pixels, 5
        // covers 121 and 6 covers 169. The thresholds in the test are parts of these totals.
        int n = 0;
        for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
            for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
                const std::uint32_t p = shot.At(x, y);
                bool near = true;
                // Shifts of 0, 8 and 16 compare blue, green and red; the top byte is not looked
                // at. For the play button's green of 0xbf, 191, values from 167 to 215 pass.
                for (int s = 0; s < 24; s += 8) {
                    const int d = static_cast<int>((p >> s) & 0xff) - static_cast<int>((rgb >> s) & 0xff);
                    near = near && d <= 24 && d >= -24;
                }
                n += near;
            }
        return n;
    }
    Shot Kept(const std::string& name) {
        window_->SaveScreenshot(std::filesystem::current_path() / name);
        return Screenshot(name);
    }
    // `view` must be the same variable that the routine's callback writes, since the loop watches
    // it through the reference. At most 600 frames, ten seconds, are run; after that the result is
    // still null. The five extra frames let the popup get drawn.
    template <class T>
    T* Opened(engine::Routine opening, T*& view) {
        boot->Post(std::move(opening));
        for (int i = 0; i < 600 && !view; ++i) Frames(1);
        Frames(5);
        return view;
    }

    static constexpr std::uint32_t kPlay = 0x4dbf4d;   // the play and retry buttons
    static constexpr std::uint32_t kFrame = 0x3373b3;  // the preview's frame
    static constexpr std::uint32_t kCoins = 0xf2bf26;  // the reward's plate
    static constexpr std::uint32_t kCross = 0xcc4d40;  // the failed popup's mark
    static constexpr std::uint32_t kCup = 0x4dbf59;    // the success popup's mark

    corvane::testing::TempDir temp;
    std::shared_ptr<Logic::Pb::IBoot> boot;
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
};

TEST_F(MiniGamePopupsWindow, TheEntryPopupWithItsPreviewThenTheFailedAndSuccessPopups) {
    Art::ArtPpEntryPopupPrefab* entry = nullptr;
    ASSERT_NE(
        Opened(Art::Open::Entry(ctx, "101", true, true,
                                [&entry](Art::ArtPpEntryPopupPrefab* v, std::exception_ptr) { entry = v; }),
               entry),
        nullptr);
    // The popup is open before its preview is placed, so the picture has to wait for hasFile as
    // well.
    for (int i = 0; i < 600 && !entry->hasFile; ++i) Frames(1);
    ASSERT_TRUE(entry->hasFile) << "the preview was placed";
    Frames(30);
    auto* preview = entry->GetGameObject()->GetComponentInChildren<Art::PpSceneView>();
    ASSERT_NE(preview, nullptr);
    Shot shot = Kept("mini-game-entry.png");
    // More than 60 of 169 pixels is enough, which leaves room for a label over the button.
    EXPECT_GT(Count(shot, At(entry->playButton.Get()), 6, kPlay), 60) << "the play button";
    // Looks 50 pixels to the side of the coin text, so that the digits themselves are not what is
    // sampled.
    EXPECT_GT(Count(shot, At(entry->coinCountSetText[0].Get()) + Vector2{-50, 0}, 4, kCoins), 20)
        << "the coins";
    const Vector2 frame = At(preview->GetTransform()->Parent());
    // A spot 90 pixels off the centre on both axes should still show the bare frame, while the box
    // around the centre should not.
    EXPECT_GT(Count(shot, frame + Vector2{-90, -90}, 6, kFrame), 60) << "the preview's frame";
    // The box holds 81 x 81 = 6561 pixels. An empty frame would match in all of them, so a smaller
    // count means that something is drawn over it.
    EXPECT_LT(Count(shot, frame, 40, kFrame), 81 * 81) << "the level is drawn in the frame";
    entry->OnClose();
    Frames(5);

    Art::ArtPpFailedPopupPrefab* failed = nullptr;
    ASSERT_NE(Opened(Art::Open::EntryFailPopup(
                         ctx, [&failed](Art::ArtPpFailedPopupPrefab* v, std::exception_ptr) { failed = v; }),
                     failed),
              nullptr);
    shot = Kept("mini-game-failed.png");
    EXPECT_GT(Count(shot, At(failed->retryButton.Get()), 6, kPlay), 60) << "the retry button";
    EXPECT_GT(Count(shot, At(Named(failed, "Broken")) + Vector2{0, 48}, 5, kCross), 60) << "the failed mark";
    // Closed before the next popup opens, since the success popup's colours are read from the same
    // window.
    failed->OnClose();
    Frames(5);

    Art::ArtPpSuccessPopupPrefab* success = nullptr;
    ASSERT_NE(Opened(Art::Open::EntrySuccessPopup(ctx, [&success](Art::ArtPpSuccessPopupPrefab* v,
                                                                  std::exception_ptr) { success = v; }),
                     success),
              nullptr);
    shot = Kept("mini-game-success.png");
    EXPECT_GT(Count(shot, At(success->coinCountSetText[0].Get()) + Vector2{-50, 0}, 4, kCoins), 20)
        << "the coins";
    EXPECT_GT(Count(shot, At(Named(success, "Cup")) + Vector2{0, 48}, 5, kCup), 60) << "the success mark";
}

}  // namespace
}  // namespace ArtPullPins
