#pragma once
// The view package over the shipped catalog: a boot, the content catalogs and the global asset
// service, the runtime's components and the package's views and pages registered, and the
// level runtime's recorders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/content/content_catalogs.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "pull_pins/runtime/runtime_components.h"
#include "pull_pins/runtime/tests/level_fixture.h"
#include "pull_pins/views/art_pp_scene_prefab.h"
#include "pull_pins/views/pull_pins_views.h"
#include "pull_pins/views/test_scene_list.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/assets/art_reference.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_binding/ui_page.h"
#include "ui_binding/views/art_app.h"
#include "ui_kit/views/art_audio_view_components.h"

namespace ArtPullPins::testing {

// The boot, the catalogs over the shipped content, the global asset service and every
// registration the package's pages need, on the running engine.
inline void ResetViews() {
    ArtCore::IArtAssetsService::Instance(nullptr);
    ArtCore::ArtReference::ResetForTests();
    ArtCore::ArtAddressableAssetsService::ResetForTests();
    Corvane::Assets::Snap::ResetForTests();
    Corvane::Assets::SnapAddressable::ResetForTests();
    engine::catalog::ContentCatalogs::ResetForTests();
    RuvelCoroutine::ResetForTests();
    Logic::Boot::ResetForTests();
}

inline std::shared_ptr<Logic::Pb::IBoot> InstallViews(engine::Engine& engine) {
    ResetViews();
    Logic::Boot::OnInit();
    auto boot = Logic::Pb::IBoot::GetInstance();
    EXPECT_NE(boot, nullptr);
    if (!boot) return boot;
    Logic::Ui::RegisterUiLogicComponents();
    engine::physics::RegisterPhysicsComponents();
    ArtCore::RegisterArtAudioViews();  // the character's sound view, as the game registers it
    Raw::RegisterPullPinsRuntimeComponents();
    RegisterPullPinsViews(engine.Scenes());
    bool ready = false;
    boot->Post(Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
        EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
        ready = true;
    }));
    EXPECT_TRUE(engine.RunUntil([&ready] { return ready; }, 600));
    ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
    Art::ArtPpScenePrefab::SetCurrentIndex("101");
    Test::TestSceneController::SetFromList(false);
    return boot;
}

class ViewsTest : public Raw::testing::LevelTest {
protected:
    void SetUp() override {
        engine::ui::Screen::SetSize(1080, 1920);
        boot = InstallViews(engine);
        ASSERT_NE(boot, nullptr);
        auto* go = engine::GameObject::Create("events");
        go->DontDestroyOnLoad();
        events = go->AddComponent<engine::ui::EventSystem>();
    }
    void TearDown() override {
        boot.reset();
        ResetViews();
    }

    std::vector<engine::GameObject*> Roots() {
        std::vector<engine::GameObject*> roots;
        const engine::Scene* scene = engine.Scenes().ActiveScene();
        for (std::size_t i = 0; i < scene->RootCount(); ++i) roots.push_back(scene->Root(i));
        return roots;
    }
    template <class T>
    T* Find() {
        for (auto* root : Roots())
            if (auto* t = root->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    bool Logged(const std::string& part) {
        for (const auto& e : log.Entries())
            if (e.message.find(part) != std::string::npos) return true;
        return false;
    }
    // A press and release at a screen point, through the event system.
    void Tap(engine::ui::Vector2 at) {
        events->InjectPointerDown(at);
        Frames(1);
        events->InjectPointerUp(at);
        Frames(2);
    }

    std::shared_ptr<Logic::Pb::IBoot> boot;
    engine::ui::EventSystem* events = nullptr;
};

}  // namespace ArtPullPins::testing
