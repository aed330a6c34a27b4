// The developers' level list on its packaged pages: ten buttons in order, a press opens the level
// in the play page, the level is played there, and quit returns to the list.
#include "pull_pins/views/test_scene_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/ui/rect_transform.h"
#include "pull_pins/runtime/entities.h"
#include "pull_pins/runtime/pins.h"
#include "pull_pins/views/tests/views_fixture.h"

namespace ArtPullPins::Test {
namespace {

using Raw::GameState;
using Raw::PullPinsGame;

class TestSceneList : public testing::ViewsTest {
protected:
    void Open(const char* scene) {
        engine.Scenes().LoadScene(scene);
        Frames(2);
        ASSERT_NE(engine.Scenes().GetScene(scene), nullptr) << scene;
    }
    // The buttons of the list page, in their order.
    std::vector<TestButton*> Buttons() {
        std::vector<TestButton*> all;
        for (auto* root : Roots())
            for (auto* b : root->GetComponentsInChildren<TestButton>()) all.push_back(b);
        return all;
    }
    // A click on the middle of the object's rectangle.
    void Click(engine::Component* c) {
        auto* rt = dynamic_cast<engine::ui::RectTransform*>(c->GetTransform());
        ASSERT_NE(rt, nullptr);
        const auto corners = rt->GetWorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    // A tap on the pin where the page draws it.
    void Pull(const std::string& pinId) {
        for (auto* root : Roots())
            for (auto* pin : root->GetComponentsInChildren<Raw::DefaultPin>()) {
                if (pin->pinId != pinId) continue;
                Tap(engine::physics::WorldMatrixOf(pin->GetTransform()).Apply({0, 0}));
                Frames(57);
                return;
            }
        ADD_FAILURE() << "no pin " << pinId;
    }
};

TEST_F(TestSceneList, TheListShowsTenLevelsInOrder) {
    Open(kListScene);
    std::vector<std::string> labels, ids;
    for (auto* b : Buttons()) {
        labels.push_back(b->buttonText->GetText());
        ids.push_back(b->sceneIndex);
    }
    std::vector<std::string> wantLabels, wantIds;
    for (int id = 101; id <= 110; ++id) {
        wantIds.push_back(std::to_string(id));
        wantLabels.push_back("Scene " + std::to_string(id));
    }
    EXPECT_EQ(ids, wantIds);
    EXPECT_EQ(labels, wantLabels);
    // Laid out one under the other, so each press reaches its own button.
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    auto top = [](TestButton* b) {
        return dynamic_cast<engine::ui::RectTransform*>(b->GetTransform())->GetWorldCorners()[1].y;
    };
    for (std::size_t i = 1; i < buttons.size(); ++i) EXPECT_LT(top(buttons[i]), top(buttons[i - 1])) << i;
}

TEST_F(TestSceneList, APressPlaysTheLevelAndQuitReturnsToTheList) {
    Open(kListScene);
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    Click(buttons[0]);
    ASSERT_NE(engine.Scenes().GetScene(kPlayScene), nullptr) << "the press opens the play page";
    EXPECT_EQ(engine.Scenes().GetScene(kListScene), nullptr);
    ASSERT_TRUE(engine.RunUntil([] { return PullPinsGame::Current() != nullptr; }, 10))
        << "level 101 is on the page";
    Seconds(1.5);  // filled and settled
    Pull("2");
    Pull("1");
    ASSERT_TRUE(engine.RunUntil([] { return PullPinsGame::State() != GameState::Ongoing; }, 60 * 20));
    EXPECT_EQ(PullPinsGame::State(), GameState::Succeed);
    Seconds(2.5);  // the level's click mask holds the page until its end is reported

    auto* quit = Find<UnloadButton>();
    ASSERT_NE(quit, nullptr);
    Click(quit);
    ASSERT_NE(engine.Scenes().GetScene(kListScene), nullptr) << "quit returns to the list";
    EXPECT_EQ(engine.Scenes().GetScene(kPlayScene), nullptr);
    EXPECT_EQ(PullPinsGame::Current(), nullptr) << "the level went with its page";

    // A second level from the list loads that id.
    buttons = Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    Click(buttons[2]);
    ASSERT_TRUE(engine.RunUntil([] { return PullPinsGame::Current() != nullptr; }, 10));
    Frames(5);
    EXPECT_EQ(Art::ArtPpScenePrefab::CurrentIndex(), "103");
    ASSERT_NE(PullPinsGame::Current(), nullptr);
    EXPECT_NE(Find<Raw::Ice>(), nullptr) << "level 103 is the one with ice";
}

TEST_F(TestSceneList, ALevelNotShippedLeavesThePageWithItsQuitButton) {
    Open(kListScene);
    Click(Buttons().at(9));
    ASSERT_NE(engine.Scenes().GetScene(kPlayScene), nullptr);
    EXPECT_EQ(PullPinsGame::Current(), nullptr);
    EXPECT_TRUE(Logged("Scenes/110/ArtPullPinsPrefab.prefab"));
    Click(Find<UnloadButton>());
    EXPECT_NE(engine.Scenes().GetScene(kListScene), nullptr);
}

}  // namespace
}  // namespace ArtPullPins::Test
