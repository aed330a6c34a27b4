// The climb's packaged views as the game instantiates them: the rows of the track, the marker and
// the claim buttons, which show only for a step that may be claimed once the marker has passed it;
// and the rules popup's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "activities/streaks/sweet_flight/divoz_adudoz_popup_model.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_cells.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_move_anim.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_spine.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"
#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/art_currency_view.h"
#include "state/config/csv_table_source.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/widget_components.h"

namespace {

using ArtDivozAdudoz::Art::ArtDivozAdudozIntroPopupPrefab;
using ArtDivozAdudoz::Art::ArtDivozAdudozUIPrefab;
using ArtDivozAdudoz::Def::SFItem;
using engine::GameObject;

std::string Texts(GameObject* object) {
    std::string all;
    if (!object) return all;
    for (auto* text : object->GetComponentsInChildren<engine::ui::Text>(false)) all += text->GetText() + "|";
    return all;
}

GameObject* Under(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
        if (t->GetGameObject()->Name() == name) return t->GetGameObject();
    return nullptr;
}

class DivozAdudozViewsTest : public ::testing::Test {
protected:
    DivozAdudozViewsTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        RuvelCoroutine::ResetForTests();
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterWidgetComponents();
        ArtDivozAdudoz::Art::RegisterDivozAdudozViews();
        // The assets the rewards below name.
        Corvane::Config::CsvTableSource::Install()->SetTableText(
            "config_server_asset",
            "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
            "int,enum,string,int,int,int,int,int\n-,-,-,-,-,-,-,-\n"
            "100,ByCount,coin,0,0,0,500,0\n502,ByCount,undo,3,0,1,2,1\n503,ByCount,magneto,6,1,2,2,1\n"
            "901,ByCount,story_box,0,0,0,0,0\n");
        screen = engine::ui::RectTransform::Create("Screen")->GetGameObject();
        screen->AddComponent<engine::ui::Canvas>();
        screen->AddComponent<engine::ui::GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    ~DivozAdudozViewsTest() override {
        engine::ui::SpriteAtlasManager::ResetForTests();
        engine::ui::SpriteResources::Clear();
        Infrastructure::Layout::LayoutControl::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Logic::Ui::UiLogic::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    GameObject* Instantiate(const char* address) {
        const std::string path = address;
        GameObject* view = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                                         path.substr(0, path.size()))
                               ->Instantiate(screen);
        Frames(2);
        return view;
    }
    // The page's input mask, shown or not.
    static GameObject* PageMask(ArtDivozAdudozUIPrefab* view) {
        for (auto* t : view->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == "PointMask") return t->GetGameObject();
        return nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Tick(1.0 / 60.0);
    }
    // Frames until the marker's move has ended (it starts on the first frame); its seconds.
    double Settle(ArtDivozAdudozUIPrefab* view, double most = 30) {
        double seconds = 0;
        do {
            Frames(1);
            seconds += 1.0 / 60.0;
        } while (view->Moving() && seconds < most);
        return seconds;
    }
    void Tap(GameObject* object) {
        ASSERT_TRUE(object);
        const auto rect = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->WorldRect();
        const engine::ui::Vector2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
        events->InjectPointerDown(at);
        Frames(1);
        events->InjectPointerUp(at);
        Frames(1);
    }
    // The main view with a showing of the climb written as the popup logic writes it, timed by
    // the default table (1 s a row; the packaged asset tours a first showing faster).
    ArtDivozAdudozUIPrefab* Show(const ZurActivityDivozAdudoz::MainPopupModel& model) {
        GameObject* object = Instantiate(ArtDivozAdudoz::Art::MainViewPath);
        auto* view = object ? object->GetComponent<ArtDivozAdudozUIPrefab>() : nullptr;
        if (!view || !view->Data()) return nullptr;
        for (auto* timing :
             object->GetComponentsInChildren<ArtDivozAdudoz::Art::ArtDivozAdudozTableViewMoveAnim>(true))
            timing->arrowScrollFirstUpTime = timing->arrowScrollFirstDownTime = 1.0f;
        auto& data = *view->Data();
        const auto& s = view->Scheme();
        s.isFirstOpen.Set(nullptr, data, Logic::Object(model.IsFirstOpen));
        s.topItemData.Set(nullptr, data, Logic::Object::Make<SFItem>(model.TopItem));
        s.currentIndex.Set(nullptr, data, Logic::Object(model.CurrentIndex));
        if (model.ArrowIndex) s.arrowIndex.Set(nullptr, data, Logic::Object(*model.ArrowIndex));
        s.items.Set(nullptr, data, Logic::Object::Make<ArtDivozAdudoz::Def::SFItemList>(model.Items));
        return view;
    }

    engine::Engine e;
    GameObject* screen = nullptr;
    engine::ui::EventSystem* events = nullptr;
};

ZurActivityDivozAdudoz::ActivityLoop Loop(std::vector<std::int32_t> requirements,
                                          std::vector<std::string> rewards = {}) {
    ZurActivityDivozAdudoz::ActivityLoop loop;
    std::int32_t id = 0;
    for (auto requirement : requirements) {
        auto task = std::make_shared<ZurActivityLoopInterface::Task>();
        task->Id = ++id;
        task->Requirement = requirement;
        auto reward = std::make_shared<ZurRewardInterface::Reward>();
        reward->RewardStr = static_cast<std::size_t>(id) <= rewards.size() ? rewards[id - 1]
                                                                           : "100_" + std::to_string(10 * id);
        task->TaskRewards.push_back({reward, true});
        loop.Tasks.push_back(task);
    }
    return loop;
}

using ArtDivozAdudoz::Art::ShownReward;

// The asset and count of every icon a reward root shows (count 0: no count shown).
std::vector<ShownReward> IconsUnder(GameObject* root) {
    std::vector<ShownReward> icons;
    if (!root) return icons;
    for (auto* view : root->GetComponentsInChildren<ArtCurrency::View::ArtCurrencyView>(false))
        icons.push_back({view->CurrencyType(), view->Info() ? view->Info()->Count : 0});
    return icons;
}

TEST_F(DivozAdudozViewsTest, ARewardTextIsShownAsItsItemsOrItsBox) {
    struct Case {
        const char* reward;
        std::vector<ShownReward> shown;
    };
    const Case cases[] = {
        {"100_20", {{100, 20}}},
        {"503_1;100_50", {{503, 1}, {100, 50}}},
        {"901|100_50;502_1", {{901, 0}}},
        {"", {}},
        {"not a reward", {}},
        {"777_5", {}},
    };
    for (const auto& c : cases) {
        ArtDivozAdudoz::Def::SFItemData item;
        item.Type = 1;
        item.Reward = c.reward;
        EXPECT_EQ(ArtDivozAdudoz::Art::RewardItemsOf(item), c.shown) << c.reward;
    }
}

TEST_F(DivozAdudozViewsTest, AReachedStepShowsItsClaimOnceTheMarkerHasPassedIt) {
    // Requirements 3 and 2, counter 4, the first task reached since the last showing.
    auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({3, 2}), {{1, "Available"}, {2, "Unavailable"}},
                                                        {1, 4, false, 0, 0});
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view);
    EXPECT_NE(Texts(Under(view->GetGameObject(), "Row0")).find("\u2605"), std::string::npos)
        << "the start step shows the star";
    // The marker moves from row 4 (step 0) to row 0 (step 4); the claim of step 3 shows once it
    // has passed.
    Settle(view);
    EXPECT_EQ(view->ArrowRow(), 0);
    EXPECT_EQ(view->ClaimButtons(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(view->Scheme().currentIndex.As(*view->Data()), 0) << "the next move starts here";

    auto pressed = std::make_shared<Logic::Object>();
    auto observer = view->On({&ArtDivozAdudoz::Art::ActionOnSFItemClaim});
    RuvelCoroutine::StartCoroutine(observer->Next([pressed, view](const ArtCore::IArtKey<>*) {
        *pressed = ArtDivozAdudoz::Art::ActionOnSFItemClaim.As(*view->Data());
    }));
    Tap(Under(Under(view->GetGameObject(), "Row3"), "Claim"));
    Frames(2);
    const SFItem* item = pressed->As<SFItem>();
    ASSERT_TRUE(item && *item);
    EXPECT_EQ((*item)->Index, 3);
    observer->Dispose();

    // A claimed step, the top one too, keeps its place and shows no claim.
    (*item)->RewardStatus = "Claimed";
    view->Scheme().claimedItem.Set(nullptr, *view->Data(), Logic::Object::Make<SFItem>(*item));
    model.TopItem->RewardStatus = "Claimed";
    view->Scheme().topItemData.Set(nullptr, *view->Data(), Logic::Object::Make<SFItem>(model.TopItem));
    Frames(1);
    EXPECT_TRUE(view->ClaimButtons().empty());
    EXPECT_NE(Texts(Under(view->GetGameObject(), "Row3")).find("Claimed"), std::string::npos);
    EXPECT_NE(Texts(Under(view->GetGameObject(), "TopItem")).find("Claimed"), std::string::npos);
}

TEST_F(DivozAdudozViewsTest, TheTopStepShowsItsClaimWhenTheMarkerReachesIt) {
    // Every task reached: the marker climbs from the highest row to the top step.
    auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({1, 1}), {{1, "Claimed"}, {2, "Available"}},
                                                        {2, 2, false, 1, 1});
    model.ArrowIndex = -1;
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->ClaimButtons().empty()) << "before the move";
    Settle(view);
    EXPECT_EQ(view->ArrowRow(), -1);
    EXPECT_EQ(view->ClaimButtons(), (std::vector<std::int32_t>{2}));
}

// The bee's skeleton on the packaged view.
ArtDivozAdudoz::Art::ArtDivozAdudozSpine* BeeSpine(ArtDivozAdudozUIPrefab* view) {
    GameObject* bee = view->Bee();
    return bee ? bee->GetComponent<ArtDivozAdudoz::Art::ArtDivozAdudozSpine>() : nullptr;
}

TEST_F(DivozAdudozViewsTest, AMoveToTheMarkersOwnRowStartsNothing) {
    auto model =
        ZurActivityDivozAdudoz::BuildMainPopup(Loop({3, 2}), {{1, "Available"}}, {1, 4, false, 4, 4});
    model.CurrentIndex = 2;
    model.ArrowIndex = 2;
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view && view->Bee());
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_FALSE(view->Moving()) << frame;
        ASSERT_FALSE(PageMask(view)->ActiveSelf()) << frame;
    }
    EXPECT_EQ(BeeSpine(view)->Playing(), "xunhuan");
    EXPECT_FLOAT_EQ(view->BeeRow(), 2);
}

TEST_F(DivozAdudozViewsTest, TheBeeFliesEachMoveOnItsTimingTable) {
    // 33 steps: rows 0 … 31 below the top step. Default timings: 1 s a row, at most 15 rows, the
    // top step 4 rows away; 0.4 s before any move, a fall takes off 0.5 s early and lands 0.5 s
    // before its end.
    struct Case {
        std::int32_t start, end;
        double maskedSeconds;    // the page takes no taps this long
        const char* firstSpine;  // what the bee plays when the flight starts
        double landsAt;          // "xialuo2" from the start of the move; 0 for a climb
        double topSeconds;       // then the flight to the top step; 0 when not there
    };
    const Case cases[] = {
        {3, 0, 0.4 + 3, "xunhuan", 0, 0},
        {0, -1, 0.4 + 1, "xunhuan", 0, 4},
        {2, 30, 0.4 + 0.5 + 15, "xialuo1", 0.4 + 0.5 + 14.5, 0},
        {30, 2, 0.4 + 15, "xunhuan", 0, 0},
    };
    constexpr double frame = 1.0 / 60.0;
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.start) + " -> " + std::to_string(c.end);
        auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({10, 10, 13}), {{3, "Available"}},
                                                            {1, 0, false, 0, 0});
        ASSERT_EQ(model.Items.size(), 33u);
        model.CurrentIndex = c.start;
        model.ArrowIndex = c.end;
        ArtDivozAdudozUIPrefab* view = Show(model);
        ASSERT_TRUE(view && BeeSpine(view)) << name;
        auto* spine = BeeSpine(view);
        Frames(1);
        ASSERT_TRUE(view->Moving()) << name;
        EXPECT_TRUE(PageMask(view)->ActiveSelf()) << name;
        double at = frame, landed = 0;
        bool sawFirst = false;
        while (view->Moving() && at < 30) {
            if (at > 0.4 + 2 * frame && at < 0.9) sawFirst = sawFirst || spine->Playing() == c.firstSpine;
            if (!landed && spine->Playing() == "xialuo2") landed = at;
            Frames(1);
            at += frame;
        }
        EXPECT_NEAR(at, c.maskedSeconds, 3 * frame) << name;
        EXPECT_FALSE(PageMask(view)->ActiveSelf()) << name;
        EXPECT_TRUE(sawFirst) << name;
        EXPECT_NEAR(landed, c.landsAt, 3 * frame) << name;
        EXPECT_EQ(view->Scheme().currentIndex.As(*view->Data()), c.end)
            << name << ": the next move starts here";
        EXPECT_EQ(view->ArrowRow(), c.end) << name;
        EXPECT_FLOAT_EQ(view->BeeRow(), static_cast<float>(std::max(c.end, 0))) << name;
        EXPECT_FLOAT_EQ(view->ScrollTop(), view->ScrollTopFor(std::max(c.end, 0))) << name;
        EXPECT_EQ(spine->Playing(), "xunhuan") << name << ": it hovers again";
        if (c.topSeconds > 0) {
            EXPECT_EQ(view->ClaimButtons(), (std::vector<std::int32_t>{model.TopItem->Index}))
                << "the top claim shows as the bee sets off to it";
            Frames(static_cast<int>(c.topSeconds * 60) - 3);
            EXPECT_LT(view->BeeTopShare(), 1.0f) << name;
            Frames(6);
            EXPECT_FLOAT_EQ(view->BeeTopShare(), 1.0f) << name;
        }
        engine::Object::Destroy(view->GetGameObject());
        Frames(1);
    }
}

TEST_F(DivozAdudozViewsTest, AnAvailableClaimShowsOnceTheBeeHasReachedItsRow) {
    // A row this far above the bee (world units) is reached: at or below it, or just short of it.
    struct Case {
        float above;
        bool reached;
    };
    for (const Case& c :
         {Case{-5, true}, Case{0, true}, Case{0.05f, true}, Case{0.2f, false}, Case{35, false}})
        EXPECT_EQ(ArtDivozAdudoz::Art::ArtDivozAdudozBeeMoveAnim::Reached(c.above), c.reached) << c.above;

    // Requirements 3 and 2, counter 4: the bee climbs from row 4 to row 0 past step 3 on row 1.
    auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({3, 2}), {{1, "Available"}, {2, "Unavailable"}},
                                                        {1, 4, false, 0, 0});
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view);
    float beeRowAtReveal = -1;
    for (int frame = 0; frame < 60 * 6 && beeRowAtReveal < 0; ++frame) {
        Frames(1);
        if (!view->ClaimButtons().empty()) beeRowAtReveal = view->BeeRow();
    }
    EXPECT_TRUE(view->Moving()) << "the claim shows during the flight";
    EXPECT_LE(beeRowAtReveal, 1.0f + 0.01f);
    EXPECT_GT(beeRowAtReveal, 0.5f) << "as the bee reaches the row, not at the end of the flight";
    EXPECT_EQ(view->ClaimButtons(), (std::vector<std::int32_t>{3}));
}

// The flower of a step's cell: whether its skeleton stands (else the open art), and whether its
// opening plays (else it is held at its first frame).
struct Flower {
    bool skeleton = false;
    bool playing = false;
};
Flower FlowerOf(GameObject* cell) {
    auto* task = cell ? cell->GetComponent<ArtDivozAdudoz::Art::ArtDivozAdudozTaskUIPrefab>() : nullptr;
    if (!task || !task->spineAnimaRoot || !task->skeletonAnimation) return {};
    auto* state = task->skeletonAnimation->AnimationState();
    const auto entry = state ? state->GetCurrent(0) : nullptr;
    return {task->spineAnimaRoot->ActiveSelf(),
            entry && entry->AnimationName() == "1" && entry->TimeScale() > 0};
}

TEST_F(DivozAdudozViewsTest, AFirstShowingStartsLowClimbsToTheTopAndComesBackToTheMarker) {
    // Counter 0: the marker on the last row. The show starts 30 rows down (or on the last row of
    // a shorter track), scrolls to the top, opens the top flower, waits 2 s and scrolls back.
    struct Case {
        std::vector<std::int32_t> requirements;
        std::int32_t startRow;
        double seconds;
    };
    const Case cases[] = {
        {{25, 25}, 30, 0.5 + (15 - 0.2) + 2 + 15},
        {{5, 5}, 9, 0.5 + (9 - 0.2) + 2 + 9},
    };
    constexpr double frame = 1.0 / 60.0;
    for (const auto& c : cases) {
        auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop(c.requirements), {}, {1, 0, true, 0, 0});
        ASSERT_TRUE(model.IsFirstOpen);
        ArtDivozAdudozUIPrefab* view = Show(model);
        ASSERT_TRUE(view);
        Frames(1);
        EXPECT_FLOAT_EQ(view->ScrollTop(), view->ScrollTopFor(c.startRow)) << c.startRow;
        ASSERT_TRUE(PageMask(view)->ActiveSelf());
        double at = frame;
        bool reachedTop = false;
        while (PageMask(view)->ActiveSelf() && at < 60) {
            reachedTop = reachedTop || view->ScrollTop() == 0;
            Frames(1);
            at += frame;
        }
        EXPECT_NEAR(at, c.seconds, 3 * frame) << c.startRow;
        EXPECT_TRUE(reachedTop) << c.startRow;
        EXPECT_FLOAT_EQ(view->ScrollTop(), view->ScrollTopFor(model.CurrentIndex)) << c.startRow;
        EXPECT_TRUE(FlowerOf(Under(view->GetGameObject(), "TopItem")).playing) << c.startRow;
        engine::Object::Destroy(view->GetGameObject());
        Frames(1);
    }
}

TEST_F(DivozAdudozViewsTest, ClosedFlowersOpenOneAfterAnotherAsTheirRowsCrossTheLine) {
    // Ten tasks of one step: rows of steps 9 … 0, all shown; the rows of steps 1 … 7 lie below
    // the line at once and open from the lowest step up, 0.1 s apart, each 0.4 s after its turn.
    auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop(std::vector<std::int32_t>(10, 1)), {},
                                                        {1, 0, true, 0, 0});
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view);
    EXPECT_EQ(FlowerOf(view->CellOf(3)).skeleton, true) << "closed, on its skeleton";
    EXPECT_EQ(FlowerOf(view->CellOf(3)).playing, false) << "held at its first frame";
    std::vector<double> opened(10, -1);
    constexpr double frame = 1.0 / 60.0;
    for (int at = 1; at <= 120; ++at) {
        Frames(1);
        for (std::int32_t step = 1; step <= 9; ++step)
            if (opened[step] < 0 && FlowerOf(view->CellOf(step)).playing) opened[step] = at * frame;
    }
    ASSERT_GT(opened[1], 0);
    EXPECT_NEAR(opened[1], 0.4, 2 * frame);
    EXPECT_NEAR(opened[2] - opened[1], 0.1, 2 * frame);
    EXPECT_NEAR(opened[3] - opened[1], 0.2, 2 * frame);
    EXPECT_LT(opened[9], 0) << "above the line: still closed";

    // A step that opened shows its open flower when its row is drawn anew; a later showing of
    // the run draws every flower open.
    engine::Object::Destroy(view->GetGameObject());
    Frames(1);
    model = ZurActivityDivozAdudoz::BuildMainPopup(Loop(std::vector<std::int32_t>(10, 1)), {},
                                                   {1, 0, false, 0, 0});
    view = Show(model);
    Frames(1);
    EXPECT_EQ(FlowerOf(view->CellOf(3)).skeleton, false);
    EXPECT_TRUE(Under(view->CellOf(3), "FlowerOpen"));
}

TEST_F(DivozAdudozViewsTest, TheTreeStandsAlongTheRows) {
    // The packaged tree: a crown 25 high, roots 15 high, along the 720 rows' window.
    auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({3, 2}), {}, {1, 0, false, 0, 0});
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view);
    struct Case {
        const char* part;
        float y;
    };
    GameObject* tree = Under(view->GetGameObject(), "Tree");
    ASSERT_TRUE(tree);
    for (const Case& c :
         {Case{"Top", 360 - 25}, Case{"Trunk", -360 + 15 - 0.8f}, Case{"Bottom", -360 + 15}}) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(Under(tree, c.part)->GetTransform());
        ASSERT_TRUE(rect) << c.part;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0) << c.part;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, c.y) << c.part;
    }
    auto* trunk = dynamic_cast<engine::ui::RectTransform*>(Under(tree, "Trunk")->GetTransform());
    EXPECT_FLOAT_EQ(trunk->SizeDelta().y, 720 - 25) << "from the roots to the crown";
    EXPECT_FLOAT_EQ(trunk->SizeDelta().x, 12) << "its width kept";
}

float AnchoredY(GameObject* object) {
    auto* rect = object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
    return rect ? rect->AnchoredPosition().y : NAN;
}
float WorldY(GameObject* object) {
    auto* rect = object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
    if (!rect) return NAN;
    const auto at = rect->WorldRect();
    return at.y + at.height / 2;
}

TEST_F(DivozAdudozViewsTest, TheSkyTheCloudsAndTheBeesLayerMoveWithTheTrackAtTheirRates) {
    // The packaged layers: the sky and ground 1440 high, the clouds' way 1000, the rows 70 high in
    // a window of 10. 33 rows scroll 1610: at the top of the track the sky has sunk by 720 and the
    // clouds by 500, at its foot both stand where the asset put them; the bee's layer moves with
    // the rows, so the bee stays on its row.
    struct Case {
        std::int32_t row;
        float sky, clouds, bees;
    };
    const float way = 33 * 70 - 700;
    const Case cases[] = {{0, -720, -500, -way / 2},
                          {16, -720 * (1 - 11 * 70 / way), -500 * (1 - 11 * 70 / way), -way / 2 + 11 * 70},
                          {30, 0, 0, way / 2}};
    for (const auto& c : cases) {
        auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({10, 10, 13}), {}, {1, 0, false, 0, 0});
        model.CurrentIndex = c.row;
        ArtDivozAdudozUIPrefab* view = Show(model);
        ASSERT_TRUE(view) << c.row;
        Frames(1);
        GameObject* root = view->GetGameObject();
        EXPECT_NEAR(AnchoredY(Under(root, "Background")), c.sky, 0.01f) << c.row;
        EXPECT_NEAR(AnchoredY(Under(root, "Clouds")), c.clouds, 0.01f) << c.row;
        EXPECT_NEAR(AnchoredY(Under(root, "BeeLayer")), c.bees, 0.01f) << c.row;
        EXPECT_NEAR(WorldY(view->Bee()), WorldY(view->CellOf(32 - c.row)), 0.01f) << c.row << ": on its row";
        engine::Object::Destroy(root);
        Frames(1);
    }

    // A climb from row 20 to row 5: every frame the sky stands where the scroll puts it.
    auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({10, 10, 13}), {}, {1, 0, false, 0, 0});
    model.CurrentIndex = 20;
    model.ArrowIndex = 5;
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view);
    GameObject* sky = Under(view->GetGameObject(), "Background");
    float last = AnchoredY(sky);
    int sank = 0;
    while (view->Moving() || sank == 0) {
        Frames(1);
        const float y = AnchoredY(sky);
        ASSERT_NEAR(y, -720 * (1 - view->ScrollTop() * 70 / way), 0.01f);
        ASSERT_LE(y, last + 0.001f) << "it only sinks on the way up";
        sank += y < last;
        last = y;
        ASSERT_LT(sank, 60 * 30);
    }
    EXPECT_GT(sank, 30) << "frame by frame, not at once";
    EXPECT_NEAR(WorldY(view->Bee()), WorldY(view->CellOf(32 - 5)), 0.01f);
    engine::Object::Destroy(view->GetGameObject());
    Frames(1);

    // Rows that fit the window do not scroll: the sky and the clouds stay; the bee's layer holds
    // the content at the window's top.
    model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({3, 2}), {}, {1, 0, false, 0, 0});
    view = Show(model);
    ASSERT_TRUE(view);
    Frames(1);
    EXPECT_FLOAT_EQ(AnchoredY(Under(view->GetGameObject(), "Background")), 0);
    EXPECT_FLOAT_EQ(AnchoredY(Under(view->GetGameObject(), "Clouds")), 0);
    ASSERT_EQ(model.Items.size(), 5u);
    EXPECT_FLOAT_EQ(AnchoredY(Under(view->GetGameObject(), "BeeLayer")), (700 - 5 * 70) / 2.0f);
    EXPECT_NEAR(WorldY(view->Bee()), WorldY(view->CellOf(model.Items[model.CurrentIndex]->Index)), 0.01f);
}

TEST_F(DivozAdudozViewsTest, TaskStepsShowTheirRewardsAsIconsWithCountsNeverAsRewardText) {
    // Three tasks: a single item, a box, and the top step of two items.
    auto model = ZurActivityDivozAdudoz::BuildMainPopup(
        Loop({1, 1, 1}, {"502_1", "901|100_50;502_1", "503_1;100_50"}),
        {{1, "Claimed"}, {2, "Available"}, {3, "Unavailable"}}, {1, 2, false, 0, 0});
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view);
    Frames(2);
    GameObject* root = view->GetGameObject();
    EXPECT_EQ(IconsUnder(Under(Under(root, "Row1"), "Rewards")), (std::vector<ShownReward>{{502, 1}}));
    EXPECT_EQ(IconsUnder(Under(Under(root, "Row2"), "Rewards")), (std::vector<ShownReward>{{901, 0}}))
        << "a box shows its box";
    EXPECT_EQ(IconsUnder(Under(Under(root, "TopItem"), "Rewards")),
              (std::vector<ShownReward>{{503, 1}, {100, 50}}));
    for (const char* raw : {"502_1", "901|", "503_1", "100_50", ";"})
        EXPECT_EQ(Texts(root).find(raw), std::string::npos) << raw << " drawn as text: " << Texts(root);

    // Each step shows its reward's state; only the available one may show its claim.
    struct Case {
        const char* row;
        const char* shown;
        std::vector<const char*> hidden;
    };
    const Case cases[] = {{"Row1", "Claimed", {"Locked", "Available"}},
                          {"Row2", "Available", {"Locked", "Claimed"}},
                          {"TopItem", "Locked", {"Available", "Claimed"}}};
    for (const auto& c : cases) {
        GameObject* row = Under(root, c.row);
        ASSERT_TRUE(row) << c.row;
        EXPECT_TRUE(Under(row, c.shown)) << c.row;
        for (const char* hidden : c.hidden) EXPECT_FALSE(Under(row, hidden)) << c.row << " " << hidden;
    }
    // Plain steps show their number, the start step its star.
    EXPECT_EQ(Texts(Under(root, "Row0")), "\u2605|");
    EXPECT_TRUE(view->CellOf(0) &&
                view->CellOf(0)->GetComponent<ArtDivozAdudoz::Art::ArtDivozAdudozProgressUIPrefab>());
}

TEST_F(DivozAdudozViewsTest, ABoxRewardsArtIsDrawnInsideItsClosedFlower) {
    // The packaged art: the flower's reward slot takes a box's own picture; the box 915 is the
    // flower's own art, and a reward without a picture keeps it too.
    // The game's common atlas, as its catalog loads it.
    engine::ui::SpriteAtlasManager::Register(engine::ui::SpriteAtlas::Load(
        engine::AppPaths::ContentPath() /
        "PlaceholderArt/Catalog/Packages/art.addressable.image/Assets/SpriteAtlas/"
        "Asset_AddressableResources_SpriteAtlas_Common.spriteatlas"));
    const auto boxArt = engine::ui::SpriteResources::GetSprite(
        "Asset_AddressableResources_SpriteAtlas_Common/story_box_reward_box_small");
    ASSERT_TRUE(boxArt);
    auto model = ZurActivityDivozAdudoz::BuildMainPopup(
        Loop({1, 1, 1}, {"901|100_50;502_1", "915|100_10", "100_20"}), {}, {1, 0, true, 0, 0});
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view);
    struct Case {
        GameObject* cell;
        std::int32_t currencyId;
        bool boxArt;
    };
    const Case cases[] = {{view->CellOf(1), 901, true},
                          {view->CellOf(2), 915, false},
                          {Under(view->GetGameObject(), "TopItem"), 0, false}};
    for (const auto& c : cases) {
        auto* task =
            c.cell ? c.cell->GetComponent<ArtDivozAdudoz::Art::ArtDivozAdudozTaskUIPrefab>() : nullptr;
        ASSERT_TRUE(task && task->skeletonAnimation && task->Item()) << c.currencyId;
        EXPECT_EQ(task->Item()->CurrencyId, c.currencyId);
        ASSERT_TRUE(task->spineAnimaRoot->ActiveSelf()) << c.currencyId << ": closed, on its skeleton";
        const auto& skeleton = *task->skeletonAnimation;
        const int slot = skeleton.SkeletonData()->FindSlot("reward");
        const auto shown = skeleton.SlotAttachment(slot);
        ASSERT_TRUE(shown) << c.currencyId;
        EXPECT_EQ(shown->Sprite() == boxArt, c.boxArt) << c.currencyId;
        EXPECT_EQ(skeleton.Skin() == skeleton.SkeletonData()->DefaultSkin(), !c.boxArt) << c.currencyId;
    }
}

TEST_F(DivozAdudozViewsTest, ATapOnARewardHoldsTapsOffWhileItsBubbleOpens) {
    // One item holds taps off for 1.2 s, a box of three items for 2.6 s.
    struct Case {
        const char* reward;
        int heldFrames;
    };
    const Case cases[] = {{"502_1", 72}, {"901|100_50;502_1;503_1", 156}};
    for (const auto& c : cases) {
        auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({1, 1}, {c.reward}), {{1, "Available"}},
                                                            {1, 1, false, 1, 1});
        ArtDivozAdudozUIPrefab* view = Show(model);
        ASSERT_TRUE(view) << c.reward;
        Frames(1);
        GameObject* mask = Under(view->GetGameObject(), "PointMask");
        EXPECT_FALSE(mask) << c.reward;
        Tap(Under(Under(view->GetGameObject(), "Row1"), "Rewards"));
        mask = PageMask(view);
        ASSERT_TRUE(mask && mask->ActiveSelf()) << c.reward << ": the tap holds taps off";
        Frames(c.heldFrames - 6);
        EXPECT_TRUE(mask->ActiveSelf()) << c.reward;
        Frames(8);
        EXPECT_FALSE(mask->ActiveSelf()) << c.reward;
        engine::Object::Destroy(view->GetGameObject());
        Frames(1);
    }
}

TEST_F(DivozAdudozViewsTest, ATapOnTheTopRewardGoesToItsBubbleAndHoldsNoTapsOff) {
    auto model = ZurActivityDivozAdudoz::BuildMainPopup(Loop({1, 1}, {"502_1", "503_1;100_50"}),
                                                        {{1, "Available"}}, {1, 1, false, 1, 1});
    ArtDivozAdudozUIPrefab* view = Show(model);
    ASSERT_TRUE(view);
    Frames(1);
    GameObject* rewards = Under(Under(view->GetGameObject(), "TopItem"), "Rewards");
    // The top step's reward opens the plain asset bubble, not the tips that hold taps off.
    ASSERT_TRUE(rewards && rewards->GetComponent<ArtDivozAdudoz::Art::ArtDivozAdudozRewardBubble>());
    EXPECT_FALSE(rewards->GetComponent<ArtDivozAdudoz::Art::ArtDivozAdudozAssetRewardTips>());
    Tap(rewards);
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        ASSERT_FALSE(PageMask(view)->ActiveSelf()) << frame;
    }
}

TEST_F(DivozAdudozViewsTest, TheRulesPopupShrinksOnlyToFitAShortScreen) {
    struct Case {
        float heightRatio;
        float scale;
    };
    // 11.7 units laid out as 9.36 scale the popup to 0.8; a taller screen keeps it.
    const Case cases[] = {{0.8f, 0.8f}, {1.0f, 1.0f}, {1.2f, 1.0f}};
    for (const auto& c : cases) {
        Infrastructure::Layout::LayoutControl::SetData(1, 1, {11.7f, 25.32f * c.heightRatio},
                                                       25.32f * c.heightRatio, c.heightRatio);
        GameObject* object = Instantiate(ArtDivozAdudoz::Art::IntroViewPath);
        ASSERT_TRUE(object);
        GameObject* panel = object->FindChild("Panel");
        ASSERT_TRUE(panel);
        EXPECT_NEAR(panel->GetTransform()->localScale.x, c.scale, 1e-4) << c.heightRatio;
        EXPECT_NEAR(panel->GetTransform()->localScale.y, c.scale, 1e-4) << c.heightRatio;
        engine::Object::Destroy(object);
        Frames(1);
    }
}

TEST_F(DivozAdudozViewsTest, TheRulesPopupShowsItsSixTexts) {
    GameObject* object = Instantiate(ArtDivozAdudoz::Art::IntroViewPath);
    auto* view = object ? object->GetComponent<ArtDivozAdudozIntroPopupPrefab>() : nullptr;
    ASSERT_TRUE(view && view->Data());
    ArtDivozAdudoz::Def::SFIntroData intro{"Title", "One", "Two", "Three", "Sub", "Go"};
    view->Scheme().introData.Set(nullptr, *view->Data(),
                                 Logic::Object::Make<ArtDivozAdudoz::Def::SFIntroData>(intro));
    Frames(1);
    const std::string shown = Texts(object);
    for (const char* text : {"Title|", "One|", "Two|", "Three|", "Sub|", "Go|"})
        EXPECT_NE(shown.find(text), std::string::npos) << text;
}

}  // namespace
