// The play screen's effect views behind the replay's effects: each call reaches its view on the
// packaged assets and calls its finish at its end, the pooled views go back to their pools, the
// debuff views come and go with their tiles, and the background takes its picture by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/data/debuff_data.h"
#include "board/data/tile_type_values.h"
#include "core/platform/coroutine_util.h"
#include "engine/ui/anim/animator.h"
#include "launch/loading/load_asset_path.h"
#include "launch/loading/tile_path_helper.h"
#include "level/loading/packaged_model_source.h"
#include "play/bars/i_bottom_view.h"
#include "play/effects/background_view.h"
#include "play/effects/debuff_view.h"
#include "play/effects/effect_pool.h"
#include "play/effects/glass_box_view.h"
#include "play/effects/hammer_view.h"
#include "play/effects/magnet_view.h"
#include "play/effects/propeller_view.h"
#include "play/effects/replay_effect_views.h"
#include "play/effects/tile_tips.h"
#include "play/effects/tile_view_particle.h"
#include "play/tests/play_fixture.h"
#include "play/tests/replay_fixture.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_kit/animation/transform_space.h"
#include "ui_kit/components/ui_kit_components.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace Dori = Corvane::GamePlayer::View::CorePlay::Dori;
namespace Magnet = Corvane::GamePlayer::View::CorePlay::Prop::Magnet;
namespace Background = Corvane::GamePlayer::View::CorePlay::Background;
namespace Effects = Corvane::GamePlayer::View::CorePlay::Effects;
using Corvane::Assets::LoadAssetPath;
using Corvane::Data::TileTypeValues;
using Corvane::GamePlayer::View::CorePlay::Effects::ReplayEffectViews;
using Corvane::ServerData::Actions::AssetEnum;
using Dori::TileAsset::Bomb::PropellerView;
using Dori::TileAsset::Bomb::PropellerViewHelper;
using Infrastructure::Recyclable::RecyclableGameObjectManager;
using Infrastructure::Recyclable::RecyclableOriginal;
using Infrastructure::Recyclable::RecyclablePoolName;
using Infrastructure::Recyclable::RecyclableType;
using playtest::TileDataPtr;
using ParticleKind = Dori::TileViewParticleEnum;

// The path is built from the content folder, "Catalog" and the address as given, so the prefab
// constants and plain package paths both work here. The result is only the asset: a test either
// calls Instantiate on it for a view of its own or hands it to a pool.
std::shared_ptr<const engine::view::ViewAsset> Packaged(const std::string& address) {
    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / address);
}

class BottomWithMagnet final : public Corvane::GamePlayer::View::CorePlay::Bottom::IBottomView {
public:
    void Init(Corvane::GamePlayer::View::GameViewService*) override {}
    void UpdateView() override {}
    void AutoLayout(float) override {}
    void PlayHideAnimation() override {}
    // Returns null for every asset but magneto, and for magneto too while no button has been set,
    // so both pointers must be in place before the effect is played.
    engine::Transform* GetPropButton(AssetEnum asset) override {
        return asset == AssetEnum::magneto && button ? button->GetTransform() : nullptr;
    }
    engine::GameObject* button = nullptr;
};

// Real tile views on the board area, the packaged effect assets behind their pools, the effect
// layer under the board and the fake tray of the replay's tests.
class EffectsTest : public playtest::PlayTest {
protected:
    // Sets up in a fixed order: shared state is reset and the components are registered before the
    // first asset is loaded, then the layer is made, then the pools. The layer must also exist
    // before a test plays an effect, since the fake screen passes it on as the effects' parent.
    EffectsTest() {
        QxFramework::CoroutineUtil::ResetForTests();
        Infrastructure::Component::RegisterUiKitComponents();
        auto* layer = engine::ui::RectTransform::Create("Effects", board);
        // Both anchors at one half pin the layer to the middle of the board instead of stretching
        // it over the board's area.
        layer->SetAnchorMin({0.5f, 0.5f});
        layer->SetAnchorMax({0.5f, 0.5f});
        effects = layer->GetGameObject();
        screen.boardView.effectParent = layer;
        Pool<Dori::TileViewParticle>(LoadAssetPath::TileViewParticlePrefab,
                                     RecyclablePoolName::TileViewParticlePool);
        Pool<Dori::TileAsset::Tips::TileTips>(LoadAssetPath::TileTipsPrefab,
                                              RecyclablePoolName::TileTipsPool);
        Pool<Dori::TileAsset::Hammer::HammerView>(LoadAssetPath::BlockerHammerPrefab,
                                                  RecyclablePoolName::HammerViewPool);
        Pool<Dori::TileAsset::GlassBox::GlassBoxView>(LoadAssetPath::BlockerGlassBoxPrefab,
                                                      RecyclablePoolName::GlassBoxPool);
        // The two kinds of magnet have a prefab and a pool each, so a view taken from one pool and
        // given back to the other would show up in the idle counts.
        Pool<Magnet::MagnetView>(LoadAssetPath::PropMagnetPrefab, RecyclablePoolName::MagnetPool);
        Pool<Magnet::SuperMagnetView>(LoadAssetPath::PropMagnetTilePrefab,
                                      RecyclablePoolName::SuperMagnetPool);
        // Propellers have no pool here. They are made from a prefab source held outside the
        // fixture, so the old source is kept and put back by the destructor; otherwise later tests
        // in the process would go on using this one.
        oldPrefab_ = PropellerViewHelper::Prefab();
        PropellerViewHelper::Prefab() = [] { return Packaged(LoadAssetPath::SkillPropellerPrefab); };
    }
    // Undoes what outlives the fixture object: the prefab source, the picture cache that the
    // background tests fill, and the coroutine state.
    ~EffectsTest() override {
        PropellerViewHelper::Prefab() = oldPrefab_;
        Corvane::Assets::TilePathHelper::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
    }

    // Loads the prefab, registers it as the pool's original and warms the pool. The ASSERT macros
    // return from this method only, so the constructor runs on after a failure, but googletest
    // skips the test body once the constructor has recorded a fatal failure.
    template <class T>
    void Pool(const std::string& address, RecyclablePoolName name) {
        auto asset = Packaged(address);
        ASSERT_TRUE(asset) << address;
        ASSERT_TRUE(RecyclableGameObjectManager::Instance()->InitObjectPool(
            RecyclableOriginal::FromViewAsset(name, asset), RecyclableType::Of<T>(), 8, false));
        // The tests compare with idle - 1 on an unsigned count, so at least one view must lie idle
        // beforehand; with none, the subtraction would wrap to a huge number.
        RecyclableGameObjectManager::Instance()->WarmObjectPool(name, 2);
    }
    // Gives 0 both for a pool that does not exist and for one whose views are all in use, so a 0
    // alone does not tell the two apart.
    static std::size_t Idle(RecyclablePoolName name) {
        auto* pool = RecyclableGameObjectManager::Instance()->TryGetPool(name);
        return pool ? pool->IdleCount() : 0;
    }
    // The effect layer's active children carrying T.
    template <class T>
    std::vector<T*> Shown() const {
        // Looks at direct children only and keeps their order in the layer. The hint test relies
        // on that order to tell the earlier bubble from the later one.
        std::vector<T*> found;
        for (std::size_t i = 0; i < effects->ChildCount(); ++i)
            if (auto* view = effects->Child(i)->GetComponent<T>(); view && effects->Child(i)->ActiveSelf())
                found.push_back(view);
        return found;
    }

    // For tests that need a single target: the tile is laid out alone at z 1 and then gets its
    // view. The tile is returned, not the view, because the effects take the tile.
    TileDataPtr PlacedTile(int x, int y) {
        auto tile = Tile(x, y, 1);
        LayOut({tile});
        Create(tile);
        return tile;
    }
    // The local static loads the packaged models on the first call and shares them with every
    // later test in the process, so a test must not depend on having a fresh set.
    static const Corvane::Config::BoardModelsPtr& PackagedModels() {
        static const auto packaged = Corvane::Config::PackagedModelSource::LoadModels();
        return packaged;
    }
    // Sprite keys have the form atlas#sprite, and a key matches when it ends in "#" plus the name.
    // For "debuff_ice_2" (12 characters) and the key "abc#debuff_ice_2" (16), the comparison
    // starts at 16 - 12 - 1 = 3, the "#". The size check comes first because a shorter key would
    // make that unsigned subtraction wrap.
    bool Requested(const std::string& sprite) const {
        return std::any_of(sprites->requests.begin(), sprites->requests.end(), [&](const std::string& key) {
            return key.size() > sprite.size() &&
                   key.compare(key.size() - sprite.size() - 1, std::string::npos, "#" + sprite) == 0;
        });
    }

    // Supplies the service that most effect calls take, the parent for the effects and a log of
    // the calls made on the fake tray.
    replaytest::FakeScreen screen;
    engine::GameObject* effects = nullptr;
    // The object under test. The tests call it as the replay would and then look at the layer, the
    // pools and the finish counter.
    ReplayEffectViews views;

private:
    PropellerViewHelper::PrefabSource oldPrefab_;
};

// --- debuff views -------------------------------------------------------------------------

struct DebuffCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and no two cases may share it.
    const char* name;
    std::int32_t debuffId;
    const char* sprite;  // of the debuff's current state
    // Whether the tile still answers a tap while the debuff lies on it.
    bool tappable;
};

class DebuffViewTest : public EffectsTest, public ::testing::WithParamInterface<DebuffCase> {};

TEST_P(DebuffViewTest, AppearsWithItsTileAndGoesWhenTheTileLeaves) {
    const auto& c = GetParam();
    auto tile = std::make_shared<Corvane::Data::TileData>(0, 0, 1, 1001, PackagedModels());
    auto debuff = std::make_shared<Corvane::Data::DebuffData>(c.debuffId, PackagedModels());
    tile->SetDebuffData(debuff);
    // The link is made in both directions: the tile holds its debuff, and the debuff knows its
    // tile. Both are set before the view is created, because the debuff view is expected to come
    // with the tile's view.
    debuff->AddAssociatedTile(tile);
    LayOut({tile});
    auto* tileView = Create(tile);
    ASSERT_NE(tileView, nullptr);
    auto* view = Corvane::GamePlayer::View::GamePlayerViewHelper::GetDebuffView(debuff);
    // The lookup by debuff and the tile view's own pointer must lead to the same object; otherwise
    // an effect could hide one view while another stays on the tile.
    ASSERT_EQ(view, tileView->GetDebuffView());
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Requested(c.sprite));
    EXPECT_EQ(tile->ResponseToPointerClick(), c.tappable);
    // A debuff view at another scale than its tile's would not cover it exactly.
    EXPECT_FLOAT_EQ(view->GetScale(), tileView->GetScale());

    // Once the debuff has gone, the tile must answer taps in every case, including the three where
    // it did not before. The view is hidden by this call, and the lookup is checked to be empty
    // only after the views are cleared below.
    views.DebuffViewDisappear(view);
    EXPECT_TRUE(tile->ResponseToPointerClick());
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());

    Corvane::GamePlayer::View::GamePlayerViewHelper::ClearTileViews();
    EXPECT_EQ(Corvane::GamePlayer::View::GamePlayerViewHelper::GetDebuffView(debuff), nullptr);
}

// The ice case expects the sprite of state 3, the one a new ice debuff starts in. The golden shell
// is the one debuff here that leaves its tile tappable.
INSTANTIATE_TEST_SUITE_P(
    Debuffs, DebuffViewTest,
    ::testing::Values(DebuffCase{"Sand", TileTypeValues::DebuffSandId, "debuff_sand", false},
                      DebuffCase{"Ice", TileTypeValues::DebuffIceId, "debuff_ice_3", false},
                      DebuffCase{"Grass", TileTypeValues::DebuffGrassId, "debuff_grass", false},
                      DebuffCase{"GoldenShell", TileTypeValues::DebuffGoldenShellId, "debuff_golden_shell",
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, AStateChangingDebuffShowsTheSpriteOfTheState) {
    auto tile = std::make_shared<Corvane::Data::TileData>(0, 0, 1, 1001, PackagedModels());
    auto debuff = std::make_shared<Corvane::Data::DebuffData>(TileTypeValues::DebuffIceId, PackagedModels());
    tile->SetDebuffData(debuff);
    LayOut({tile});
    auto* view = Create(tile)->GetDebuffView();
    // With -1 the name is that of the debuff's current state, here 3 for new ice. The calls below
    // pass the state themselves, so the sprite changes though the debuff's own data is never
    // advanced.
    EXPECT_EQ(view->IconName(-1), "debuff_ice_3");
    views.DebuffViewStateChange(view, 2);
    // The sprite is asked for through the fake source and set some frames later, so the image is
    // looked at only after a few frames have run.
    engine.RunFrames(2);
    EXPECT_TRUE(Requested("debuff_ice_2"));
    ASSERT_NE(view->image->GetSprite(), nullptr);
    // Searches within the name instead of comparing all of it, since the sprite's name may carry
    // more than the part after the atlas.
    EXPECT_NE(view->image->GetSprite()->Name().find("debuff_ice_2"), std::string::npos);
    // A state the atlas has no sprite for draws nothing rather than a blank square.
    sprites->missing.insert(
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_CorvanePlayer +
        "#debuff_ice_1");
    // The sprite was marked as missing before this call, because the request goes out as a result
    // of the state change.
    views.DebuffViewStateChange(view, 1);
    engine.RunFrames(2);
    EXPECT_EQ(view->image->GetSprite(), nullptr);
    EXPECT_EQ(view->image->GetColor().a, 0.0f);
}

TEST_F(EffectsTest, ADebuffUpdateShowsTheNextStateOrHidesTheViewOfATileWithoutDebuff) {
    auto tile = std::make_shared<Corvane::Data::TileData>(0, 0, 1, 1001, PackagedModels());
    auto debuff = std::make_shared<Corvane::Data::DebuffData>(TileTypeValues::DebuffIceId, PackagedModels());
    tile->SetDebuffData(debuff);
    LayOut({tile});
    auto* tileView = Create(tile);
    auto* view = tileView->GetDebuffView();
    // The call advances the ice from state 3 to 2 and returns false here. It is an ASSERT because
    // the rest of the test expects the sprite of state 2.
    ASSERT_FALSE(debuff->ChangeToNextState());
    // Hidden by hand first, so that the check below proves the update itself shows the view again.
    view->GetGameObject()->SetActive(false);
    tileView->OnDebuffUpdate();
    engine.RunFrames(2);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Requested("debuff_ice_2"));
    // Removing the debuff from the tile leaves the view as it is; it is the next update that finds
    // no debuff and hides it.
    tile->RemoveDebuff();
    tileView->OnDebuffUpdate();
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
}

TEST_F(EffectsTest, ADebuffParticlePlaysAtTheDebuffView) {
    auto tile = std::make_shared<Corvane::Data::TileData>(0, 0, 1, 1001, PackagedModels());
    tile->SetDebuffData(
        std::make_shared<Corvane::Data::DebuffData>(TileTypeValues::DebuffSandId, PackagedModels()));
    LayOut({tile});
    auto* view = Create(tile)->GetDebuffView();
    // No point is passed, so the particle has to take its place from the debuff view. The
    // positions are compared in world space because the two views have different parents.
    views.PlayDebuffViewParticle(screen.service, view, ParticleKind::Sand, 0);
    auto shown = Shown<Dori::TileViewParticle>();
    ASSERT_EQ(shown.size(), 1u);
    const auto at = ArtCore::WorldSpace::Position(shown[0]->GetTransform());
    const auto debuffAt = ArtCore::WorldSpace::Position(view->GetTransform());
    EXPECT_NEAR(at.x, debuffAt.x, 0.01);
    EXPECT_NEAR(at.y, debuffAt.y, 0.01);
    EXPECT_TRUE(shown[0]->sandParticleView->GetGameObject()->ActiveSelf());
}

// --- particles ----------------------------------------------------------------------------

struct ParticleCase {
    // The name ends up in the test's name; the state matters for the golden tile, which has a
    // particle for state 2 but none for state 9, as a later test shows.
    const char* name;
    ParticleKind kind;
    std::int32_t toState;
};

class TileParticleTest : public EffectsTest, public ::testing::WithParamInterface<ParticleCase> {};

TEST_P(TileParticleTest, BurstsAtThePointAndGoesBackToItsPool) {
    // Counted before the burst, so the test checks the change and does not depend on how many
    // views the pool was warmed with.
    const auto idle = Idle(RecyclablePoolName::TileViewParticlePool);
    views.PlayTileViewParticle(screen.service, 0.5f, {300, 500, 0}, GetParam().kind, GetParam().toState);
    auto shown = Shown<Dori::TileViewParticle>();
    ASSERT_EQ(shown.size(), 1u);
    const auto at = ArtCore::WorldSpace::Position(shown[0]->GetTransform());
    EXPECT_NEAR(at.x, 300, 0.01);
    EXPECT_NEAR(at.y, 500, 0.01);
    EXPECT_FLOAT_EQ(shown[0]->GetTransform()->localScale.x, 0.5f);
    // The view must come out of the pool: one idle view fewer while the burst plays, and the same
    // number as before once it has ended.
    EXPECT_EQ(Idle(RecyclablePoolName::TileViewParticlePool), idle - 1);
    // Long enough for every kind in the list to finish; a kind whose particle plays longer than
    // 1.5 s would fail the checks below.
    Run(1.5);
    EXPECT_EQ(Idle(RecyclablePoolName::TileViewParticlePool), idle);
    EXPECT_TRUE(Shown<Dori::TileViewParticle>().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TileParticleTest,
                         ::testing::Values(ParticleCase{"Split", ParticleKind::Split, 0},
                                           ParticleCase{"Sand", ParticleKind::Sand, 0},
                                           ParticleCase{"Ice", ParticleKind::Ice, 0},
                                           ParticleCase{"Grass", ParticleKind::Grass, 0},
                                           ParticleCase{"GoldenTile", ParticleKind::GoldenTile, 2},
                                           ParticleCase{"MagicTileShow", ParticleKind::MagicTileShow, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, AParticleKindOutsideTheListIsRefusedAndTakesNothing) {
    const auto idle = Idle(RecyclablePoolName::TileViewParticlePool);
    // Caught by hand instead of with EXPECT_THROW, so that the message can be checked for the name
    // of the bad argument. FAIL covers the case where nothing is thrown.
    try {
        views.PlayTileViewParticle(screen.service, 1, {}, static_cast<ParticleKind>(6), 0);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("particleEnum"), std::string::npos);
    }
    // A refused call must leave the pool as it was; a view taken before the check and not given
    // back would be lost for later effects.
    EXPECT_EQ(Idle(RecyclablePoolName::TileViewParticlePool), idle);
}

TEST_F(EffectsTest, AGoldenStateWithoutParticleReportsTheBreakAndReturnsAtOnce) {
    const auto idle = Idle(RecyclablePoolName::TileViewParticlePool);
    // No time is run after this call, so the unchanged count means that no view is left waiting
    // for a particle that never plays. The break is still reported as an act, because what listens
    // for it does not depend on the picture.
    views.PlayTileViewParticle(screen.service, 1, {}, ParticleKind::GoldenTile, 9);
    EXPECT_EQ(Idle(RecyclablePoolName::TileViewParticlePool), idle);
    EXPECT_NE(
        std::find(acts->acts.begin(), acts->acts.end(), ArtCore::ActType::TileGameEnemyGoldenTileBroken),
        acts->acts.end());
}

// --- magnet -------------------------------------------------------------------------------

TEST_F(EffectsTest, TheMagnetsComeFromAndGoBackToTheirOwnPoolsAndFinishAtTheirEnd) {
    // The super magnet is played twice in a row so that the second round can meet a view that has
    // already been used and returned. The plain magnet follows, to show that its own pool is used.
    for (AssetEnum prop : {AssetEnum::super_magneto, AssetEnum::super_magneto, AssetEnum::magneto}) {
        const auto pool =
            prop == AssetEnum::magneto ? RecyclablePoolName::MagnetPool : RecyclablePoolName::SuperMagnetPool;
        const auto idle = Idle(pool);
        int finished = 0;
        views.PlayMagnet(screen.service, prop, [&] { ++finished; });
        EXPECT_EQ(Idle(pool), idle - 1);
        EXPECT_EQ(finished, 0);
        Run(1.0);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Idle(pool), idle);
    }
    // The other two magnet props have no prefab of their own: the unlimited one shares the super
    // magnet's and the new one shares the plain magnet's.
    EXPECT_EQ(Magnet::MagnetViewHelper::GetPrefabPath(AssetEnum::unlimited_super_magneto),
              LoadAssetPath::PropMagnetTilePrefab);
    EXPECT_EQ(Magnet::MagnetViewHelper::GetPrefabPath(AssetEnum::new_magnet),
              LoadAssetPath::PropMagnetPrefab);
}

TEST_F(EffectsTest, TheMagnetStartsAtItsButtonWithItsIconHeightTakenOff) {
    BottomWithMagnet bottom;
    auto* button = engine::ui::RectTransform::Create("MagnetButton", canvas);
    ArtCore::WorldSpace::SetPosition(button, {200, 80, 0});
    bottom.button = button->GetGameObject();
    // Must be registered before PlayMagnet, which looks the bar up to find the button; the button
    // in turn needs its position by then.
    screen.service.RegisterObj<Corvane::GamePlayer::View::CorePlay::Bottom::IBottomView>(&bottom);
    views.PlayMagnet(screen.service, AssetEnum::magneto, nullptr);
    auto shown = Shown<Magnet::MagnetView>();
    ASSERT_EQ(shown.size(), 1u);
    // Only x is compared here, because y is not simply the button's: the icon's height is taken
    // off it.
    EXPECT_NEAR(ArtCore::WorldSpace::Position(shown[0]->GetTransform()).x, 200, 0.01);
    // The effect is lowered by its icon's height at the moment of the call.
    const float iconY = ArtCore::WorldSpace::Position(shown[0]->magnetIcon.Get()).y;
    // The icon's y is read before this call, as moving the effect would move the icon with it.
    // With the icon at y 30, for example, the effect would go to -8 - 30 = -38.
    shown[0]->SetIconPoint({2, -8, 0});
    const auto at = ArtCore::WorldSpace::Position(shown[0]->GetTransform());
    EXPECT_NEAR(at.x, 2, 0.01);
    EXPECT_NEAR(at.y, -8 - iconY, 0.01);
}

// --- blockers -----------------------------------------------------------------------------

TEST_F(EffectsTest, TheHammerLetsTheReplayGoOnAtTheImpactAndReturnsAfterTheStrike) {
    auto stone = PlacedTile(0, 0);
    const auto idle = Idle(RecyclablePoolName::HammerViewPool);
    int finished = 0;
    views.PlayHammer(effects->GetTransform(), {100, 100, 0}, stone, [&] { ++finished; });
    auto shown = Shown<Dori::TileAsset::Hammer::HammerView>();
    ASSERT_EQ(shown.size(), 1u);
    auto* flight = shown[0]->animator->flyTweenAnimation.Get();
    // The duration is read from the asset, so the times below follow when the flight is retuned.
    const float flyTime = flight->duration;
    EXPECT_GT(flyTime, 0.0f);
    Run(flyTime * 0.5);
    EXPECT_EQ(finished, 0);
    // The strike ends at the impact (0.15 s in the asset), the hammer leaves in 0.2 s more.
    Run(flyTime * 0.5 + 0.2);
    EXPECT_EQ(finished, 1);
    // By now flyTime + 0.5 s have passed, more than the 0.15 s to the impact and the 0.2 s for
    // leaving. The finish must still have been called once: the return to the pool must not call
    // it again.
    Run(0.3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Idle(RecyclablePoolName::HammerViewPool), idle);
}

TEST_F(EffectsTest, TheGlassBoxLetsTheReplayGoOnWhenTheKeyArrivesAndBreaksOnItsOwn) {
    auto locked = PlacedTile(0, 0);
    const auto idle = Idle(RecyclablePoolName::GlassBoxPool);
    int finished = 0;
    views.PlayGlassBox(effects->GetTransform(), {100, 100, 0}, locked, [&] { ++finished; });
    auto shown = Shown<Dori::TileAsset::GlassBox::GlassBoxView>();
    ASSERT_EQ(shown.size(), 1u);
    auto* box = shown[0];
    EXPECT_FALSE(box->bgView->ActiveSelf());
    // The moment of arrival is not known beforehand, so the clock is moved in steps of 0.01 s
    // until the finish comes. The cap of 1000 steps, 10 s, turns a finish that never comes into a
    // failed check instead of an endless loop.
    int frames = 0;
    while (finished == 0 && frames++ < 1000) engine.Tick(0.01);
    ASSERT_EQ(finished, 1);
    // The key is in the lock, the glass is breaking.
    EXPECT_FALSE(box->glassBoxKeyView->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(box->bgView->ActiveSelf());
    // The finish comes while the box is still in use, so whoever gets the call must not take it as
    // a sign that the box is free.
    EXPECT_EQ(Idle(RecyclablePoolName::GlassBoxPool), idle - 1);
    Run(0.5);
    EXPECT_EQ(Idle(RecyclablePoolName::GlassBoxPool), idle);
    EXPECT_EQ(finished, 1);
    // Back in its pool the box is as it was: key shown, glass whole.
    EXPECT_TRUE(box->glassBoxKeyView->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(box->bgView->ActiveSelf());
}

TEST_F(EffectsTest, WithoutItsPoolAnEffectFinishesAtOnce) {
    // Takes away the pool that the constructor made. The finish is then expected within the call
    // itself, with no time run, because a replay waiting for it would otherwise stand still.
    RecyclableGameObjectManager::Instance()->DestroyPoolByName(RecyclablePoolName::HammerViewPool);
    int finished = 0;
    views.PlayHammer(effects->GetTransform(), {}, PlacedTile(0, 0), [&] { ++finished; });
    EXPECT_EQ(finished, 1);
}

// --- hint bubbles -------------------------------------------------------------------------

TEST_F(EffectsTest, EachHintDrawsOverTheOneBeforeAndVanishesAfterItsTime) {
    auto a = Tile(0, 0, 1);
    auto b = Tile(4, 0, 1);
    LayOut({a, b});
    Create(a);
    Create(b);
    const auto idle = Idle(RecyclablePoolName::TileTipsPool);
    views.ShowTips(screen.service, a);
    Run(0.5);
    views.ShowTips(screen.service, b);
    engine.RunFrames(2);
    auto shown = Shown<Dori::TileAsset::Tips::TileTips>();
    ASSERT_EQ(shown.size(), 2u);
    // The first element is the older bubble, as Shown keeps the order of the children. The later
    // bubble needs the higher order to lie on top where the two overlap.
    EXPECT_LT(shown[0]->GetSortingOrder(), shown[1]->GetSortingOrder());
    // The first bubble is now about 1.35 s old and the second 0.85 s, so a bubble's time must lie
    // between these two. After the next 0.5 s the second has passed 1.35 s as well.
    Run(0.85);
    EXPECT_EQ(Shown<Dori::TileAsset::Tips::TileTips>().size(), 1u);
    Run(0.5);
    EXPECT_TRUE(Shown<Dori::TileAsset::Tips::TileTips>().empty());
    EXPECT_EQ(Idle(RecyclablePoolName::TileTipsPool), idle);
}

// --- propellers ---------------------------------------------------------------------------

TEST_F(EffectsTest, APropellerPerTargetAndTheFinishOnceAllTilesHaveVanished) {
    auto a = Tile(0, 0, 1);
    auto b = Tile(6, 4, 1);
    // The fake tray names tiles by their place in this list, which is why the log below is
    // searched for t0 and t1.
    screen.calls.tiles = {a, b};
    LayOut({a, b});
    Create(a);
    Create(b);
    int finished = 0;
    views.PlayPropellerFly({50, 50, 0}, {a, b}, screen.service, [&] { ++finished; });
    EXPECT_EQ(Shown<PropellerView>().size(), 2u);
    // Ends at the finish or after 500 steps of 0.01 s, that is 5 s. The count must be exactly one
    // for both tiles together, not one per propeller.
    int frames = 0;
    while (finished == 0 && frames++ < 500) engine.Tick(0.01);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Corvane::GamePlayer::View::GamePlayerViewHelper::GetTileView(a), nullptr);
    EXPECT_EQ(Corvane::GamePlayer::View::GamePlayerViewHelper::GetTileView(b), nullptr);
    EXPECT_NE(std::find(screen.calls.log.begin(), screen.calls.log.end(), "bag.FlyAway t0"),
              screen.calls.log.end());
    EXPECT_NE(std::find(screen.calls.log.begin(), screen.calls.log.end(), "bag.FlyAway t1"),
              screen.calls.log.end());
    // The propellers may outlast the finish by a moment, so two frames are run before the layer is
    // checked to be empty.
    engine.RunFrames(2);
    EXPECT_TRUE(Shown<PropellerView>().empty());
}

TEST_F(EffectsTest, ABombWithoutTargetsFinishesAtOnce) {
    int finished = 0;
    // With no propeller to land, nothing would ever trigger the finish later, so the call has to
    // make it itself.
    views.PlayPropellerFly({}, {}, screen.service, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
}

TEST_F(EffectsTest, AShortFlightStillTakesTheLeastDuration) {
    auto* object = Packaged(LoadAssetPath::SkillPropellerPrefab)->Instantiate(effects);
    object->SetActive(true);
    auto* propeller = object->GetComponent<PropellerView>();
    ASSERT_NE(propeller, nullptr);
    // The speed is in layout units a second: 0.3 units at 3 would take 0.1 s, which is raised to
    // the least duration of 0.5 s.
    propeller->moveSpeed = 3;
    ArtCore::WorldSpace::SetLocalPosition(object->GetTransform(), {0, 0, 0});
    const auto from = ArtCore::WorldSpace::Position(object->GetTransform());
    // 0.3 layout units away on the board (40 pixels a unit).
    propeller->PlayFlyAnimation({from.x + 0.3f * PixelsPerUnit, from.y, 0}, nullptr);
    EXPECT_FLOAT_EQ(propeller->FlyDuration(), 0.5f);
    // At 0.2 the same way takes 0.3 / 0.2 = 1.5 s, above the least duration and so left as it is.
    // No frame has run since the first flight began, so the propeller still stands at its starting
    // point.
    propeller->moveSpeed = 0.2f;
    propeller->PlayFlyAnimation({from.x + 0.3f * PixelsPerUnit, from.y, 0}, nullptr);
    EXPECT_NEAR(propeller->FlyDuration(), 1.5f, 1e-4);
}

// --- animators ----------------------------------------------------------------------------

// Every trigger and flag the effect views set, on a controller of one still state, so each
// stays as the view left it.
std::shared_ptr<const engine::anim::AnimatorController> EffectController() {
    // Names differ by case: "IsFly" is the hammer's trigger and "isFly" the propeller's flag. Both
    // must be here as the views spell them, or the checks would find nothing set.
    return engine::anim::AnimatorController::Parse(
        R"({"name": "Effects", "triggers": ["IsFly", "idle", "disappear"],
            "flags": ["isFly", "isCreat", "IsAppear"],
            "layers": [{"name": "Base Layer", "states": [{"name": "Still"}]}]})",
        "effects", ".");
}

// Puts the animator on the view's own object but does not tell the view about it. The caller must
// store the returned pointer in the view's animator field before the effect is played.
engine::anim::Animator* AnimatorOn(engine::Component* view) {
    auto* animator = view->GetGameObject()->AddComponent<engine::anim::Animator>();
    animator->SetController(EffectController());
    return animator;
}

TEST_F(EffectsTest, TheKeyTurnsToTheLockAndTheKeyAndGlassAnimatorsAreTriggeredAndReset) {
    namespace GlassBox = Dori::TileAsset::GlassBox;
    auto locked = PlacedTile(0, 0);
    // Taken once and given back, so the pool hands out this box again.
    auto* box = Effects::TakePooled<GlassBox::GlassBoxView>(RecyclablePoolName::GlassBoxPool, effects);
    ASSERT_NE(box, nullptr);
    auto* keyAnimation = box->glassBoxKeyView->animationView.Get();
    ASSERT_TRUE(keyAnimation->rotation1 && keyAnimation->rotation2) << "the asset turns the key on both legs";
    // The key and the glass get an animator each, so that the test can tell which of the two was
    // triggered and when.
    auto* keyAnimator = AnimatorOn(keyAnimation);
    keyAnimation->animator = keyAnimator;
    auto* glassAnimator = AnimatorOn(box->animationView.Get());
    box->animationView->animator = glassAnimator;
    // The lock sits at -30 degrees: the key ends turned to 330.
    box->keyTransform->localRotation = -30;
    auto* image = box->glassBoxKeyView->bgView.Get();
    // An odd angle on purpose: at the end it tells an image that was put back as it was from one
    // that was merely turned to zero.
    image->GetTransform()->localRotation = 5;

    // The frame counter is shared by both loops, so the cap of 1000 steps, 10 s in all, covers the
    // two legs together, with at most 500 steps for the first.
    int finished = 0;
    box->Play({100, 100, 0}, locked, [&] { ++finished; });
    int frames = 0;
    while (!keyAnimator->GetTrigger(engine::anim::StringToHash("idle")) && frames++ < 500) engine.Tick(0.01);
    EXPECT_TRUE(keyAnimator->GetTrigger(engine::anim::StringToHash("idle"))) << "at the end of the first leg";
    // The first leg alone must neither let the replay go on nor break the glass; both wait for the
    // key to reach the lock.
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(glassAnimator->GetTrigger(engine::anim::StringToHash("disappear")));
    while (finished == 0 && frames++ < 1000) engine.Tick(0.01);
    ASSERT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(keyAnimation->rotation2->endValueV3.z, 330);
    // The world rotation may come back as -30 or as 330. Adding 720 before the remainder makes it
    // positive: -30 gives 690, and 690 less 360 is 330, so both forms pass.
    const float turned = Corvane::AnimationScript::WorldRotation(box->glassBoxKeyView->GetTransform());
    EXPECT_NEAR(std::fmod(turned + 720.0f, 360.0f), 330, 0.01) << "the key lies as the lock does";
    EXPECT_TRUE(glassAnimator->GetTrigger(engine::anim::StringToHash("disappear")));

    Run(0.5);  // the glass has broken, the box is back in its pool
    // A trigger left set on a pooled view would fire at once on its next use, so both must be
    // cleared by the return to the pool.
    EXPECT_FALSE(keyAnimator->GetTrigger(engine::anim::StringToHash("idle")));
    EXPECT_FALSE(glassAnimator->GetTrigger(engine::anim::StringToHash("disappear")));
    EXPECT_FLOAT_EQ(image->GetTransform()->localRotation, 5) << "the key image is put back as it was";
}

TEST_F(EffectsTest, TheHammerTriggersItsStrikeAtTheEndOfItsFlightAndResetsItInThePool) {
    auto stone = PlacedTile(0, 0);
    auto* hammer =
        Effects::TakePooled<Dori::TileAsset::Hammer::HammerView>(RecyclablePoolName::HammerViewPool, effects);
    ASSERT_NE(hammer, nullptr);
    auto* animator = AnimatorOn(hammer->animator.Get());
    hammer->animator->animator = animator;
    const auto isFly = engine::anim::StringToHash("IsFly");
    int impacts = 0;
    // This form of Play is called on the view itself and takes no starting point; the hammer flies
    // from where it stands in the layer.
    hammer->Play(stone, [&] { ++impacts; });
    EXPECT_FALSE(animator->GetTrigger(isFly));
    // Looks just after the flight, 0.05 s in. The strike takes 0.15 s, so the hammer has not yet
    // gone back to its pool, where the trigger is reset.
    Run(hammer->animator->flyTweenAnimation->duration + 0.05);
    EXPECT_TRUE(animator->GetTrigger(isFly));
    Run(0.5);
    EXPECT_EQ(impacts, 1);
    EXPECT_FALSE(animator->GetTrigger(isFly)) << "reset when the hammer went back to its pool";
}

TEST_F(EffectsTest, TheMagnetShowsWithItsAppearFlagAndClearsItInThePool) {
    auto* magnet = Effects::TakePooled<Magnet::MagnetView>(RecyclablePoolName::MagnetPool, effects);
    ASSERT_NE(magnet, nullptr);
    magnet->animator = AnimatorOn(magnet);
    int finished = 0;
    magnet->Play([&] { ++finished; });
    // The flag is set within the call, before any frame runs. It is a flag and not a trigger, so
    // it stays set until the view clears it on its way back to the pool.
    EXPECT_TRUE(magnet->animator->GetBool("IsAppear"));
    Run(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(magnet->animator->GetBool("IsAppear"));
}

TEST_F(EffectsTest, APropellerFliesWithItsFlyFlagAndIsCreatedWithItsCreateFlag) {
    auto* object = Packaged(LoadAssetPath::SkillPropellerPrefab)->Instantiate(effects);
    object->SetActive(true);
    auto* propeller = object->GetComponent<PropellerView>();
    ASSERT_NE(propeller, nullptr);
    propeller->animator = AnimatorOn(propeller);
    // Creating and flying have separate flags: the first call must not set the fly flag, or the
    // propeller would show its flight before it leaves.
    propeller->PlayCreatAnimation();
    EXPECT_TRUE(propeller->animator->GetBool("isCreat"));
    EXPECT_FALSE(propeller->animator->GetBool("isFly"));
    propeller->PlayFlyAnimation({10, 10, 0}, nullptr);
    EXPECT_TRUE(propeller->animator->GetBool("isFly"));
}

TEST_F(EffectsTest, AnAnimatorWithoutTheParametersIsLeftAlone) {
    auto* magnet = Effects::TakePooled<Magnet::MagnetView>(RecyclablePoolName::MagnetPool, effects);
    ASSERT_NE(magnet, nullptr);
    // The animator gets no controller and so has no parameters at all. Setting the appear flag on
    // it must do no harm, and the finish must not depend on it.
    auto* animator = magnet->GetGameObject()->AddComponent<engine::anim::Animator>();
    magnet->animator = animator;
    int finished = 0;
    magnet->Play([&] { ++finished; });
    Run(1.0);
    EXPECT_EQ(finished, 1) << "the tween still ends the appearance";
}

// --- background ---------------------------------------------------------------------------

std::shared_ptr<engine::ui::Sprite> Picture(const std::string& name) {
    // The sprite and its small texture carry the same name, so a test can tell which picture a
    // view shows by the name alone.
    return engine::ui::Sprite::Create(std::make_shared<engine::ui::Texture2D>(2, 2, name), name);
}

struct BackgroundCase {
    const char* name;
    const char* configured;  // the client value naming the picture
    const char* shown;       // the picture the view shows
};

class BackgroundTest : public EffectsTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundTest, TheDefaultBackgroundShowsThePictureByName) {
    // Taken by reference on purpose: the view looks in this shared cache, and a copy filled here
    // would never reach it. With both pictures already in it, each case can find the one it
    // expects.
    auto& cache = Corvane::Assets::TilePathHelper::StoryBgImagesDict();
    cache["spring_meadow.png"] = Picture("spring_meadow.png");
    cache[Corvane::Assets::TilePathHelper::DefaultGameBg] =
        Picture(Corvane::Assets::TilePathHelper::DefaultGameBg);
    // Set before the view is updated, since UpdateImage is what turns the configured name into a
    // picture.
    SetGameValues({{Corvane::Assets::TilePathHelper::GameBgKey, GetParam().configured}});
    auto* object =
        Packaged(
            "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Background/BackgroundView.prefab")
            ->Instantiate(canvas);
    object->SetActive(true);
    auto* view = object->GetComponent<Background::BackgroundView>();
    ASSERT_NE(view, nullptr);
    view->UpdateImage();
    ASSERT_NE(view->spriteRenderer->GetSprite(), nullptr);
    EXPECT_EQ(view->spriteRenderer->GetSprite()->Name(), GetParam().shown);
}

// A plain name is looked up with ".png" added. An empty name, or one with a folder in it, gives
// the default picture, so a configured value cannot point outside the plain names.
INSTANTIATE_TEST_SUITE_P(Names, BackgroundTest,
                         ::testing::Values(BackgroundCase{"Plain", "spring_meadow", "spring_meadow.png"},
                                           BackgroundCase{"Unset", "", "velk07_story_game_0000_v2.png"},
                                           BackgroundCase{"WithAFolder", "../spring_meadow",
                                                          "velk07_story_game_0000_v2.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, ABackgroundViewWhoseBackgroundsHoldNoPictureKeepsItsOwn) {
    auto* root = engine::ui::RectTransform::Create("Bg", canvas)->GetGameObject();
    auto* own = root->AddComponent<engine::ui::Image>();
    own->SetSprite(Picture("own"));
    auto* view = root->AddComponent<Background::BackgroundView>();
    // The view's own image already has a picture, so the test can see whether an update leaves it
    // alone or replaces it.
    view->spriteRenderer = own;
    auto* child = engine::ui::RectTransform::Create("Empty", root)->GetGameObject();
    auto* background = child->AddComponent<Background::GameBackground>();
    // This background has an image but no sprite in it. The first update must skip it; copying the
    // missing sprite would blank the view.
    background->spriteRenderer = child->AddComponent<engine::ui::Image>();
    view->UpdateImage();
    EXPECT_EQ(own->GetSprite()->Name(), "own");
    // An inactive child's picture is not taken; the first active one is.
    auto* hidden = engine::ui::RectTransform::Create("Hidden", root)->GetGameObject();
    auto* hiddenBackground = hidden->AddComponent<Background::GameBackground>();
    hiddenBackground->spriteRenderer = hidden->AddComponent<engine::ui::Image>();
    hiddenBackground->spriteRenderer->SetSprite(Picture("hidden"));
    hidden->SetActive(false);
    // The same background that was skipped before now has a picture, so the second update is
    // expected to take it over in place of the view's own.
    background->spriteRenderer->SetSprite(Picture("child"));
    view->UpdateImage();
    EXPECT_EQ(own->GetSprite()->Name(), "child");
}

}  // namespace
