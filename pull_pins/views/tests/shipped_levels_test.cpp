// The shipped levels, played headless from their view assets: pulled in the right order each is
// won, in a wrong order lost, the character cheers or cries and keeps the matching loop, and the
// scene view hears the end two seconds later.
#include <gtest/gtest.h>

#include <string>

#include "engine/app_paths.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/view/view_asset.h"
#include "pull_pins/runtime/character_spine_player.h"
#include "pull_pins/runtime/entities.h"
#include "pull_pins/runtime/pins.h"
#include "pull_pins/views/tests/views_fixture.h"

namespace ArtPullPins::Raw {
namespace {

struct LevelCase {
    const char* name;
    const char* sceneId;
    std::vector<std::string> pulls;  // pin ids, a second apart
    GameState expected;
};

class ShippedLevels : public ArtPullPins::testing::ViewsTest,
                      public ::testing::WithParamInterface<LevelCase> {
protected:
    engine::GameObject* Load(const std::string& id) {
        const auto file = engine::AppPaths::ContentPath() /
                          "Catalog/Packages/art.pullpins/Assets/Res/Scenes" / id / "ArtPullPinsPrefab.prefab";
        return engine::view::ViewAsset::Load(file)->Instantiate(nullptr);
    }
    // A tap on the middle of the pin's touch surface, through the event system.
    void Pull(engine::GameObject* level, const std::string& pinId) {
        for (auto* pin : level->GetComponentsInChildren<DefaultPin>()) {
            if (pin->pinId != pinId) continue;
            const auto at = pin->GetTransform()->localPosition;
            events->InjectPointerDown({at.x, at.y});
            events->InjectPointerUp({at.x, at.y});
            Frames(1);
            return;
        }
        ADD_FAILURE() << "no pin " << pinId;
    }
};

TEST_P(ShippedLevels, PulledInOrderALevelEndsAsItsRulesSay) {
    const LevelCase& c = GetParam();
    engine::GameObject* level = Load(c.sceneId);
    auto* view = View();
    PullPinsGame::Current()->ppScenePrefab = view;
    Seconds(1.5);  // filled and settled
    ASSERT_EQ(PullPinsGame::State(), GameState::Ongoing);
    const auto characters = level->GetComponentsInChildren<CharacterSpinePlayer>();
    ASSERT_EQ(characters.size(), 1u) << "every level has its character";
    auto* skeleton = characters[0]->skeletonAnimation.Get();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->AnimationName(), "idle");
    // A second between pulls, less when the level ends first.
    for (const auto& id : c.pulls) {
        Pull(level, id);
        engine.RunUntil([] { return PullPinsGame::State() != GameState::Ongoing; }, 60);
    }
    ASSERT_TRUE(engine.RunUntil([] { return PullPinsGame::State() != GameState::Ongoing; }, 60 * 20));
    EXPECT_EQ(PullPinsGame::State(), c.expected);
    const double ended = engine::Time::GameTime();
    const bool won = c.expected == GameState::Succeed;
    Frames(1);
    EXPECT_EQ(skeleton->AnimationName(), won ? "succeed" : "fail");
    ASSERT_TRUE(engine.RunUntil([&] { return !view->actions.empty(); }, 60 * 3));
    EXPECT_EQ(view->actions[0].uri, c.expected == GameState::Succeed ? "actionOnSuccess" : "actionOnFail");
    EXPECT_NEAR(view->actions[0].time - ended, 2.0, 0.05);
    // By then the once-only animation (1.2 s) has given way to its loop.
    EXPECT_EQ(skeleton->AnimationName(), won ? "succeed_loop" : "fail_loop");
    EXPECT_EQ(characters[0]->successParticle->ActiveInHierarchy(), won);
    EXPECT_EQ(characters[0]->idleParticle->ActiveInHierarchy(), !won);
}

TEST_F(ShippedLevels, InLevel103TheBurningCoalMeltsTheIce) {
    engine::GameObject* level = Load("103");
    Seconds(1.5);
    auto ice = level->GetComponentsInChildren<Ice>();
    ASSERT_EQ(ice.size(), 5u);
    for (auto* piece : ice) EXPECT_EQ(piece->State, IceState::Freeze);
    Pull(level, "3");
    Seconds(2);
    int melted = 0;
    for (auto* piece : ice) melted += piece->State == IceState::Vaporizing;
    EXPECT_GE(melted, 1);
}

const LevelCase kLevels[] = {
    {"Level101Won", "101", {"2", "1"}, GameState::Succeed},
    {"Level101LostByPullingTheUpperPinFirst", "101", {"1"}, GameState::Failed},
    {"Level102WonByLightingTheCoalsFirst", "102", {"1", "2"}, GameState::Succeed},
    {"Level102LostToTheWater", "102", {"3"}, GameState::Failed},
    {"Level103WonByGildingTheCoinsFirst", "103", {"2", "1"}, GameState::Succeed},
    {"Level103LostByDroppingSilverCoins", "103", {"1"}, GameState::Failed},
};
INSTANTIATE_TEST_SUITE_P(Cases, ShippedLevels, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ArtPullPins::Raw
