/*
 * Checks the host's TileDurnel against the game store that HostTest sets up: asset counts, saved
 * bytes and level-change callbacks. Store logics started with Run are what make those callbacks
 * fire. A callback lasts until it is taken off, its owner object is destroyed or the TileDurnel
 * itself goes.
 */
#include "modules/host/tile_durnel.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "modules/host/tests/host_support.h"

namespace {

using Corvane::Launch::Modules::TileDurnel;
using hosttest::AssetEnum;

class TileDurnelTest : public hosttest::HostTest {
protected:
    TileDurnel durnel;
};

TEST_F(TileDurnelTest, CountsSharedIdsAndAnswersZeroForModuleOnlyOnes) {
    SetCount(AssetEnum::coin, 70);
    EXPECT_EQ(durnel.GetAssetCount(ZurTile::AssetEnum::coin), 70);
    EXPECT_EQ(durnel.GetAssetCount(ZurTile::AssetEnum::triple_pre_level_magnifier), 0);
    EXPECT_FALSE(TileDurnel::ToGameAsset(ZurTile::AssetEnum::triple_pre_level_ice_unlimited));
}

TEST_F(TileDurnelTest, KeepsModuleBytesAndAnswersNoneForAKeyNeverSaved) {
    EXPECT_EQ(durnel.LoadBytes("ZurKey_CardUserData"), std::nullopt);
    // The explicit length keeps both bytes; built from the literal alone, the string would stop at
    // the leading zero and be empty.
    durnel.SaveBytes("ZurKey_CardUserData", std::string("\0\x01", 2));
    EXPECT_EQ(durnel.LoadBytes("ZurKey_CardUserData"), std::string("\0\x01", 2));
}

TEST_F(TileDurnelTest, LevelChangesReachTheListUntilTakenOffOrTheirOwnerGoes) {
    int plain = 0;
    int owned = 0;
    // Held in a named action because OffLevelChange must be given the same one that OnLevelChange
    // got.
    ZurTile::LevelChangeAction count([&plain] { ++plain; });
    durnel.OnLevelChange(count);
    durnel.OffLevelChange(count);
    EXPECT_EQ(durnel.LevelChangeCount(), 0u);
    durnel.OnLevelChange(count);
    auto* module = engine::GameObject::Create("module");
    durnel.OnLevelChange([&owned] { ++owned; }, module->GetTransform());

    // A won level and a developer jump.
    ASSERT_TRUE(Run("level_pass_with_coin"));
    ASSERT_TRUE(Run("level_jump", {Logic::Object(20)}));
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(durnel.GetCurrentLevel(), 20);

    engine::Object::Destroy(module);
    // The destroyed owner counts as gone once a frame has run.
    engine.RunFrames(1);
    ASSERT_TRUE(Run("level_jump", {Logic::Object(21)}));
    EXPECT_EQ(plain, 3);
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(durnel.LevelChangeCount(), 1u);
}

TEST_F(TileDurnelTest, AGoneHostTellsNobody) {
    int calls = 0;
    {
        TileDurnel gone;
        gone.OnLevelChange([&calls] { ++calls; });
    }
    ASSERT_TRUE(Run("level_jump", {Logic::Object(5)}));
    EXPECT_EQ(calls, 0);
}

}  // namespace
