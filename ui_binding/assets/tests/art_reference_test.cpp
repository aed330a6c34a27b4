/*
 * Checks reference counting of engine objects and shared assets, the cache built on it, the
 * splitting of an address into its parts, and a routine tied to a behaviour. Retain and Release
 * count by hand, Add ties a reference to a holder and gives it back when the holder is destroyed,
 * and On queues actions for the last release. Objects are destroyed as a frame runs, so tests run
 * one before they look. The tables belong to the process and not to a test, so the fixture clears
 * them on both sides.
 */
#include "ui_binding/assets/art_reference.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/crypto/md5.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"
#include "testing/log_capture.h"
#include "ui_binding/assets/art_assets.h"
#include "ui_binding/assets/art_cache.h"
#include "ui_binding/assets/art_coroutine.h"

namespace {

using ArtCore::ArtAsset;
using ArtCore::ArtReference;
using engine::ui::Sprite;
using engine::ui::Texture2D;
using TextureCache = ArtCore::ArtCache<std::string, Texture2D>;

// Records being handed an object to give back.
struct GivesBack final : engine::Component, ArtCore::IArtReferenceRelease {
    // Release calls this instead of destroying the object that the component sits on.
    void DestroyReference() override { ++calls; }
    int calls = 0;
};

// The base for tests that need a live engine and empty tables. TearDown resets while the engine
// still exists, since members are destroyed only after it.
class ArtReferenceTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        ArtReference::ResetForTests();
        TextureCache::Instance().ResetForTests();
        RuvelCoroutine::ResetForTests();
    }
    // Destroy only asks for the destruction; the frame carries it out and with it releases what
    // the object held. The pointer is dead afterwards.
    void DestroyNow(engine::GameObject* object) {
        engine::Object::Destroy(object);
        engine.RunFrames(1);
    }

    // Declared before the engine, so it is destroyed after it and still captures what the engine
    // logs on its way out.
    corvane::testing::LogCapture log;
    engine::Engine engine;
};

TEST_F(ArtReferenceTest, LastOfTwoReleasesRunsTheActionsOnceThenDestroysTheObject) {
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> view = engine::GameObject::Create("view");
    std::vector<std::string> ran;
    ArtReference::Retain(view.Get());
    ArtReference::Retain(view.Get());
    ArtReference::On(view.Get(), [&ran] { ran.push_back("first"); });
    // Kept in a variable because Off has to be given the same action that On received.
    ArtReference::DestroyAction removed = [&ran] { ran.push_back("removed"); };
    ArtReference::On(view.Get(), removed);
    ArtReference::On(view.Get(), [&ran] { ran.push_back("second"); });
    ArtReference::Off(view.Get(), removed);

    // The count goes from 2 to 1: no action runs, and the object survives the frame.
    ArtReference::Release(view.Get());
    engine.RunFrames(1);
    ASSERT_TRUE(view);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(ArtReference::RetainCount(view.Get()), 1);
    ArtReference::Release(view.Get());
    // The actions have run inside Release, in the order they were added and without the removed
    // one. The object itself goes with the next frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ArtReference::Count(), 0u);
    engine.RunFrames(1);
    EXPECT_FALSE(view);
}

TEST_F(ArtReferenceTest, AddingTwiceToOneHolderRetainsOnceAndItsDestructionReleasesOnce) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    auto* holder = engine::GameObject::Create("holder");
    auto* other = engine::GameObject::Create("other");
    ArtReference::Add(texture, holder);
    // The same asset and holder again changes nothing, so the count below is 2, one for each
    // holder, and not 3.
    ArtReference::Add(texture, holder);
    ArtReference::Add(texture, other);
    EXPECT_EQ(ArtReference::RetainCount(texture), 2);
    int dropped = 0;
    ArtReference::On(texture, [&dropped] { ++dropped; });

    DestroyNow(holder);
    EXPECT_EQ(ArtReference::RetainCount(texture), 1);
    DestroyNow(other);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(ArtReference::Count(), 0u);
    // A held texture stays held until its last holder goes.
    std::weak_ptr<Texture2D> weak = texture;
    auto* keeper = engine::GameObject::Create("keeper");
    ArtReference::Add(texture, keeper);
    // The test's own pointer is gone, so what keeps the texture alive now is the reference made by
    // Add.
    texture.reset();
    EXPECT_FALSE(weak.expired());
    DestroyNow(keeper);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ArtReferenceTest, AnUncountedReleaseDestroysObjectsOrHandsThemToTheirOwner) {
    engine::Ref<engine::GameObject> plain = engine::GameObject::Create("plain");
    engine::Ref<engine::GameObject> owned = engine::GameObject::Create("owned");
    auto* owner = owned->AddComponent<GivesBack>();
    // Neither object was retained, so Release acts at once. The plain one is destroyed, while the
    // owned one has a GivesBack component and is handed to it.
    ArtReference::Release(plain.Get());
    ArtReference::Release(owned.Get());
    EXPECT_EQ(owner->calls, 1);
    engine.RunFrames(1);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(owned);
    // Null and destroyed assets, and sprites, are left alone.
    ArtReference::Release(nullptr);
    ArtReference::Release(plain.Get());
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(2, 2));
    ArtReference::Retain(sprite);
    ArtReference::Release(sprite);
    EXPECT_EQ(ArtReference::Count(), 0u);
    // Without a holder there is no destruction that could give the reference back, so none is
    // made.
    ArtReference::Add(sprite, nullptr);
    EXPECT_EQ(ArtReference::Count(), 0u);
}

TEST_F(ArtReferenceTest, AThrowingActionStopsTheRestAndTheDestructionAndReachesTheCaller) {
    engine::Ref<engine::GameObject> view = engine::GameObject::Create("view");
    int later = 0;
    ArtReference::Retain(view.Get());
    // Actions run in order, so this one throws before the second is reached. The exception leaves
    // Release, and the object is not destroyed.
    ArtReference::On(view.Get(), [] { throw std::runtime_error("cannot drop"); });
    ArtReference::On(view.Get(), [&later] { ++later; });
    EXPECT_THROW(ArtReference::Release(view.Get()), std::runtime_error);
    engine.RunFrames(1);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(view);
    // A holder's destruction releases every asset it holds whatever one of them throws.
    auto* holder = engine::GameObject::Create("holder");
    engine::Ref<engine::GameObject> first = engine::GameObject::Create("first");
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("second");
    ArtReference::Add(first.Get(), holder);
    ArtReference::On(first.Get(), [] { throw std::runtime_error("cannot drop"); });
    ArtReference::Add(second.Get(), holder);
    // Here the release comes from the engine's frame and not from the test, so the exception must
    // stop neither the frame nor the release of the second object.
    DestroyNow(holder);
    // The second object's destruction is asked for while the holder is being destroyed, so it gets
    // another frame to happen.
    engine.RunFrames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(ArtReferenceTest, CachedTextureIsSharedByItsHoldersAndLeavesWithTheLast) {
    auto& cache = TextureCache::Instance();
    auto texture = std::make_shared<Texture2D>(2, 2);
    auto* first = engine::GameObject::Create("first");
    auto* second = engine::GameObject::Create("second");
    cache.Set(first, "k", texture);
    cache.Set(second, "k", texture);  // the value it holds: no reference for the second view
    EXPECT_EQ(ArtReference::RetainCount(texture), 1);
    std::shared_ptr<Texture2D> found;
    // A lookup with a holder takes a reference for it, so the count goes from 1 to 2. Setting the
    // same value again did not.
    ASSERT_TRUE(cache.TryGetValue(second, "k", found));
    EXPECT_EQ(found, texture);
    EXPECT_EQ(ArtReference::RetainCount(texture), 2);

    // Another value takes the entry over; the old one lives on for its views only.
    auto replacement = std::make_shared<Texture2D>(4, 4);
    auto* third = engine::GameObject::Create("third");
    cache.Set(third, "k", replacement);
    // Destroying both views brings the old texture's count to zero. The entry must stay, because
    // "k" now holds the replacement.
    DestroyNow(first);
    DestroyNow(second);
    ASSERT_TRUE(cache.TryGetValue(nullptr, "k", found));
    EXPECT_EQ(found, replacement);
    DestroyNow(third);
    // The test still holds the replacement through two pointers, so it is the last release that
    // removes the entry, not the end of the texture.
    EXPECT_FALSE(cache.ContainsKey("k"));
    EXPECT_EQ(ArtReference::Count(), 0u);

    // Without a holder: no reference, and the entry goes with the value.
    cache.Set(nullptr, "bare", std::make_shared<Texture2D>(1, 1));
    EXPECT_EQ(ArtReference::Count(), 0u);
    EXPECT_TRUE(cache.ContainsKey("bare"));
    EXPECT_FALSE(cache.TryGetValue(nullptr, "bare", found));
    EXPECT_FALSE(cache.ContainsKey("bare"));
}

// GetKey works on strings alone, so this test needs neither the fixture nor an engine.
TEST(ArtAssetsGetKey, SplitsAtTheFirstHashAndKeysTheWholeAddress) {
    struct Case {
        std::string uri, u;
        // No value means the address had no "#"; an empty string means it had one with nothing
        // after it.
        std::optional<std::string> name;
    };
    // Only the first "#" splits: "x#y#z" gives "x" and "y#z".
    for (const Case& c : std::vector<Case>{{"a/b.png", "a/b.png", std::nullopt},
                                           {"a.spriteatlas#star", "a.spriteatlas", "star"},
                                           {"a.spriteatlas#", "a.spriteatlas", ""},
                                           {"x#y#z", "x", "y#z"}}) {
        std::string key, u;
        // Starts with a value, so the first case shows that GetKey clears the name when there is
        // no "#".
        std::optional<std::string> name = "stale";
        ArtCore::ArtAssets::GetKey(c.uri, key, name, u);
        EXPECT_EQ(u, c.u) << c.uri;
        EXPECT_EQ(name, c.name) << c.uri;
        // The key is made from the whole address, so two names in one atlas get different keys.
        EXPECT_EQ(key, core::Md5Hex(c.uri)) << c.uri;
        EXPECT_EQ(key.size(), 32u);
    }
}

struct Host final : engine::Behaviour {};

// Never ends by itself, so only a stop from outside can end it. The routine keeps its own copy of
// the pointer, so the counter lives as long as either side needs it.
engine::Routine CountFrames(std::shared_ptr<int> frames) {
    for (;;) {
        ++*frames;
        co_yield engine::NextFrame;
    }
}

TEST_F(ArtReferenceTest, RoutinePostedForABehaviourStopsWhenItIsDisabled) {
    auto* host = engine::GameObject::Create("view")->AddComponent<Host>();
    auto frames = std::make_shared<int>(0);
    auto handle = ArtCore::ArtCoroutine::PostCoroutine(host, CountFrames(frames));
    engine.RunFrames(3);
    EXPECT_TRUE(handle.Running());
    const int counted = *frames;
    EXPECT_GE(counted, 3);
    host->SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_FALSE(handle.Running());
    // One more step is tolerated, for a stop that takes effect a frame late. A routine still
    // running would have added about three.
    EXPECT_LE(*frames, counted + 1);
}

}  // namespace
