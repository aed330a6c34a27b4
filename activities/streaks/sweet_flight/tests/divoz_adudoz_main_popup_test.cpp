// The climb's popup logic opening its packaged view from a catalog: without a loop there is
// nothing to show, so it closes the view it opened and ends, and the popup flow goes on.
#include <gtest/gtest.h>

#include <vector>

#include "activities/streaks/sweet_flight/divoz_adudoz_popups.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"
#include "core/log/log_manager.h"
#include "engine/app_paths.h"
#include "engine/scene.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/views/tests/views_fixture.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/widget_components.h"

namespace {

using ArtDivozAdudoz::Art::ArtDivozAdudozUIPrefab;

// Extends the views fixture with what the climb's popup needs to open: the component classes its
// view uses and the packaged view itself, served as a catalog asset.
class DivozAdudozMainPopupLogicTest : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        // All the classes are registered before a test opens the view, since loading the asset has
        // to turn its component names into objects.
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterWidgetComponents();
        ArtDivozAdudoz::Art::RegisterDivozAdudozViews();
        ZurActivityDivozAdudoz::RegisterPopupComponents();
    }
    std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() override {
        return {{ArtDivozAdudoz::Art::MainViewPath, engine::catalog::AssetType::View,
                 corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "Catalog" /
                                            ArtDivozAdudoz::Art::MainViewPath),
                 ""}};
    }
    // The climb's views alive now (not on their way out).
    std::vector<ArtDivozAdudozUIPrefab*> Climbs() {
        std::vector<ArtDivozAdudozUIPrefab*> shown;
        // The host object is searched besides the scene roots, so a view placed under it is found
        // too. A view reachable both ways would be listed twice, which does not matter to a test
        // for emptiness.
        std::vector<engine::GameObject*> roots{boot->HostObject()};
        for (std::size_t i = 0; i < Engine().Scenes().SceneCount(); ++i) {
            const auto* scene = Engine().Scenes().GetSceneAt(i);
            for (std::size_t r = 0; r < scene->RootCount(); ++r) roots.push_back(scene->Root(r));
        }
        for (auto* root : roots)
            for (auto* view : root->GetComponentsInChildren<ArtDivozAdudozUIPrefab>(true))
                if (!view->IsDestroyed() && !view->GetGameObject()->DestroyPending()) shown.push_back(view);
        return shown;
    }
    // Runs a routine to its end and then sets the flag, which lets the test pump until a routine
    // has finished. `done` is written through a pointer, so it must outlive the routine.
    static engine::Routine Then(engine::Routine routine, bool* done) {
        co_yield std::move(routine);
        *done = true;
    }
};

TEST_F(DivozAdudozMainPopupLogicTest, WithoutALoopTheViewItOpenedClosesAndTheLogicEnds) {
    auto* logic = engine::GameObject::Create("ShowMainPopupLogic")
                      ->AddComponent<ZurActivityDivozAdudoz::DivozAdudozShowMainPopupLogic>();
    std::vector<corvane::testing::LoggedLine> logged;
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&logged));
    bool done = false;
    // `true` opens the popup as if the player had tapped the icon. If the logic waited forever on
    // a view with nothing to show, `done` would stay false and the pump below would fail the test.
    boot->Post(Then(logic->Open(nullptr, Logic::Object(true)), &done));
    ASSERT_TRUE(Pump([&] { return done; }));
    // The condition is never met, so this pumps up to its limit on purpose. It leaves time for the
    // view to go away and for late errors to be logged before both are checked.
    Pump([] { return false; }, 3);
    // A view that failed to open would be logged.
    for (const auto& line : logged) EXPECT_FALSE(line.fatal) << line.msg;
    EXPECT_TRUE(Climbs().empty()) << "no dead popup stays";
}

}  // namespace
