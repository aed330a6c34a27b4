// The tray on the manual clock: where arriving tiles land, how the others slide, the match of
// three in both styles with its end times (those of the packaged tile view asset: style A 0.045 s
// wait and 0.2 s slide; style B 0.045 s wait and 0.3 s pulse; the finale's jump 0.25 + 0.2 s and
// wind-up 0.1 + 0.2 s, each 0.1 s before the view leaves), the cells' bursts and the events'
// collect animations, and the choice of the tray.
#include "play/bars/bag_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/coroutine_util.h"
#include "engine/ui/fx/particles.h"
#include "home/currency/art_currency_view.h"
#include "level/loading/packaged_model_source.h"
#include "play/bars/bag_cell.h"
#include "play/bars/bag_collect_events.h"
#include "play/bars/bag_controller.h"
#include "play/tests/play_fixture.h"
#include "ui_kit/widgets/world_space.h"

namespace playtest {
namespace {

using Corvane::GamePlayer::View::CorePlay::Bag::BagController;
using Corvane::GamePlayer::View::CorePlay::Bag::BagView;
using Corvane::GamePlayer::View::CorePlay::Bag::RegisterBagComponents;

// Reads the prefab straight from the content folder by its catalog path, without going through a
// catalog lookup.
std::shared_ptr<const engine::view::ViewAsset> BagAsset(const char* path) {
    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path);
}

class BagTest : public PlayTest {
protected:
    BagTest() {
        // Registered before the first tray is made, because the prefab can only be built with
        // component types that are already known.
        RegisterBagComponents();
        normals_ = Corvane::Config::PackagedModelSource::LoadModels();
        bag = MakeBag(BagView::BagViewPrefabPath);
        bag->Init();
    }
    // Match timers may still be pending when a test ends; resetting the coroutines keeps them from
    // running in the next test.
    ~BagTest() override { QxFramework::CoroutineUtil::ResetForTests(); }

    BagView* MakeBag(const char* path) {
        auto* go = BagAsset(path)->Instantiate(canvas);
        go->GetTransform()->localScale = {PixelsPerUnit, PixelsPerUnit, 1};
        // Below the board, as on the play screen: where its entrance ends.
        ArtCore::WorldSpace::SetLocalPosition(go->GetTransform(), {0, -420, 0});
        // Set while the tray is about to be activated, since activation starts the entrance. With
        // the prefab's own end value the tray would drift away from the position set above.
        go->GetComponent<BagView>()->showAnimation->endValueV3 = {0, -420, 0};
        go->SetActive(true);
        return go->GetComponent<BagView>();
    }

    // A board tile of the n-th normal kind with its view on the board.
    TileDataPtr Kind(int n) {
        const auto& normals = normals_->GetNormalModels();
        // The column is the number of tiles made so far modulo 10, all in row 2. An eleventh tile
        // would be back at column 0, on top of the first.
        auto tile = std::make_shared<TileData>(static_cast<int>(all_.size()) % 10, 2, 0,
                                               normals.at(n)->TileId, normals_);
        all_.push_back(tile);
        return tile;
    }
    // Lays out every tile made so far but creates views just for the ones given. A failed ASSERT
    // leaves this helper, not the calling test.
    void Show(const std::vector<TileDataPtr>& tiles) {
        LayOut(all_);
        for (const auto& t : tiles) {
            ASSERT_NE(Create(t), nullptr);
            GamePlayerViewHelper::GetTileView(t)->GetTileViewAnimation()->AppearAnimation(false, false,
                                                                                          nullptr);
        }
    }
    // Each tile flies in, one after another.
    void Arrive(const std::vector<TileDataPtr>& tiles) {
        Show(tiles);
        // The flights start in the same frame, in list order, and the second of running time
        // afterwards lets all of them land.
        for (const auto& t : tiles) bag->FlyToBag(t, nullptr);
        Run(1);
    }
    // Needs a tile that has a view. The position is local to the view's parent, which for a landed
    // tile is the tray, so it compares directly with GetPositionWithIndex.
    float SlotX(const TileDataPtr& tile) {
        return ArtCore::WorldSpace::LocalPosition(GamePlayerViewHelper::GetTileView(tile)->GetTransform()).x;
    }
    // Drawing orders are renumbered on arrival only.
    void ExpectInSlots(const std::vector<TileDataPtr>& order, bool renumbered = true) {
        // Compares the tile objects themselves, so two tiles of the same kind in swapped places
        // count as a difference.
        EXPECT_EQ(bag->GetTileDataList(), Corvane::Data::TileDataList(order.begin(), order.end()));
        for (std::size_t i = 0; i < order.size(); ++i) {
            auto* view = GamePlayerViewHelper::GetTileView(order[i]);
            // The tray's list may hold a tile whose view is gone; the list check above still
            // covers it.
            if (!view) continue;
            EXPECT_NEAR(SlotX(order[i]), bag->GetPositionWithIndex(static_cast<int>(i)).x, 1e-4)
                << "slot " << i;
            if (renumbered) {
                // Drawing orders in the tray start at 20, so slot 3 draws at 23. Callers pass
                // false after a tile leaves, because the rest then slide without getting new
                // orders.
                EXPECT_EQ(view->GetSortingGroupOrder(), static_cast<int>(i) + 20) << "slot " << i;
            }
        }
    }
    // Runs until `done` turns true, at most `limit` seconds; the time it took.
    double RunUntil(const std::function<bool()>& done, double limit = 4) {
        double t = 0;
        while (!done() && t < limit) {
            engine.Tick(0.01);
            t += 0.01;
        }
        return t;
    }

    // Not owned: the tray's game object holds the component.
    BagView* bag = nullptr;

private:
    Corvane::Config::BoardModelsPtr normals_;
    std::vector<TileDataPtr> all_;
};

TEST_F(BagTest, SlotsComeFromTheCellsAndTilesLandAfterTheirKind) {
    EXPECT_EQ(bag->SlotCount(), 7);
    // Neighbouring slots are 1.3 units apart, measured in the tray's own space.
    EXPECT_NEAR(bag->GetPositionWithIndex(1).x - bag->GetPositionWithIndex(0).x, 1.3, 1e-4);

    auto a = Kind(0), b = Kind(1), c = Kind(2), b2 = Kind(1);
    Arrive({a, b, c});
    ExpectInSlots({a, b, c});
    // A second B lands after the first; C slides one slot right.
    Arrive({b2});
    ExpectInSlots({a, b, b2, c});
    auto* view = GamePlayerViewHelper::GetTileView(b2);
    // Landing moves the tile's view from the board to the tray object, which is why the slot
    // checks can use local positions.
    EXPECT_EQ(view->GetGameObject()->Parent(), bag->GetGameObject());
    EXPECT_NEAR(view->GetTransform()->localScale.x, BagView::TileScaleInBag, 1e-4);
}

TEST_F(BagTest, AFourthOfAKindWaitsAtTheEndAndALeavingTileClosesTheGap) {
    // The first three of kind 1 already make a full group, so b4 does not join them at slot 3 but
    // goes behind c, to slot 4.
    auto b1 = Kind(1), b2 = Kind(1), b3 = Kind(1), c = Kind(2), b4 = Kind(1);
    Arrive({b1, b2, b3, c});
    Arrive({b4});
    ExpectInSlots({b1, b2, b3, c, b4});

    int finished = 0;
    // finish is called inside FlyAway, before any time passes; the slide that closes the gap still
    // needs the run below.
    bag->FlyAway(b2, [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    Run(1);
    ExpectInSlots({b1, b3, c, b4}, false);
}

TEST_F(BagTest, ATileStillArrivingIsRedirectedRatherThanSlid) {
    auto a = Kind(0), b = Kind(1), b2 = Kind(1);
    Arrive({a, b});
    Show({b2});
    // `b2` is mid-flight (above the tray line) when `b` leaves.
    bag->FlyToBag(b2, nullptr);
    Run(0.05);
    // The tray line is at y = 0 in local space. Being clearly above it proves that b2 has not
    // landed, so the removal below really meets a tile in flight.
    ASSERT_GT(ArtCore::WorldSpace::LocalPosition(GamePlayerViewHelper::GetTileView(b2)->GetTransform()).y,
              0.1f);
    bag->FlyAway(b, nullptr);
    Run(1);
    // b2 set off for slot 2 and has to end in slot 1, the place b left.
    ExpectInSlots({a, b2}, false);
}

struct MatchStyle {
    std::string name;
    std::string style;
    // Seconds from DoMatch3 to its finish.
    double endsAt;
};

class BagMatchTest : public BagTest, public ::testing::WithParamInterface<MatchStyle> {};

TEST_P(BagMatchTest, AMatchVanishesAndTheRestSlideIntoTheGapAtOnce) {
    // Set before the match starts, because the style decides which animation DoMatch3 plays.
    SetGameValues({{"coreplay_match_effect_style", GetParam().style}});
    auto a = Kind(0), d = Kind(3), m1 = Kind(1), m2 = Kind(1), m3 = Kind(1), e = Kind(4), f = Kind(5);
    Arrive({a, d, m1, m2, m3, e, f});
    ExpectInSlots({a, d, m1, m2, m3, e, f});
    // Keep more views on the board so this is not the level's last group.
    auto extra = Kind(6);
    Show({extra});

    std::vector<TileView*> matched;
    // The views are collected first, since the tiles lose theirs as soon as DoMatch3 is called, as
    // the lookups further down confirm.
    for (const auto& t : {m1, m2, m3}) matched.push_back(GamePlayerViewHelper::GetTileView(t));
    const auto middle = ArtCore::WorldSpace::Position(matched[1]->GetTransform());
    int finished = 0;
    bag->DoMatch3({m1, m2, m3}, [&finished] { ++finished; });
    // The list shrinks during the call itself, long before the animation ends, so a tile arriving
    // meanwhile finds its slot in the shortened tray.
    EXPECT_EQ(bag->GetTileDataList(), (Corvane::Data::TileDataList{a, d, e, f}));
    // The attack starts where the middle tile of the three stood, which is why its place was read
    // before the match.
    EXPECT_EQ(bag->AttackStartPos(), middle);
    for (const auto& t : {m1, m2, m3}) EXPECT_EQ(GamePlayerViewHelper::GetTileView(t), nullptr);

    // The tolerance of 0.025 s leaves room for the 0.01 s steps of RunUntil.
    EXPECT_NEAR(RunUntil([&finished] { return finished > 0; }), GetParam().endsAt, 0.025);
    EXPECT_EQ(finished, 1);
    for (auto* view : matched) EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    // The extra tile still has its view, so this match is not the level's last and must not mark
    // the animations as done.
    EXPECT_FALSE(GamePlayerViewHelper::IsAllAnimationFinished());
    // Runs past the match's own time-out to show that it does not call finish a second time.
    Run(BagView::MatchTimeout);
    EXPECT_EQ(finished, 1);
    // a and d stay in slots 0 and 1, while e moves from 5 to 2 and f from 6 to 3.
    ExpectInSlots({a, d, e, f}, false);
    EXPECT_EQ(acts->acts.back(), ArtCore::ActType::TileGameCoreplayMatch);
}

// The end times are wait plus effect: 0.045 + 0.2 = 0.245 s for style A and 0.045 + 0.3 = 0.345 s
// for style B.
INSTANTIATE_TEST_SUITE_P(Match, BagMatchTest,
                         ::testing::Values(MatchStyle{"A", "0", 0.245}, MatchStyle{"B", "1", 0.345}),
                         [](const auto& info) { return info.param.name; });

// The burst of each slot by slot: whether the style's particle plays or has particles.
std::vector<bool> Bursting(BagView* bag, bool newStyle) {
    std::vector<bool> bursting;
    for (int i = 0; i < bag->SlotCount(); ++i) {
        auto* cell = bag->GetBagCell(i);
        // A missing cell, particle or system counts as not bursting, so the result has one entry
        // for each slot.
        auto* burst =
            cell ? (newStyle ? cell->explodeParticleB.Get() : cell->explodeParticleA.Get()) : nullptr;
        auto* system = burst ? burst->System() : nullptr;
        // Particles already in the air count even when the system has stopped playing, so a burst
        // ends here with its last particle.
        bursting.push_back(system && (system->IsPlaying() || system->ParticleCount() > 0));
    }
    return bursting;
}

TEST_P(BagMatchTest, TheTriplesOwnCellsBurstWithTheStylesParticle) {
    const bool newStyle = GetParam().style == "1";
    SetGameValues({{"coreplay_match_effect_style", GetParam().style}});
    auto a = Kind(0), m1 = Kind(1), m2 = Kind(1), m3 = Kind(1), e = Kind(4);
    Arrive({a, m1, m2, m3, e});
    auto extra = Kind(6);
    Show({extra});
    const std::vector<bool> none(7, false);
    EXPECT_EQ(Bursting(bag, newStyle), none);

    int finished = 0;
    bag->DoMatch3({m1, m2, m3}, [&finished] { ++finished; });
    // The old style bursts as the tiles start to leave, the new one as each has gone.
    RunUntil([&finished] { return finished > 0; });
    ASSERT_EQ(finished, 1);
    // The tray was a, m1, m2, m3, e, so the triple sat in slots 1 to 3 and the cells on either
    // side must stay quiet.
    const std::vector<bool> triple{false, true, true, true, false, false, false};
    EXPECT_EQ(Bursting(bag, newStyle), triple) << "slots 1 to 3 held the triple";
    EXPECT_EQ(Bursting(bag, !newStyle), none) << "the other style's particle stays idle";
    for (int i = 1; i <= 3; ++i) {
        auto* burst = (newStyle ? bag->GetBagCell(i)->explodeParticleB : bag->GetBagCell(i)->explodeParticleA)
                          ->System();
        // Both styles delay the burst by the same 0.045 s that the tiles wait before they start to
        // leave.
        EXPECT_FLOAT_EQ(burst->Main().startDelay.min, 0.045f) << "slot " << i;
    }
    Run(2);
    EXPECT_EQ(Bursting(bag, newStyle), none) << "the bursts die out";
}

// The flower event collecting one kind and the story event showing a currency for another.
class CollectingEvents final : public Corvane::GamePlayer::View::Bag::IBagCollectEvents {
public:
    // No real tile has the id -1, so an event collects nothing until a test sets its tile.
    std::int32_t flowerTile = -1;
    std::int32_t storyTile = -1;
    std::int32_t storyCurrency = 0;
    bool FlowerFestivalCollects(std::int32_t tileId) override { return tileId == flowerTile; }
    // Zero stands for no currency.
    std::int32_t StoryTileCurrency(std::int32_t tileId) override {
        return tileId == storyTile ? storyCurrency : 0;
    }
};

TEST_F(BagTest, ATripleOfAnEventsTileFliesItsItemsFromTheMiddleTilesCell) {
    using ArtCurrency::View::ArtCurrencyView;
    using Corvane::GamePlayer::View::Bag::IBagCollectEvents;
    auto events = std::make_shared<CollectingEvents>();
    IBagCollectEvents::SetInstance(events);
    // The events instance is global. The destructor clears it even when an ASSERT leaves the test
    // early.
    struct Reset {
        ~Reset() { IBagCollectEvents::SetInstance(nullptr); }
    } reset;
    auto a = Kind(0), m1 = Kind(1), m2 = Kind(1), m3 = Kind(1), s1 = Kind(2), s2 = Kind(2), s3 = Kind(2);
    events->flowerTile = m1->TileId();
    // Both events are given the same kind, so a single match has to produce two separate
    // animations.
    events->storyTile = m1->TileId();
    events->storyCurrency = 7;
    // The packaged animation, read here without the catalogs.
    const auto collectAsset =
        BagAsset("Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Bag/BagCellCollect.prefab");
    for (int i = 0; i < bag->SlotCount(); ++i) {
        // Checked before the next line replaces it, as a cell without its own animation would
        // otherwise go unnoticed.
        ASSERT_TRUE(bag->GetBagCell(i)->collectAni) << "the cell names its animation, slot " << i;
        bag->GetBagCell(i)->collectAni = ArtCore::ObjectTemplate(collectAsset);
    }
    Arrive({a, m1, m2, m3});
    auto extra = Kind(6);
    Show({extra});

    // Finds the running copies by name among the tray's children and gives the currency and x of
    // each. -1 marks a copy without a currency view; the search includes inactive children.
    auto collects = [this] {
        std::vector<std::pair<std::int32_t, float>> made;
        auto* tray = bag->GetGameObject();
        for (std::size_t i = 0; i < tray->ChildCount(); ++i) {
            auto* child = tray->Child(i);
            if (child->Name().find("BagCellCollect") == std::string::npos) continue;
            auto* currency = child->GetComponentInChildren<ArtCurrencyView>(true);
            made.emplace_back(currency ? currency->CurrencyType() : -1,
                              ArtCore::WorldSpace::LocalPosition(child->GetTransform()).x);
        }
        return made;
    };
    bag->DoMatch3({m1, m2, m3}, nullptr);
    // Both events, one copy each, at slot 2 where the middle tile sat.
    const auto made = collects();
    // An ASSERT, because the lines below index both entries. The flower event's copy is made first
    // and the story event's second.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].first, IBagCollectEvents::FlowerFestivalCurrency);
    EXPECT_EQ(made[1].first, 7);
    // The tray was a, m1, m2, m3, so the middle tile m2 sat in slot 2.
    for (const auto& [currency, x] : made) EXPECT_NEAR(x, bag->GetPositionWithIndex(2).x, 1e-3) << currency;
    Run(2);
    EXPECT_TRUE(collects().empty()) << "each copy goes at the end of its animation";

    // A kind no event collects flies nothing.
    Arrive({s1, s2, s3});
    // Kind 2 matches neither event's tile, although both events are still installed.
    bag->DoMatch3({s1, s2, s3}, nullptr);
    EXPECT_TRUE(collects().empty());
}

TEST_F(BagTest, TheLastGroupsFinaleJumpsGathersAndMarksTheLevelsAnimationsDone) {
    // The finale needs its switch turned on, and no other views are on the board, so these three
    // are the level's last group.
    SetGameValues({{"coreplay_match_effect_style", "1"}, {"coreplay_last_tile_match_effect_switch", "true"}});
    auto m1 = Kind(1), m2 = Kind(1), m3 = Kind(1);
    Arrive({m1, m2, m3});
    std::vector<TileView*> views;
    for (const auto& t : {m1, m2, m3}) views.push_back(GamePlayerViewHelper::GetTileView(t));
    // Where the first tile rests: the gathering point handed to all three animations and the base
    // line for measuring the jump.
    const auto first = ArtCore::WorldSpace::LocalPosition(views[0]->GetTransform());

    // Called directly, to see each tile's own end; the tray's order is 2, 1, 0.
    std::vector<std::pair<int, bool>> ends;
    double t = 0;
    std::vector<double> at(3, 0);
    int lastAnim = 0;
    for (int i = 2; i >= 0; --i) {
        const auto from = ArtCore::WorldSpace::LocalPosition(views[i]->GetTransform());
        views[i]->GetTileViewAnimation()->Match3DisAppearAnimationB(
            from, first, i, [&lastAnim] { ++lastAnim; },
            [&ends, &at, &t, i](bool finale) {
                ends.emplace_back(i, finale);
                at[i] = t;
            });
    }
    float highest = first.y;
    // The limit of 2 s keeps the test from hanging if an end never comes; the count check below
    // then fails.
    while (ends.size() < 3 && t < 2) {
        engine.Tick(0.01);
        t += 0.01;
        // Once the view is switched off its position no longer belongs to the jump, so it is left
        // out.
        if (views[0]->GetGameObject()->ActiveSelf())
            highest = std::max(highest, ArtCore::WorldSpace::LocalPosition(views[0]->GetTransform()).y);
    }
    ASSERT_EQ(ends.size(), 3u);
    for (const auto& [index, finale] : ends) EXPECT_TRUE(finale) << index;
    // The first tile jumps 2 units above its resting place.
    EXPECT_NEAR(highest - first.y, 2, 0.05);
    // Tile 0 waits 0.045 s, jumps for 0.25 + 0.2 s and leaves 0.1 s later, at 0.595 s. The others
    // wait 0.15 and 0.2 s and wind up for 0.1 + 0.2 s, which gives 0.55 and 0.6 s.
    EXPECT_NEAR(at[0], 0.045 + 0.45 + 0.1, 0.03);
    EXPECT_NEAR(at[1], 0.15 + 0.3 + 0.1, 0.03);
    EXPECT_NEAR(at[2], 0.2 + 0.3 + 0.1, 0.03);
    // All three animations were given this callback, but it fires once for the whole group.
    EXPECT_EQ(lastAnim, 1);
    EXPECT_TRUE(GamePlayerViewHelper::IsAllAnimationFinished());
}

TEST_F(BagTest, AMatchAlwaysFinishesEvenWithoutViewsOrWhenItsAnimationsAreCut) {
    auto m1 = Kind(1), m2 = Kind(1), m3 = Kind(1);
    Arrive({m1, m2, m3});
    // No views at all: at once, and the tray lets the tiles go.
    auto ghost = {Kind(2), Kind(2), Kind(2)};
    int finished = 0;
    // These tiles were never shown, so there is no animation to wait for and finish is called
    // before DoMatch3 returns.
    bag->DoMatch3(ghost, [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    // An empty match takes the same way out, so a caller waiting for finish does not hang.
    bag->DoMatch3({}, [&finished] { ++finished; });
    EXPECT_EQ(finished, 2);

    // Tweens cut short never report their end: the time-out finishes the match once and takes
    // the views off the screen.
    std::vector<TileView*> views;
    for (const auto& t : {m1, m2, m3}) views.push_back(GamePlayerViewHelper::GetTileView(t));
    bag->DoMatch3({m1, m2, m3}, [&finished] { ++finished; });
    // Killed before the first step, so that not one of the three animations can report its end and
    // the time-out alone is left to finish the match.
    engine::tween::Tweens::KillAll();
    Run(BagView::MatchTimeout - 0.1);
    EXPECT_EQ(finished, 2);
    // The two runs add up to 0.1 s past the time-out. At 0.1 s before it the count was still 2,
    // which shows that the finish comes from the time-out and not sooner.
    Run(0.2);
    EXPECT_EQ(finished, 3);
    EXPECT_TRUE(bag->GetTileDataList().empty());
    for (auto* view : views) EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
}

// Either the game value or the pre-level booster is enough for the larger tray. The cases try
// neither, the switch alone and the booster alone.
TEST_F(BagTest, TheEightSlotTrayIsChosenOnlyWhenTheExtraSlotCanBeHad) {
    struct Case {
        const char* name;
        const char* switchValue;
        bool preGameBooster;
        bool plus;
    };
    for (const Case c : {Case{"neither", "false", false, false}, Case{"switch", "true", false, true},
                         Case{"pre-level booster", "false", true, true}}) {
        // Set before Init, where the controller makes its choice of tray.
        SetGameValues({{"prop_ingame_extraspace_switch", c.switchValue}});
        auto* host = engine::GameObject::Create("Bags", canvas);
        auto* controller = host->AddComponent<BagController>();
        controller->bagView = MakeBag(BagView::BagViewPrefabPath);
        controller->bagPlusView = MakeBag(BagView::BagPlusViewPrefabPath);
        // Answers for id 601 alone, so asking about another booster would not bring the larger
        // tray. The case is captured by value because the controller keeps the function.
        controller->canUsePreGamePropById = [c](std::int32_t id) { return c.preGameBooster && id == 601; };
        Corvane::GamePlayer::View::GameViewService service;
        controller->Init(&service);
        auto* current = controller->GetCurrentBagView();
        EXPECT_EQ(current->SlotCount(), c.plus ? 8 : 7) << c.name;
        // Exactly one of the two trays is active, so the player does not see both.
        EXPECT_EQ(controller->bagPlusView->GetGameObject()->ActiveSelf(), c.plus) << c.name;
        EXPECT_EQ(controller->bagView->GetGameObject()->ActiveSelf(), !c.plus) << c.name;
        // Kept for the level, whatever changes later.
        SetGameValues({{"prop_ingame_extraspace_switch", c.plus ? "false" : "true"}});
        EXPECT_EQ(controller->GetCurrentBagView(), current) << c.name;
    }
}

}  // namespace
}  // namespace playtest
