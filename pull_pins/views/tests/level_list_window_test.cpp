// The developers' list and level 101 drawn in a real window under a virtual display: the list's
// buttons, then the level's pins and floors; once both pins are pulled the water lies in the jar
// where the upper pin was holding it before. A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "pull_pins/runtime/pins.h"
#include "pull_pins/views/tests/views_fixture.h"

namespace ArtPullPins {
namespace {

using engine::ui::Vector2;

class LevelListWindow : public engine::testing::WindowFixture {
protected:
    LevelListWindow() {
        width_ = 360;
        height_ = 640;
        screen_ = "640x720x24";
    }
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        boot = testing::InstallViews(*engine_);
        ASSERT_NE(boot, nullptr);
        auto* go = engine::GameObject::Create("events");
        go->DontDestroyOnLoad();
        events = go->AddComponent<engine::ui::EventSystem>();
    }
    void TearDown() override {
        boot.reset();
        testing::ResetViews();
        WindowFixture::TearDown();
    }
    void Frames(int n) { engine_->RunFrames(n, 1 / 60.0); }
    void Tap(Vector2 at) {
        events->InjectPointerDown(at);
        Frames(1);
        events->InjectPointerUp(at);
        Frames(2);
    }
    template <class T>
    T* Find() {
        const engine::Scene* scene = engine_->Scenes().ActiveScene();
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (auto* t = scene->Root(i)->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Where an object's centre is drawn, in window pixels.
    static Vector2 At(const engine::Component* c) {
        return engine::ui::WorldMatrixOf(c->GetTransform()).Apply({0, 0});
    }
    // Pixels of one colour (each channel within 24) in the box of `half` pixels around `at`.
    static int Count(const Shot& shot, Vector2 at, int half, std::uint32_t rgb) {
        int n = 0;
        for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
            for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
                const std::uint32_t p = shot.At(x, y);
                bool near = true;
                for (int s = 0; s < 24; s += 8) {
                    const int d = static_cast<int>((p >> s) & 0xff) - static_cast<int>((rgb >> s) & 0xff);
                    near = near && d <= 24 && d >= -24;
                }
                n += near;
            }
        return n;
    }
    // The frame, kept in the test's folder of the build for a person to look at, and read back.
    Shot Kept(const std::string& name) {
        window_->SaveScreenshot(std::filesystem::current_path() / name);
        return Screenshot(name);
    }
    Raw::DefaultPin* Pin(const std::string& id) {
        for (auto* pin : Find<Art::ArtPpScenePrefab>()->Level()->GetComponentsInChildren<Raw::DefaultPin>())
            if (pin->pinId == id) return pin;
        return nullptr;
    }

    static constexpr std::uint32_t kButton = 0x3373cc;  // the list's buttons
    static constexpr std::uint32_t kPin = 0xd9d9e6;
    static constexpr std::uint32_t kWater = 0x4d99ff;

    std::shared_ptr<Logic::Pb::IBoot> boot;
    engine::ui::EventSystem* events = nullptr;
};

TEST_F(LevelListWindow, TheListThenLevel101BeforeAndAfterItsPulls) {
    engine_->Scenes().LoadScene(ArtPullPins::Test::kListScene);
    Frames(3);
    auto* first = Find<ArtPullPins::Test::TestButton>();
    ASSERT_NE(first, nullptr);
    const Vector2 button = At(first);
    Shot list = Kept("pull-pins-list.png");
    EXPECT_GT(Count(list, button + Vector2{-60, 0}, 4, kButton), 60) << "the first level's button";

    Tap(button);
    Frames(90);  // filled and settled
    auto* view = Find<Art::ArtPpScenePrefab>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Level(), nullptr);
    Raw::DefaultPin* upper = Pin("1");
    ASSERT_NE(upper, nullptr);
    const Vector2 upperPin = At(upper);
    const Vector2 jar = At(view->Level()->FindChild("jar")->GetTransform());
    Shot before = Kept("pull-pins-101-before.png");
    EXPECT_GT(Count(before, upperPin, 2, kPin), 10) << "the upper pin holds the water";
    EXPECT_EQ(Count(before, jar, 6, kWater), 0) << "the jar is empty";

    Tap(At(Pin("2")));
    Frames(60);
    Tap(upperPin);
    Frames(240);
    Shot after = Kept("pull-pins-101-after.png");
    EXPECT_LT(Count(after, upperPin, 2, kPin), 3) << "the upper pin is out";
    EXPECT_GT(Count(after, jar, 6, kWater), 20) << "the water lies in the jar";
}

}  // namespace
}  // namespace ArtPullPins
