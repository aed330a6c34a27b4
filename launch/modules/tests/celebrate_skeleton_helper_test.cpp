// The keyboard preview of the celebration animation, on the packaged celebration skeleton.
#include "launch/modules/celebrate_skeleton_helper.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fx/skeleton.h"

namespace {

using Corvane::Launch::CelebrateSkeletonHelper;
using engine::ui::Key;

// Members are initialised in declaration order: the engine has to exist before the objects created
// in it, and the object before its components.
class CelebrateSkeletonHelperTest : public ::testing::Test {
protected:
    CelebrateSkeletonHelperTest() {
        skeleton->SetSkeletonData(engine::fx::SkeletonData::Load("Fx/Skeletons/lead.json"));
        helper->skeletonAnimation = skeleton;
        engine.RunFrames(1);
    }

    // Presses the keys within one frame.
    void Press(std::initializer_list<Key> keys) {
        // All keys are queued before the one frame runs, so the helper sees them together.
        for (Key key : keys) events->InjectKey(key);
        engine.RunFrames(1);
    }

    engine::Engine engine;
    engine::ui::EventSystem* events =
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* object = engine::GameObject::Create("celebration");
    engine::fx::SkeletonAnimation* skeleton = object->AddComponent<engine::fx::SkeletonAnimation>();
    CelebrateSkeletonHelper* helper = object->AddComponent<CelebrateSkeletonHelper>();
};

TEST_F(CelebrateSkeletonHelperTest, EachKeyPlaysItsPhaseLoopingOrOnce) {
    struct Case {
        Key key;
        const char* name;
        bool loop;
    };
    // From "xunhuan" looping, so that every key changes the name or the looping.
    const Case cases[] = {
        {Key::A, "chuxian", false}, {Key::S, "xunhuan", true},  {Key::D, "tuichu", false},
        {Key::Q, "chuxian", true},  {Key::W, "xunhuan", false}, {Key::E, "tuichu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 1 is "xunhuan", started with the opposite looping. For S just the looping changes,
        // from once to looping; for A the name changes too.
        helper->Play(1, !c.loop);
        Press({c.key});
        EXPECT_EQ(skeleton->AnimationName(), c.name);
        EXPECT_EQ(skeleton->Loop(), c.loop);
    }
    // Any other key plays nothing.
    helper->Play(1, true);
    Press({Key::F, Key::Z});
    EXPECT_EQ(skeleton->AnimationName(), "xunhuan");
    EXPECT_TRUE(skeleton->Loop());
}

TEST_F(CelebrateSkeletonHelperTest, SeveralKeysInOneFramePlayInTableOrderAndTheLastWins) {
    Press({Key::E, Key::A});  // A is checked first, E last
    EXPECT_EQ(skeleton->AnimationName(), "tuichu");
    EXPECT_TRUE(skeleton->Loop());
    // D comes before W in the table, so "tuichu" is replaced by "xunhuan" within the same frame,
    // whatever the order of injection.
    Press({Key::W, Key::D});
    EXPECT_EQ(skeleton->AnimationName(), "xunhuan");
    EXPECT_FALSE(skeleton->Loop());
}

TEST_F(CelebrateSkeletonHelperTest, IndicesAreClampedIntoTheNames) {
    // With three names the last index is 2, so 5 plays the third name and -1 below plays the
    // first.
    helper->Play(5, false);
    EXPECT_EQ(skeleton->AnimationName(), "tuichu");
    EXPECT_FALSE(skeleton->Loop());
    helper->Play(-1, true);
    EXPECT_EQ(skeleton->AnimationName(), "chuxian");
    EXPECT_TRUE(skeleton->Loop());
    // The second name is not in the skeleton, so playing it must not end the test with an
    // exception.
    helper->animNames = {"chuxian", "missing"};
    helper->Play(1, false);  // logged, the scene goes on
    // An empty list has no index to clamp to, so Play has to return before it looks up a name.
    helper->animNames.clear();
    helper->Play(0, false);
}

}  // namespace
