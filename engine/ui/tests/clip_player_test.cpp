// Clips played by name: their lengths, restarts, unknown names and bad lengths.
#include "engine/ui/anim/clip_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/tests/test_support.h"

namespace {

using engine::anim::ClipPlayer;

class ClipPlayerTest : public engine::testing::EngineTest {};

// One player serves the whole test, so the order of the cases matters: Current and PlayCount carry
// over from one Play to the next.
TEST_F(ClipPlayerTest, PlaysByNameForItsLengthAndRestartsFromTheStart) {
    auto* player = engine::GameObject::Create("Head")->AddComponent<ClipPlayer>();
    player->AddClip("jump", 0.5f);
    player->AddClip("instant", 0);
    player->AddClip("broken", -2);
    // EXPECT_FLOAT_EQ never matches NaN, so expecting 0 below shows that Play returns a usable
    // length here.
    player->AddClip("nan", std::numeric_limits<float>::quiet_NaN());
    struct Case {
        std::string clip;
        float length;
        bool playing;
    };
    const std::vector<Case> cases{{"jump", 0.5f, true},
                                  {"instant", 0, false},
                                  {"broken", 0, false},
                                  {"nan", 0, false},
                                  {"missing", 0, false}};
    for (const auto& c : cases) {
        // Stopping first keeps a clip still running from the previous case from passing as this
        // one's.
        player->Stop();
        EXPECT_FLOAT_EQ(player->Play(c.clip), c.length) << c.clip;
        EXPECT_EQ(player->IsPlaying(), c.playing) << c.clip;
    }
    // The name also outlives the Stop made just before "missing".
    EXPECT_EQ(player->Current(), "nan") << "an unknown name plays nothing";
    // Zero-length plays count too; of the five cases only "missing" does not.
    EXPECT_EQ(player->PlayCount(), 4);

    player->Play("jump");
    player->Step(0.3f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->Play("jump"), 0.5f);
    EXPECT_FLOAT_EQ(player->Time(), 0) << "a restart begins again";
    // Two steps add up to 0.6, past the 0.5 length, so Time must be held at the end.
    player->Step(0.3f);
    player->Step(0.3f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->Time(), 0.5f) << "it stops at its length";
}

}  // namespace
