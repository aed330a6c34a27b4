// Zones count bodies once, counters report progress to their views and answer the end rules,
// and the collectors show it.
#include <gtest/gtest.h>

#include "engine/physics/physics2d.h"
#include "pull_pins/runtime/collectors.h"
#include "pull_pins/runtime/game_state_updater.h"
#include "pull_pins/runtime/tests/level_fixture.h"
#include "pull_pins/runtime/triggers.h"

namespace ArtPullPins::Raw {
namespace {

using engine::physics::Physics2D;

// A behaviour, so it can sit on the root and join a counter's receivers beside the label. It keeps
// the values as they were sent, before they are turned into text.
struct ProgressTrace : engine::Behaviour, IProgressChangeReceiver {
    std::vector<float> heard;
    void OnProgressChanged(float progress) override { heard.push_back(progress); }
};

// Runs the chain from a body entering a zone, through the counter the zone feeds, to the receivers
// that show the progress.
class TriggersTest : public testing::LevelTest {
protected:
    void SetUp() override {
        // Zones name their layers while Drop sets a number; this table ties PullPins01 to 8, so it
        // is loaded before any zone is made.
        Physics2D::LoadLayerSettings(
            R"({"layers": {"8": "PullPins01", "9": "PullPins02", "10": "PullPinsNone"}})");
        root = Level();
        Controller(root);
        View();
    }
    template <class T>
    T* Zone(const std::string& name, engine::Vector3 at, engine::ui::Vector2 size = {4, 1}) {
        auto* go = engine::GameObject::Create(name, root);
        go->GetTransform()->localPosition = at;
        auto* c = go->AddComponent<engine::physics::BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(true);
        return go->AddComponent<T>();
    }
    // Each call overwrites `label` and `progress`. With two counters the fixture's pointers belong
    // to the later one, so such a test reads the counts from the counters themselves.
    template <class C>
    C* Counter(int threshold) {
        auto* c = engine::GameObject::Create("counter", root)->AddComponent<C>();
        c->thresholdCount = threshold;
        label = engine::GameObject::Create("label", root)->AddComponent<ProgressText>();
        label->text = label->GetGameObject()->AddComponent<engine::ui::Text>();
        progress = root->AddComponent<ProgressTrace>();
        c->progressChangeReceivers = {label, progress};
        return c;
    }
    // A drop of water falling from (x, y) on layer PullPins01.
    engine::GameObject* Drop(float x, float y) {
        auto* go = engine::GameObject::Create("drop", root);
        go->GetTransform()->localPosition = {x, y, 0};
        go->SetLayer(8);
        go->AddComponent<engine::physics::Rigidbody2D>();
        go->AddComponent<engine::physics::CircleCollider2D>()->SetRadius(0.1f);
        go->AddComponent<Water>();
        return go;
    }
    std::string Label() const { return label->text->GetText(); }

    engine::GameObject* root = nullptr;
    ProgressText* label = nullptr;
    ProgressTrace* progress = nullptr;
};

// A drop enters the zone, the zone tells the counter, and the counter sends its progress to the
// label and the trace. The updater asks the counter for its result separately, so the game state
// changes an update after the tenth drop and not within the count.
TEST_F(TriggersTest, TenDropsFillACounterOfTenAndTheRuleFiresAtTheNextUpdate) {
    auto* counter = Counter<TriggerCounter>(10);
    auto* zone = Zone<BasicTrigger>("jar", {0, 0, 0});
    zone->consumers = {counter};
    auto* updater = root->AddComponent<GameStateUpdater>();
    GameStateModel rule;
    rule.boolResultProvider = counter;
    rule.gameState = GameState::Succeed;
    updater->gameStateModels.emplace_back(rule);
    counter->currentCount = 4;  // reset a frame after the start
    root->SetActive(true);
    // The first drop has to wait for these frames: the counter zeroes itself after the start, and
    // a body counted before that would be lost.
    Frames(2);
    EXPECT_EQ(counter->currentCount, 0);
    EXPECT_EQ(Label(), "0%");
    std::vector<std::string> labels;
    for (int i = 0; i < 10; ++i) {
        // x runs from -1.5 to 1.2, inside the zone's -2 to 2. Each drop is awaited before the next
        // is made, so every label belongs to one count.
        Drop(0.3f * i - 1.5f, 2);
        ASSERT_TRUE(engine.RunUntil([&] { return counter->currentCount == i + 1; }, 120));
        labels.push_back(Label());
        // The tenth drop is left out: the rule already holds then, and the state may change at the
        // next update.
        if (i < 9) {
            EXPECT_EQ(PullPinsGame::State(), GameState::Ongoing);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%",
                                                "100%"}));
    EXPECT_FLOAT_EQ(progress->heard.back(), 1.0f);
    Frames(1);
    EXPECT_EQ(PullPinsGame::State(), GameState::Succeed);
    // An eleventh: counted, shown full, its own progress past the end.
    Drop(0, 2);
    ASSERT_TRUE(engine.RunUntil([&] { return counter->currentCount == 11; }, 120));
    // The counter works out 11 / 10 = 1.1 and returns that when asked, but what it sends to the
    // receivers stops at 1.
    EXPECT_FLOAT_EQ(progress->heard.back(), 1.0f);
    EXPECT_FLOAT_EQ(counter->GetCurrentProgress(), 1.1f);
    EXPECT_EQ(Label(), "100%");
}

TEST_F(TriggersTest, ABodyLeavingAndEnteringAgainCountsOnce) {
    auto* counter = Counter<TriggerCounter>(10);
    auto* zone = Zone<BasicTrigger>("zone", {0, 0, 0});
    zone->consumers = {counter};
    root->SetActive(true);
    auto* drop = Drop(0, 2);
    Seconds(1.5);
    ASSERT_EQ(counter->currentCount, 1);
    // Lifted above the zone, the same drop falls through it a second time. The zone remembers the
    // bodies it has counted, so the entry adds nothing.
    drop->GetTransform()->localPosition = {0, 2, 0};
    Seconds(1.5);
    EXPECT_EQ(counter->currentCount, 1);
    // A body on a layer the zone does not list is not counted.
    Drop(1, 2)->SetLayer(0);
    Seconds(1.5);
    EXPECT_EQ(counter->currentCount, 1);
}

// Without a special case the progress would be a division by zero. It stays 0 and the result stays
// false, even though two events are above the threshold.
TEST_F(TriggersTest, AThresholdOfZeroShowsNoProgressAndNeverHolds) {
    auto* counter = Counter<TriggerCounter>(0);
    root->SetActive(true);
    Frames(2);
    counter->ConsumeEvent();
    counter->ConsumeEvent();
    EXPECT_EQ(Label(), "0%");
    EXPECT_FLOAT_EQ(counter->GetCurrentProgress(), 0);
    EXPECT_FALSE(counter->GetBoolResult());
}

// Percentages are cut down and not rounded, so 0.999 stays at 99% and 100% appears only at the
// full count. A plain floor would go wrong, though: the float nearest 0.29 is slightly smaller,
// and 100 times it is 28.9999992, which would show 28%.
TEST(ProgressText, FloorsToTheWholePercentWithoutFallingShortOfIt) {
    const std::pair<float, const char*> cases[] = {
        {0, "0%"}, {0.456f, "45%"}, {29 / 100.0f, "29%"}, {57 / 100.0f, "57%"}, {0.999f, "99%"}, {1, "100%"}};
    for (auto [p, text] : cases) EXPECT_EQ(ProgressText::Format(p), text) << p;
    // Counted as a counter counts.
    for (int n = 0; n <= 100; ++n)
        EXPECT_EQ(ProgressText::Format(static_cast<float>(n) / 100), std::to_string(n) + "%");
}

// The coin's type is judged at its first entry. A coin refused then stays refused, even if it
// turns gold, leaves and comes back.
TEST_F(TriggersTest, ACoinInTheWrongStateIsNotCountedEvenAfterItTurns) {
    auto* counter = Counter<TriggerCounter>(5);
    auto* zone = Zone<CoinTrigger>("box", {0, 0, 0});
    zone->targetLayer = {"PullPins01"};
    zone->compareStateType.coinType = CoinType::Gold;
    zone->consumers = {counter};
    zone->GetGameObject()->SetActive(false);
    zone->GetGameObject()->SetActive(true);
    root->SetActive(true);
    // With no gravity the coins stay where the test puts them, so entering and leaving depend only
    // on the positions set below.
    Physics2D::SetGravity({0, 0});
    auto* go = Drop(0, 0);  // inside the box
    go->GetComponent<engine::physics::Rigidbody2D>()->SetGravityScale(0);
    auto* coin = go->AddComponent<Coin>();
    // Coin takes the place of the Water that Drop adds, while the body, collider and layer stay.
    engine::Object::Destroy(go->GetComponent<Water>());
    coin->Type = CoinType::Silver;
    Frames(3);
    EXPECT_EQ(counter->currentCount, 0);
    coin->ChangeCoinType(CoinType::Gold);
    // y = 3 is well outside the box, which reaches only to 0.5; the frames there let the exit
    // register before the return.
    go->GetTransform()->localPosition = {0, 3, 0};
    Frames(3);
    go->GetTransform()->localPosition = {0, 0, 0};
    Frames(3);
    EXPECT_EQ(counter->currentCount, 0);
    // A gold one counts.
    auto* gold = Drop(1, 0);
    gold->GetComponent<engine::physics::Rigidbody2D>()->SetGravityScale(0);
    engine::Object::Destroy(gold->GetComponent<Water>());
    // The type is left at its default, which the zone accepts as gold.
    gold->AddComponent<Coin>();
    Frames(3);
    EXPECT_EQ(counter->currentCount, 1);
}

// The counters are never linked to the coals: they start first and still hear the state changes of
// coals made later. They count events and not present states, so the coals that stop burning do
// not lower `lit` from 3.
TEST_F(TriggersTest, TwoCoalCountersCountTheIgnitionsAndTheDousingsOfEveryCoal) {
    auto* lit = Counter<CoalStateCounter>(3);
    lit->targetState = CoalState::Burning;
    auto* doused = Counter<CoalStateCounter>(3);
    doused->targetState = CoalState::WateredDown;
    root->SetActive(true);
    Frames(2);
    std::vector<Coal*> coals;
    for (int i = 0; i < 3; ++i)
        coals.push_back(engine::GameObject::Create("coal", root)->AddComponent<Coal>());
    Frames(1);
    for (auto* coal : coals) coal->FromNotBurningToBurning();
    coals[0]->FromBurningToWateredDown();
    coals[2]->FromBurningToNotBurning();
    EXPECT_EQ(lit->currentCount, 3);
    EXPECT_EQ(doused->currentCount, 1);
    EXPECT_TRUE(lit->GetBoolResult());
    // A counter gone hears nothing more.
    engine::Object::Destroy(lit->GetGameObject());
    // Lets the destruction take effect before the next coal changes. `lit` must not be read after
    // this.
    Frames(1);
    coals[1]->FromBurningToWateredDown();
    EXPECT_EQ(doused->currentCount, 2);
}

// The target is a point between the two ends: 0 + 0.5 x 4 = 2. The slide takes about 2 s, so after
// 1 s the board is still on its way.
TEST_F(TriggersTest, AWoodBoardSlidesToHalfwayThenFloatsAroundIt) {
    auto* board = engine::GameObject::Create("board", root)->AddComponent<WoodBoard>();
    board->startPosition = {0, 0, 0};
    board->endPosition = {0, 4, 0};
    root->SetActive(true);
    Seconds(1);
    // The board already floats by 0.05 around its start, hence a tolerance just above that.
    EXPECT_NEAR(board->GetTransform()->localPosition.y, 0, 0.051);
    board->OnProgressChanged(0.5f);
    Seconds(1);
    const float midway = board->GetTransform()->localPosition.y;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 2.0f);
    Seconds(1.05);
    EXPECT_NEAR(board->GetTransform()->localPosition.y, 2.0f, 0.06f);
    // Both start outside the board's range, so the first sample replaces them. The 240 frames, 4
    // s, are long enough for the float to reach both of its ends, 2 - 0.05 and 2 + 0.05.
    float low = 10, high = -10;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        low = std::min(low, board->GetTransform()->localPosition.y);
        high = std::max(high, board->GetTransform()->localPosition.y);
    }
    EXPECT_NEAR(low, 1.95f, 0.01f);
    EXPECT_NEAR(high, 2.05f, 0.01f);
}

TEST_F(TriggersTest, ATreasureBoxComesAliveOnceWhenFull) {
    auto* box = engine::GameObject::Create("box", root)->AddComponent<TreasureBox>();
    auto* animator = box->GetGameObject()->AddComponent<engine::anim::Animator>();
    animator->SetEnabled(false);
    box->animator = animator;
    root->SetActive(true);
    box->OnProgressChanged(0.9f);
    EXPECT_FALSE(animator->Enabled());
    box->OnProgressChanged(1.0f);
    EXPECT_TRUE(box->Finished());
    EXPECT_TRUE(animator->Enabled());
    // Switched off by hand so that a second full report would show if it started the animator
    // again; the box acts on the first one only.
    animator->SetEnabled(false);
    box->OnProgressChanged(1.0f);
    EXPECT_FALSE(animator->Enabled());
}

}  // namespace
}  // namespace ArtPullPins::Raw
