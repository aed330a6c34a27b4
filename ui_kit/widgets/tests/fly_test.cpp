// Fly-ins: copies spawned one after another over an area, drawn first-on-top and cleared at
// once; trails on particles; particles bent onto a path; trigger hits by key.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/widgets/fly/art_collider_2d_trigger.h"
#include "ui_kit/widgets/fly/art_particle_system_trail.h"
#include "ui_kit/widgets/fly/art_random_game_object_generator.h"
#include "ui_kit/widgets/path/art_path_anim_followers.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCore {
namespace {

using engine::Vector3;
using engine::ui::RectTransform;

// Exercises the fly-in components on a bare canvas: two generators that spawn copies, trails that
// follow particles, particles fitted onto an animated path, and triggers that react to a matching
// key. Templates are callbacks that build small objects in code, so a test can keep hold of every
// copy it hands out. Each test wires its components, starts them, steps the engine and compares
// positions, parents and counts. Log lines go into a vector of the fixture, which the trigger
// tests search.
class FlyTest : public ::testing::Test {
protected:
    // The singletons are reset first so that the recorder is added to a fresh log manager. The
    // engine member already exists when the canvas is created, because members are built before
    // this body runs.
    FlyTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        canvas = RectTransform::Create("Canvas")->GetGameObject();
        canvas->AddComponent<engine::ui::Canvas>();
    }
    // The recorder holds a pointer to the logged vector, so the log manager is reset here, before
    // the members are destroyed.
    ~FlyTest() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // Without a parent the object goes under the canvas; the position is local to whichever parent
    // is used.
    RectTransform* Rect(const std::string& name, engine::ui::Vector2 size, engine::ui::Vector2 at,
                        engine::GameObject* parent = nullptr) {
        auto* r = RectTransform::Create(name, parent ? parent : canvas);
        r->SetSizeDelta(size);
        r->SetLocalPosition(at);
        return r;
    }

    // Automatic play and emission are off, so the only particles are those a test emits itself.
    // They live one second, and at most ten exist, which is the size of the buffers the tests read
    // them into.
    engine::fx::ParticleSystem* System(engine::GameObject* go, float speed) {
        auto* system = go->AddComponent<engine::fx::ParticleSystem>();
        system->Main().playOnAwake = false;
        system->Main().startLifetime = 1;
        system->Main().startSpeed = speed;
        system->Main().maxParticles = 10;
        system->Emission().enabled = false;
        return system;
    }

    engine::Engine engine;
    std::vector<corvane::testing::LoggedLine> logged;
    engine::GameObject* canvas = nullptr;
};

TEST_F(FlyTest, FiveCopiesAppearOverTheAreaFirstOnTopAndClearAtOnce) {
    auto* generatorRect = Rect("generator", {10, 10}, {0, 0});
    auto* area = Rect("area", {200, 100}, {0, 0}, generatorRect->GetGameObject());
    area->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* startMarker = Rect("start", {1, 1}, {0, 0});
    auto* counter = Rect("counter", {1, 1}, {300, 300});
    auto* base = Rect("sorting", {1, 1}, {0, 0})->GetGameObject()->AddComponent<engine::ui::Canvas>();
    // This order is the lowest that a copy receives; the others are stacked above it.
    base->SetSortingOrder(10);

    auto* generator = generatorRect->GetGameObject()->AddComponent<ArtRandomGameObjectGeneratorV2>();
    generator->randomArea = area->GetGameObject()->GetComponent<engine::ui::Image>();
    generator->preAppearDelay = 0.1f;
    generator->endGameObject = counter->GetGameObject();
    generator->sorting = base;
    std::vector<engine::GameObject*> copies;
    // Each copy starts inactive and points at the shared start marker, so the checks below can
    // tell that the generator activated it and gave it another start.
    generator->flyGameObject = ObjectTemplate([&](engine::GameObject* parent, bool) {
        auto* copy = RectTransform::Create("coin", parent)->GetGameObject();
        copy->SetActive(false);
        copy->AddComponent<ArtPathAnimFollowerV2>()->startObject = startMarker->GetGameObject();
        copy->AddComponent<ArtPathAnimItemHelper>();
        copies.push_back(copy);
        return copy;
    });
    area->GetGameObject()->SetParent(canvas);  // the area is not a copy: keep it out of the clear

    generator->PlayFlyAnim(5);
    EXPECT_EQ(copies.size(), 1u) << "the first copy at once";
    engine.RunUntil([&] { return copies.size() == 5; });
    // Four waits of 0.1 s, each ending on the first frame past it.
    EXPECT_GE(engine::Time::GameTime(), 0.4 - 1e-9);
    // Each of the four waits can overshoot by up to one frame of 1/60 s, and half a frame is added
    // as margin, so the limit is 0.475 s.
    EXPECT_LE(engine::Time::GameTime(), 0.4 + 4.5 / 60);
    const Vector3 centre = WorldSpace::Position(generatorRect);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        auto* copy = copies[i];
        EXPECT_TRUE(copy->ActiveSelf());
        const Vector3 at = WorldSpace::Position(copy->GetTransform());
        // The area is 200 by 100 around the generator's centre, so a copy lies at most 100 to the
        // side and 50 up or down.
        EXPECT_LE(std::abs(at.x - centre.x), 100.0f);
        EXPECT_LE(std::abs(at.y - centre.y), 50.0f);
        // The base order is 10 and there are five copies, so the first gets 10 + 5 - 1 = 14 and
        // the last gets 10.
        EXPECT_EQ(copy->GetComponent<engine::ui::Canvas>()->SortingOrder(), 14 - static_cast<int>(i));
        auto* follower = copy->GetComponent<ArtPathAnimFollowerV2>();
        EXPECT_EQ(follower->endObject.Get(), counter->GetGameObject());
        EXPECT_NE(follower->startObject.Get(), startMarker->GetGameObject()) << "a start marker of its own";
        // The new marker sits where the copy appeared, so the flight begins there and not at the
        // shared start.
        EXPECT_EQ(WorldSpace::Position(follower->startObject->GetTransform()), at);
        EXPECT_EQ(copy->GetComponent<ArtPathAnimItemHelper>()->rootGo.Get(), copy);
    }
    EXPECT_EQ(generator->StartMarkerCount(), 5u);

    // A Ref turns empty when its object is destroyed, while the raw pointers in copies would
    // dangle after the clear.
    std::vector<engine::Ref<engine::GameObject>> made(copies.begin(), copies.end());
    generator->ClearAllChild();
    engine.RunFrames(1);
    EXPECT_EQ(generatorRect->GetGameObject()->ChildCount(), 0u);
    EXPECT_EQ(generator->StartMarkerCount(), 0u);
    for (auto& ref : made) EXPECT_FALSE(ref);
    EXPECT_EQ(startMarker->GetGameObject()->Parent(), canvas) << "the authored start stays";
}

TEST_F(FlyTest, TheFirstGeneratorPutsEachCopyFirstAndSendsItToTheTarget) {
    auto* generatorRect = Rect("generator", {10, 10}, {0, 0});
    auto* counter = Rect("counter", {1, 1}, {300, 300});
    auto* generator = generatorRect->GetGameObject()->AddComponent<ArtRandomGameObjectGenerator>();
    // This generator takes its number of copies from a field, where the other one takes it as an
    // argument.
    generator->count = 3;
    generator->endGameObject = counter->GetGameObject();
    int made = 0;
    generator->flyGameObject = ObjectTemplate([&](engine::GameObject* parent, bool) {
        // The names number the copies in the order they are made, which lets the child order be
        // checked afterwards.
        auto* copy = RectTransform::Create("star" + std::to_string(made++), parent)->GetGameObject();
        auto* follower = copy->AddComponent<ArtPathAnimFollower>();
        // The copies must not start flying on their own while their order and targets are checked.
        follower->playAutomatically = false;
        return copy;
    });
    generator->PlayFlyAnim();
    engine.RunFrames(3);
    ASSERT_EQ(generatorRect->GetGameObject()->ChildCount(), 3u);
    EXPECT_EQ(generatorRect->GetGameObject()->Child(0)->Name(), "star2") << "the newest copy first";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(
            generatorRect->GetGameObject()->Child(i)->GetComponent<ArtPathAnimFollower>()->endObject.Get(),
            counter->GetGameObject());
}

TEST_F(FlyTest, TrailsFollowTheirParticlesAndGoWithThem) {
    auto* go = Rect("sparks", {10, 10}, {0, 0})->GetGameObject();
    auto* system = System(go, 60);
    auto* trail = go->AddComponent<ArtParticleSystemTrail>();
    trail->trailParticleSystem = ObjectTemplate(
        [](engine::GameObject* parent, bool) { return engine::GameObject::Create("tail", parent); });
    system->Emit(3);
    // Five frames are far less than the one-second lifetime, so all three particles are still
    // alive.
    engine.RunFrames(5);
    ASSERT_EQ(trail->TrailCount(), 3u);
    ASSERT_EQ(go->ChildCount(), 3u);
    std::vector<engine::fx::Particle> particles(10);
    const int live = system->GetParticles(particles);
    ASSERT_EQ(live, 3);
    // The order of the children need not match that of the particles, so each particle is looked
    // for among all trails. The positions are compared exactly, because a trail takes over the
    // particle's position unchanged.
    for (int i = 0; i < live; ++i) {
        bool found = false;
        for (std::size_t c = 0; c < go->ChildCount(); ++c) {
            const Vector3 at = go->Child(c)->GetTransform()->localPosition;
            found |= at.x == particles[static_cast<std::size_t>(i)].position.x &&
                     at.y == particles[static_cast<std::size_t>(i)].position.y;
        }
        EXPECT_TRUE(found) << "a trail sits on particle " << i;
    }

    // A new play (a new seed) clears the old trails and hangs new ones.
    std::vector<engine::Ref<engine::GameObject>> old;
    // References are kept so that the old trails can be seen to be destroyed, not merely replaced
    // in the list.
    for (std::size_t c = 0; c < go->ChildCount(); ++c) old.emplace_back(go->Child(c));
    // Changing the seed is what marks a new play for the trail component; the particles themselves
    // live on.
    system->SetRandomSeed(system->RandomSeed() + 1);
    engine.RunFrames(1);
    for (auto& ref : old) EXPECT_FALSE(ref);

    // Seventy frames are about 1.17 s, past the one-second lifetime of the particles.
    engine.RunFrames(70);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_EQ(trail->TrailCount(), 0u) << "a dead particle's trail is released";
    EXPECT_EQ(go->ChildCount(), 0u);
}

TEST_F(FlyTest, ParticlesJoinThePathAtTheirAgeAndArriveAtTheEnd) {
    auto* provider = engine::GameObject::Create("path")->AddComponent<ArtPathAnimProvider>();
    auto clip = std::make_shared<engine::anim::AnimationClip>();
    clip->length = 1;
    // The authored path runs from 0 to 1 along x in one second. The end object lies 100 above the
    // start, so the path has to be turned by a quarter and scaled by 100 to fit.
    clip->curves.push_back({"m_LocalPosition.x", engine::anim::AnimationCurve::Linear(0, 0, 1, 1)});
    provider->animationClip = clip;
    auto* go = Rect("sparks", {10, 10}, {0, 0})->GetGameObject();
    // The object stays inactive while its components are wired, so the follower first runs with
    // its provider, start time and end object in place.
    go->SetActive(false);
    auto* system = System(go, 0);
    // Two seconds leave time to wait 0.2 s, travel for one second and then rest at the end.
    system->Main().startLifetime = 2;
    auto* follower = go->AddComponent<ArtPathAnimParticleFollower>();
    follower->Provider = provider;
    follower->particlePathStartTime = 0.2f;
    follower->endObject = Rect("end", {1, 1}, {0, 100})->GetGameObject();
    go->SetActive(true);
    system->Emit(1);
    std::vector<engine::fx::Particle> p(10);
    bool young = false, onPath = false;
    for (int frame = 0; frame < 150; ++frame) {
        // A step of 1/64 s is exact in binary, so adding up the time brings no rounding error. The
        // 150 steps cover about 2.34 s, more than the particle's life.
        engine.Tick(1.0 / 64);
        // The loop stops once the particle is dead, since its entry in the buffer would then be
        // stale.
        if (system->GetParticles(p) != 1) break;
        const float age = p[0].startLifetime - p[0].remainingLifetime;
        if (age < 0.2f) {
            // The start speed is 0, so before the path takes over the particle stays where it was
            // emitted.
            EXPECT_EQ(p[0].position, (engine::ui::Vector2{0, 0})) << "moved by the system alone";
            young = true;
        } else {
            // Time on the path starts at age 0.2 and stops at the clip's length of 1. At age 0.7,
            // s is 0.5 and y is 50; from age 1.2 on, y stays at 100.
            const float s = std::min(age - 0.2f, 1.0f);
            EXPECT_NEAR(p[0].position.x, 0, 1e-3f);
            EXPECT_NEAR(p[0].position.y, 100 * s, 1e-3f) << "turned up and stretched a hundred times";
            EXPECT_EQ(follower->FittedParticleCount(), 1u);
            onPath = true;
        }
    }
    // Both phases must have been seen, otherwise the checks in one branch would never have run.
    EXPECT_TRUE(young && onPath);
    engine.RunFrames(2);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_EQ(follower->FittedParticleCount(), 0u) << "a dead particle's matrix is dropped";
}

// One hit on a target whose key is coin: the flying object's key, the reaction set on the target,
// and what should be left of the object afterwards. The logged field is the message text expected
// after the target's name.
struct TriggerCase {
    const char* name;
    std::string flyingKey;
    TriggerEvent event;
    bool withCustomEvent;
    bool expectActive, expectAlive, expectCustom;
    const char* logged;
    friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerTest : public FlyTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, AFlyingObjectWithTheSameKeyIsHandledAfterTheDelay) {
    const TriggerCase& c = GetParam();
    auto* target = Rect("target", {50, 50}, {0, 0})->GetGameObject()->AddComponent<ArtCollider2DTrigger>();
    target->key = "coin";
    target->enterEvent = c.event;
    // A quarter of a second is 15 frames, which the two runs of 10 frames below fall on either
    // side of.
    target->delay = 0.25f;
    engine::GameObject* handed = nullptr;
    // The handler is set only for the case that needs it; the other custom case tests what happens
    // without one.
    if (c.withCustomEvent) target->customEnterCustomEvent = [&](engine::GameObject* go) { handed = go; };
    auto* flyingRect = Rect("flying", {10, 10}, {300, 0});
    flyingRect->GetGameObject()->AddComponent<ArtCollider2DTrigger>()->key = c.flyingKey;
    // The object may be destroyed by the hit, so it is watched through a Ref that can be tested
    // afterwards.
    engine::Ref<engine::GameObject> flying(flyingRect->GetGameObject());
    // The objects begin 300 apart, so the move that follows is a real entry and not an overlap
    // present from the start.
    engine.RunFrames(2);
    // The target reaches 25 to each side and the flying object covers 5 to 15 here, so the two
    // overlap.
    flyingRect->SetLocalPosition({10, 0});
    engine.RunFrames(10);
    EXPECT_TRUE(flying && flying->ActiveSelf()) << "nothing before the delay";
    // Twenty frames have now passed, about 0.33 s, so the delayed reaction has happened.
    engine.RunFrames(10);
    EXPECT_EQ(static_cast<bool>(flying), c.expectAlive);
    if (flying) {
        EXPECT_EQ(flying->ActiveSelf(), c.expectActive);
    }
    EXPECT_EQ(handed != nullptr, c.expectCustom);
    int logs = 0;
    // A line counts only if it is fatal, has level P2 and matches the whole text, including the
    // name of the target that was hit.
    for (const auto& line : logged)
        logs += line.fatal && *c.logged && line.msg == std::string("Self Name: target - ") + c.logged &&
                line.level == "P2";
    EXPECT_EQ(logs, *c.logged ? 1 : 0);
}

// The first row uses the Destroy reaction with a different key, so the object's survival shows
// that the key decides. The last row has a custom reaction without a handler: the object is left
// alone and one message is logged.
INSTANTIATE_TEST_SUITE_P(
    Hits, TriggerTest,
    ::testing::Values(TriggerCase{"OtherKeyPasses", "gem", TriggerEvent::Destroy, false, true, true, false,
                                  ""},
                      TriggerCase{"Disable", "coin", TriggerEvent::Disable, false, false, true, false, ""},
                      TriggerCase{"Destroy", "coin", TriggerEvent::Destroy, false, false, false, false, ""},
                      TriggerCase{"Custom", "coin", TriggerEvent::Custom, true, true, true, true, ""},
                      TriggerCase{"CustomWithoutEvent", "coin", TriggerEvent::Custom, false, true, true,
                                  false, "ArtCollider2DTrigger customEnterCustomEvent Is Null."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ArtCore
