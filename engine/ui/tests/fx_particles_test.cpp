// Particle systems on the manual clock: cycles, delays, the particle cap, seeds, live particles
// and their drawing. Frames of 1/8 s keep every sum exact.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random.h"
#include "engine/tests/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/screen.h"

namespace engine::fx {
namespace {

constexpr double kDt = 0.125;

class FxParticlesTest : public testing::EngineTest {
protected:
    ParticleSystem* Make(const char* name = "fx") {
        auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        ps->Main().playOnAwake = false;
        ps->Main().startSpeed = 0;
        ps->Stopped().Add([this](ParticleSystem&) { ++stops; });
        return ps;
    }
    void Frames(int n) { engine.RunFrames(n, kDt); }
    static std::vector<Particle> Live(const ParticleSystem& ps) {
        std::vector<Particle> out(static_cast<std::size_t>(ps.ParticleCount()));
        ps.GetParticles(out);
        return out;
    }

    int stops = 0;
};

TEST_F(FxParticlesTest, NonLoopingSystemStopsWhenItsCycleAndLastParticleAreOver) {
    auto* ps = Make();
    ps->Main().duration = 1;
    ps->Main().loop = false;
    ps->Main().startLifetime = 0.5f;
    ps->Emission().rateOverTime = 8;  // one particle at each frame's end
    ps->Play();

    Frames(8);  // t = 1: the cycle is over, the last four particles live on
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 4);
    EXPECT_EQ(stops, 0);

    Frames(3);  // t = 1.375: the particle born at 1.0 still has 0.125 s
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 1);

    Frames(1);  // t = 1.5
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(stops, 1);
    Frames(10);
    EXPECT_EQ(stops, 1);
}

TEST_F(FxParticlesTest, LoopingSystemRepeatsItsBurstsEachCycleUntilStopped) {
    auto* ps = Make();
    ps->Main().duration = 0.5f;
    ps->Main().startLifetime = 0.25f;
    ps->Emission().rateOverTime = 0;
    ps->Emission().bursts = {{0, 3}};
    ps->Play();

    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 3);
    Frames(1);  // t = 0.25: the first burst is over
    EXPECT_EQ(ps->ParticleCount(), 0);
    Frames(2);  // t = 0.5: the cycle restarts and its burst is born with its whole life
    ASSERT_EQ(ps->ParticleCount(), 3);
    EXPECT_FLOAT_EQ(Live(*ps)[0].remainingLifetime, 0.25f);
    EXPECT_DOUBLE_EQ(ps->Time(), 0);
    Frames(1);
    EXPECT_DOUBLE_EQ(ps->Time(), 0.125);
    Frames(40);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(stops, 0);

    // t = 5.625: the burst of 5.5 lives until 5.75. Stopping lets it run out first.
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(stops, 0);
    Frames(1);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(ps->IsStopped());

    // Clearing on stop ends it at once; a stop with nothing alive reports just once.
    ps->Play();
    Frames(1);
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(stops, 2);
    ps->Stop();
    EXPECT_EQ(stops, 2);
}

TEST_F(FxParticlesTest, FrameLengthsThatDoNotDivideTheCycleNeverStallIt) {
    // Rounding leaves slivers of a frame over; each must still move the cycle on.
    auto* ps = Make();
    ps->Main().duration = 1;
    ps->Main().startLifetime = 0.5f;
    ps->Emission().rateOverTime = 30;
    ps->Emission().bursts = {{0, 1}};
    int cycles = 0;
    float last = 0;
    ps->Play();
    for (int i = 0; i < 600; ++i) {
        engine.Tick(1.0 / 60);
        if (ps->Time() < last) ++cycles;
        last = ps->Time();
    }
    EXPECT_GE(cycles, 9);
    EXPECT_LE(cycles, 10);
    EXPECT_NEAR(ps->ParticleCount(), 16, 2);  // 30 a second living half a second
}

TEST_F(FxParticlesTest, StartDelayHoldsTheFirstEmission) {
    auto* ps = Make();
    ps->Main().startDelay = 0.25f;
    ps->Main().startLifetime = 10;
    ps->Emission().rateOverTime = 0;
    ps->Emission().bursts = {{0, 1}, {0.25f, 2}};
    ps->Play();

    Frames(1);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 0);
    Frames(1);  // the delay ends exactly now: the burst at 0 is born with its whole life
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_FLOAT_EQ(Live(*ps)[0].remainingLifetime, 10);
    Frames(2);
    EXPECT_EQ(ps->ParticleCount(), 3);

    // A random delay is drawn from its range on each play.
    auto* ranged = Make("ranged");
    ranged->Main().startDelay = {0.5f, 1.0f};
    ranged->Emission().rateOverTime = 0;
    ranged->Emission().bursts = {{0, 1}};
    ranged->Play();
    Frames(3);
    EXPECT_EQ(ranged->ParticleCount(), 0);
    Frames(5);
    EXPECT_EQ(ranged->ParticleCount(), 1);
}

TEST_F(FxParticlesTest, MaximumParticlesCapsEveryWayIn) {
    auto* ps = Make();
    ps->Main().maxParticles = 10;
    ps->Emission().rateOverTime = 0;
    ps->Emission().bursts = {{0, 50}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->Emit(5);
    EXPECT_EQ(ps->ParticleCount(), 10);
    std::vector<Particle> many(30);
    for (auto& p : many) p.remainingLifetime = 1;
    ps->SetParticles(many);
    EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(FxParticlesTest, TheSameSeedGivesTheSameParticles) {
    auto setUp = [this](const char* name, std::uint32_t seed) {
        auto* ps = Make(name);
        ps->SetUseAutoRandomSeed(false);
        ps->SetRandomSeed(seed);
        ps->Main().startSpeed = {1, 50};
        ps->Main().startSize = {2, 8};
        ps->Main().startLifetime = {1, 3};
        ps->Main().startColor = {1, 0, 0, 1};
        ps->Main().startColor2 = {0, 0, 1, 1};
        ps->Shape().radius = 20;
        ps->Emission().rateOverTime = 40;
        ps->Play();
        return ps;
    };
    auto* a = setUp("a", 42);
    auto* b = setUp("b", 42);
    auto* c = setUp("c", 43);
    Frames(6);
    auto key = [](const std::vector<Particle>& ps) {
        std::vector<std::tuple<float, float, float, float, float, std::uint32_t>> out;
        for (const auto& p : ps)
            out.emplace_back(p.position.x, p.position.y, p.startSize, p.startColor.r, p.remainingLifetime,
                             p.randomSeed);
        return out;
    };
    ASSERT_GT(a->ParticleCount(), 20);
    EXPECT_EQ(key(Live(*a)), key(Live(*b)));
    EXPECT_NE(key(Live(*a)), key(Live(*c)));

    // Played again from a stop, a fixed seed repeats itself.
    const auto first = key(Live(*a));
    a->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    a->Play();
    Frames(6);
    EXPECT_EQ(key(Live(*a)), first);

    // The automatic seed draws a new one on each play.
    auto* autoSeed = Make("auto");
    Random::InitState(7);
    autoSeed->Play();
    const auto seed1 = autoSeed->RandomSeed();
    autoSeed->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    autoSeed->Play();
    EXPECT_NE(autoSeed->RandomSeed(), seed1);
}

TEST_F(FxParticlesTest, LiveParticlesCanBeReadAndWrittenBack) {
    auto* ps = Make();
    ps->Main().startLifetime = 4;
    ps->Main().startSpeed = 8;
    ps->Shape().arc = 0;  // straight up
    ps->Emission().rateOverTime = 0;
    ps->Emission().bursts = {{0, 3}};
    ps->Play();
    Frames(1);

    auto live = Live(*ps);
    ASSERT_EQ(live.size(), 3u);
    std::set<std::uint32_t> seeds;
    for (const auto& p : live) {
        seeds.insert(p.randomSeed);
        EXPECT_NEAR(p.position.y, 1.0f, 1e-5f);  // 8 units/s for 1/8 s
    }
    EXPECT_EQ(seeds.size(), 3u);

    // A smaller buffer gets the first ones.
    std::vector<Particle> two(2);
    EXPECT_EQ(ps->GetParticles(two), 2);

    live[0].position = {100, 50};
    live[1].remainingLifetime = 0;  // written back dead: dropped
    ps->SetParticles(live);
    ASSERT_EQ(ps->ParticleCount(), 2);
    Frames(1);
    const auto after = Live(*ps);
    EXPECT_NEAR(after[0].position.x, 100, 1e-4f);
    EXPECT_NEAR(after[0].position.y, 51, 1e-4f);
    EXPECT_EQ(after[0].randomSeed, live[0].randomSeed);
    EXPECT_EQ(after[1].randomSeed, live[2].randomSeed);

    // Writing none back on a stopped system ends it.
    ps->Stop();
    ps->SetParticles({});
    EXPECT_EQ(stops, 1);
}

TEST_F(FxParticlesTest, PlayOnAwakeStartsOnTheFirstFrameAndDisablingClearsWithoutAStop) {
    auto* ps = GameObject::Create("awake")->AddComponent<ParticleSystem>();
    ps->Emission().rateOverTime = 0;
    ps->Emission().bursts = {{0, 2}};
    int awakeStops = 0;
    ps->Stopped().Add([&](ParticleSystem&) { ++awakeStops; });
    EXPECT_FALSE(ps->IsPlaying());  // settings made right after adding it still apply
    Frames(2);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 2);

    ps->GetGameObject()->SetActive(false);
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(awakeStops, 0);
    ps->GetGameObject()->SetActive(true);  // plays again on enable
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(FxParticlesTest, RendererDrawsEachLiveParticleWithItsSizeAndColourOverLife) {
    ui::Screen::SetSize(800, 600);
    auto* canvasRect = ui::RectTransform::Create("Canvas");
    canvasRect->GetGameObject()->AddComponent<ui::Canvas>();
    auto* rt = ui::RectTransform::Create("particles", canvasRect->GetGameObject());
    auto* renderer = rt->GetGameObject()->AddComponent<ParticleSystemRenderer>();
    auto* ps = rt->GetGameObject()->AddComponent<ParticleSystem>();
    ps->Main().playOnAwake = false;
    ps->Main().startSpeed = 0;
    ps->Main().startSize = 10;
    ps->Main().startLifetime = 1;
    ps->Main().startColor = {1, 0.5f, 0, 1};
    ps->Main().startColor2 = {1, 0.5f, 0, 1};
    ps->SizeOverLifetime() = {true, 1, 0};
    ps->ColorOverLifetime() = {true, {1, 1, 1, 1}, {1, 1, 1, 0}};
    ps->Emission().rateOverTime = 0;
    ps->Emission().bursts = {{0, 1}};
    ps->Play();
    Frames(4);  // half its life: half size, half alpha

    ui::DrawData d;
    renderer->PopulateDrawData(d);
    ASSERT_EQ(d.QuadCount(), 1u);
    const auto& v = d.batches[0].quads[0].vertices;
    EXPECT_NEAR(v[0].position.x, 397.5f, 1e-3f);  // a 5 px square on the screen's centre
    EXPECT_NEAR(v[2].position.y, 302.5f, 1e-3f);
    EXPECT_NEAR(v[0].color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(v[0].color.g, 0.5f);
    EXPECT_FALSE(renderer->RaycastTarget());

    ui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(ui::BuildDrawData(ui::Canvas::DrawList()).QuadCount(), 1u);
    Frames(4);
    ui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(ui::BuildDrawData(ui::Canvas::DrawList()).QuadCount(), 0u);
}

}  // namespace
}  // namespace engine::fx
