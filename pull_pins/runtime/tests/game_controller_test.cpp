// The level controller: end rules decide the level once, receivers hear the change, the scene
// view hears the end two seconds later behind the click mask, gravity follows the level's
// scale, and only the level in play owns the registry and the gravity.
#include <gtest/gtest.h>

#include "engine/physics/physics2d.h"
#include "engine/ui/fx/skeleton.h"
#include "pull_pins/runtime/character_spine_player.h"
#include "pull_pins/runtime/entities.h"
#include "pull_pins/runtime/entity_collider_cache.h"
#include "pull_pins/runtime/game_state_updater.h"
#include "pull_pins/runtime/tests/level_fixture.h"
#include "pull_pins/runtime/triggers.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace ArtPullPins::Raw {
namespace {

using Infrastructure::Layout::FullScreenClickMask;

// Keeps every state it is told, in order, so a change announced twice shows up as a second entry.
struct StateTrace : engine::Behaviour, IGameStateChangeReceiver {
    std::vector<GameState> heard;
    void OnGameStateChanged(GameState state) override { heard.push_back(state); }
};

// A Behaviour that gives no result, so it can be stored in a rule but never answer it.
struct NotAProvider : engine::Behaviour {};

class GameControllerTest : public testing::LevelTest {
protected:
    // Everything is attached while the level is still inactive, because the controller gathers its
    // receivers when the level is activated. A test adds its counters and rules before calling
    // Start for the same reason.
    void SetUp() override {
        root = Level();
        game = Controller(root);
        trace = root->AddComponent<StateTrace>();
        updater = root->AddComponent<GameStateUpdater>();
        view = View();
        game->ppScenePrefab = view;
    }
    // With the default threshold a single ConsumeEvent is enough to make the counter's rule hold.
    TriggerCounter* Counter(int threshold = 1) {
        auto* counter = engine::GameObject::Create("counter", root)->AddComponent<TriggerCounter>();
        counter->thresholdCount = threshold;
        return counter;
    }
    // The order of the calls is the order of the rules, which decides between two that hold in one
    // frame.
    void Rule(engine::Behaviour* provider, GameState state) {
        GameStateModel model;
        model.boolResultProvider = provider;
        model.gameState = state;
        updater->gameStateModels.emplace_back(model);
    }
    void Start() {
        root->SetActive(true);
        Frames(2);  // the counters' reset
    }
    // How many holds are on the shared click mask; 0 means clicks pass again.
    int MaskCount() { return FullScreenClickMask::Instance()->Count(); }

    engine::GameObject* root = nullptr;
    PullPinsGame* game = nullptr;
    StateTrace* trace = nullptr;
    GameStateUpdater* updater = nullptr;
    testing::SceneViewRecorder* view = nullptr;
};

// Which counters fire: the first two flags act in the same frame, the third one frame later.
struct RuleCase {
    const char* name;
    bool firstThisFrame, secondThisFrame, secondLater;
    GameState expected;
};

class EndRules : public GameControllerTest, public ::testing::WithParamInterface<RuleCase> {};

// The failure rule is added first, so it is the earlier of the two. When both counters fire in one
// frame the level fails, though success holds as well.
TEST_P(EndRules, TheFirstRuleToHoldDecidesTheLevel) {
    const RuleCase& c = GetParam();
    auto* failure = Counter();
    auto* success = Counter();
    Rule(failure, GameState::Failed);
    Rule(success, GameState::Succeed);
    Start();
    EXPECT_EQ(PullPinsGame::State(), GameState::Ongoing);
    if (c.firstThisFrame) failure->ConsumeEvent();
    if (c.secondThisFrame) success->ConsumeEvent();
    Frames(1);
    // By now a frame has passed and the first rule has already ended the level, so this event
    // comes too late to count.
    if (c.secondLater) {
        success->ConsumeEvent();
        Frames(1);
    }
    EXPECT_EQ(PullPinsGame::State(), c.expected);
    // Comparing the whole list also proves that the change was announced exactly once.
    EXPECT_EQ(trace->heard, std::vector<GameState>{c.expected});
}

const RuleCase kRuleCases[] = {
    {"BothInOneFrameTheEarlierRuleWins", true, true, false, GameState::Failed},
    {"SuccessAloneSucceeds", false, true, false, GameState::Succeed},
    {"SuccessAfterFailureChangesNothing", true, false, true, GameState::Failed},
};
INSTANTIATE_TEST_SUITE_P(Cases, EndRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return info.param.name; });

// The two dead entries stand before the working one. That the counter still ends the level shows
// that an empty or unanswerable rule is passed over and doesn't stop those after it.
TEST_F(GameControllerTest, ARuleWithoutAProviderOrAnEmptyEntryNeverFires) {
    updater->gameStateModels.emplace_back(std::nullopt);
    Rule(root->AddComponent<NotAProvider>(), GameState::Failed);
    auto* counter = Counter();
    Rule(counter, GameState::Succeed);
    Start();
    Frames(3);
    EXPECT_EQ(PullPinsGame::State(), GameState::Ongoing);
    counter->ConsumeEvent();
    Frames(1);
    EXPECT_EQ(PullPinsGame::State(), GameState::Succeed);
}

// Three calls but only one real change: Ongoing is already the state, and so is Failed the second
// time.
TEST_F(GameControllerTest, SettingTheCurrentStateTellsNoOneAndReportsNothing) {
    Start();
    PullPinsGame::SetGameState(GameState::Ongoing);
    PullPinsGame::SetGameState(GameState::Failed);
    PullPinsGame::SetGameState(GameState::Failed);
    // Longer than the two-second delay, so a second report would have arrived by now.
    Seconds(3);
    EXPECT_EQ(trace->heard, std::vector<GameState>{GameState::Failed});
    EXPECT_EQ(view->Uris(), std::vector<std::string>{"actionOnFail"});
}

TEST_F(GameControllerTest, SuccessIsReportedTwoSecondsLaterAndTheMaskGoesATenthAfter) {
    Start();
    const double start = engine::Time::GameTime();
    PullPinsGame::SetGameState(GameState::Succeed);
    // The mask goes up within the call itself, so no click gets through during the wait.
    EXPECT_EQ(MaskCount(), 1);
    // The checks fall on either side of each deadline: nothing at 1.95 s, the report by 2.05 s
    // with the mask still up, and the mask gone by 2.15 s, as it leaves a tenth of a second after
    // the report at 2.0 s.
    Seconds(1.95);
    EXPECT_TRUE(view->actions.empty());
    Seconds(0.1);
    ASSERT_EQ(view->Uris(), std::vector<std::string>{"actionOnSuccess"});
    EXPECT_NEAR(view->actions[0].time - start, 2.0, 1 / 30.0);
    EXPECT_EQ(MaskCount(), 1);
    Seconds(0.1);
    EXPECT_EQ(MaskCount(), 0);
}

TEST_F(GameControllerTest, FailureIsReportedTwoSecondsLaterAndTheMaskGoesAtOnce) {
    Start();
    auto* coal = engine::GameObject::Create("coal", root);
    auto* entity = coal->AddComponent<Coal>();
    // Gives the registry an entry to lose; otherwise the count of 0 at the end would prove
    // nothing.
    EntityColliderCache::RegisterIEntity(entity, coal->AddComponent<engine::physics::CircleCollider2D>());
    const double start = engine::Time::GameTime();
    PullPinsGame::SetGameState(GameState::Failed);
    Seconds(2.05);
    ASSERT_EQ(view->Uris(), std::vector<std::string>{"actionOnFail"});
    EXPECT_NEAR(view->actions[0].time - start, 2.0, 1 / 30.0);
    // At the same 2.05 s the mask is still up after a success, but here it is already gone, and
    // the registry has been emptied.
    EXPECT_EQ(MaskCount(), 0);
    EXPECT_EQ(EntityColliderCache::Count(), 0u);
}

// The hidden object is switched off itself, so it stays inactive when its parent level is
// activated.
TEST_F(GameControllerTest, AReceiverOnAnInactiveObjectIsNotTold) {
    auto* hidden = engine::GameObject::Create("hidden", root);
    hidden->SetActive(false);
    auto* asleep = hidden->AddComponent<StateTrace>();
    root->SetActive(true);
    // Made after the receivers were gathered, it is not told either.
    auto* late = root->AddComponent<StateTrace>();
    PullPinsGame::SetGameState(GameState::Succeed);
    EXPECT_TRUE(asleep->heard.empty());
    EXPECT_TRUE(late->heard.empty());
    EXPECT_EQ(trace->heard, std::vector<GameState>{GameState::Succeed});
}

TEST_F(GameControllerTest, GravityFollowsTheLevelsScaleUntilItIsDestroyed) {
    // The full-size level from SetUp goes first, and the frame lets the destruction take effect
    // before the smaller one starts.
    engine::Object::Destroy(root);
    Frames(1);
    auto* small = Level(0.5f);
    Controller(small);
    small->SetActive(true);
    // The usual -9.81 times the level's scale of 0.5 gives -4.905.
    EXPECT_FLOAT_EQ(engine::physics::Physics2D::Gravity().y, -4.905f);
    EXPECT_FLOAT_EQ(engine::physics::Physics2D::Gravity().x, 0);
    // Its units are the metres, so it falls as a level drawn at full size does.
    EXPECT_FLOAT_EQ(engine::physics::Physics2D::WorldUnitsPerMeter(), 0.5f);
    engine::Object::Destroy(small);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::physics::Physics2D::Gravity().y, -9.81f);
    EXPECT_FLOAT_EQ(engine::physics::Physics2D::WorldUnitsPerMeter(), 1);
}

// Two levels overlap, and the one activated last is in play. When the earlier one is destroyed it
// must not clear the registry or put the gravity back, as both now belong to the other level.
TEST_F(GameControllerTest, AnEarlierLevelClosingLeavesTheLevelInPlayAlone) {
    root->SetActive(true);  // the preview
    auto* play = Level(0.5f);
    Controller(play);
    play->SetActive(true);
    auto* coal = engine::GameObject::Create("coal", play);
    auto* collider = coal->AddComponent<engine::physics::CircleCollider2D>();
    auto* entity = coal->AddComponent<Coal>();
    // The coal registers during this frame; the check after it makes sure there is an entry that
    // could be lost.
    Frames(1);
    ASSERT_EQ(EntityColliderCache::GetIEntity(collider), entity);
    engine::Object::Destroy(root);
    Frames(1);
    EXPECT_EQ(EntityColliderCache::GetIEntity(collider), entity);
    // Still half of -9.81; a reset by the closing level would show as the full value.
    EXPECT_FLOAT_EQ(engine::physics::Physics2D::Gravity().y, -4.905f);
    EXPECT_NE(PullPinsGame::Current(), nullptr);
}

TEST_F(GameControllerTest, TheRegistryNeverAnswersWithADestroyedEntity) {
    root->SetActive(true);
    auto* coal = engine::GameObject::Create("coal", root);
    auto* collider = coal->AddComponent<engine::physics::CircleCollider2D>();
    coal->AddComponent<Coal>();
    Frames(1);
    ASSERT_NE(EntityColliderCache::GetIEntity(collider), nullptr);
    // The entity goes, its collider stays.
    engine::Object::Destroy(coal->GetComponent<Coal>());
    Frames(1);
    EXPECT_EQ(EntityColliderCache::GetIEntity(collider), nullptr);
}

// Adds a character with all five animations to the level, wired while the level is inactive so
// that the player finds its fields filled when it starts.
class CharacterTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        auto* character = engine::GameObject::Create("character", root);
        skeleton = character->AddComponent<engine::fx::SkeletonAnimation>();
        // The durations matter to the tests: "succeed" and "fail" last 0.5 s, so the loops must
        // have taken over after a longer wait.
        skeleton->SetSkeletonData(engine::fx::SkeletonData::Parse(R"({"skeleton": "girl", "animations": [
            {"name": "idle", "duration": 1}, {"name": "succeed", "duration": 0.5},
            {"name": "succeed_loop", "duration": 1}, {"name": "fail", "duration": 0.5},
            {"name": "fail_loop", "duration": 1}]})",
                                                                  "test"));
        player = character->AddComponent<CharacterSpinePlayer>();
        player->skeletonAnimation = skeleton;
        player->idleReferenceAsset = "idle";
        player->succeedReferenceAsset = "succeed";
        player->succeedLoopReferenceAsset = "succeed_loop";
        player->failReferenceAsset = "fail";
        player->failLoopReferenceAsset = "fail_loop";
        idle = engine::GameObject::Create("idle particle", character);
        success = engine::GameObject::Create("success particle", character);
        player->idleParticle = idle;
        player->successParticle = success;
        player->artSoundView = character->AddComponent<ArtCore::ArtSoundView>();
    }
    std::string Playing() const { return skeleton->AnimationName(); }

    engine::fx::SkeletonAnimation* skeleton = nullptr;
    CharacterSpinePlayer* player = nullptr;
    engine::GameObject *idle = nullptr, *success = nullptr;
};

TEST_F(CharacterTest, TheCharacterCheersThenLoopsItsJoyWithTheSuccessParticle) {
    Start();
    EXPECT_EQ(Playing(), "idle");
    EXPECT_TRUE(idle->ActiveSelf());
    EXPECT_FALSE(success->ActiveSelf());
    EXPECT_EQ(audio->played, std::vector<std::string>{"music minigame_wind_snow"});
    PullPinsGame::SetGameState(GameState::Succeed);
    EXPECT_EQ(Playing(), "succeed");
    // Halfway through the 0.5 s cheer the particles have already been swapped, so the swap doesn't
    // wait for the loop.
    Seconds(0.25);
    EXPECT_TRUE(success->ActiveSelf());
    EXPECT_FALSE(idle->ActiveSelf());
    // 0.75 s in all, past the end of the cheer, so the loop is playing.
    Seconds(0.5);
    EXPECT_EQ(Playing(), "succeed_loop");
    EXPECT_EQ(audio->played,
              (std::vector<std::string>{"music minigame_wind_snow", "sound minigame_pass_girl_laugh"}));
}

TEST_F(CharacterTest, AMutedPreviewPlaysNoSoundButItsCharacterStillCries) {
    // Muted before Start, because the music begins when the level does.
    PullPinsAudio::SetMute(true);
    Start();
    PullPinsGame::SetGameState(GameState::Failed);
    EXPECT_EQ(Playing(), "fail");
    // A tenth of a second beyond the 0.5 s "fail" animation.
    Seconds(0.6);
    EXPECT_EQ(Playing(), "fail_loop");
    EXPECT_TRUE(audio->played.empty());
}

TEST(PullPinsGameParams, ANewAssetsDefaultsAndAnAssetsOwnValues) {
    const PullPinsGameParams defaults;
    EXPECT_FLOAT_EQ(defaults.generateTime, 0.4f);
    EXPECT_FLOAT_EQ(defaults.highlightGuidePlayCount, 2.0f);
    EXPECT_EQ(defaults.pinMoveEase, engine::tween::Ease::OutQuad);
    // Only two fields are given; the delay checked below is absent from the text and keeps its
    // default of 3.
    const auto read = PullPinsGameParams::Parse(R"({"pinMoveTime": 0.5, "woodBoardMoveEase": "InOutCubic"})");
    EXPECT_FLOAT_EQ(read.pinMoveTime, 0.5f);
    EXPECT_EQ(read.woodBoardMoveEase, engine::tween::Ease::InOutCubic);
    EXPECT_FLOAT_EQ(read.arrowGuideDelay, 3.0f);
    // One text for each kind of refusal: not an object, text where a number belongs, and an ease
    // that doesn't exist.
    for (const char* bad : {"[]", R"({"pinMoveTime": "fast"})", R"({"pinMoveEase": "Bouncy"})"})
        EXPECT_THROW(PullPinsGameParams::Parse(bad), std::invalid_argument) << bad;
    // The packaged asset reads cleanly.
    corvane::testing::LogCapture log;
    // Load falls back to the defaults when the asset can't be read, and the default generateTime
    // is 0.4 too. The value alone can't tell the two apart, so the count of logged errors is what
    // shows that the asset was really read.
    const auto shipped = PullPinsGameParams::Load();
    EXPECT_FLOAT_EQ(shipped.generateTime, 0.4f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace ArtPullPins::Raw
