// Entities in contact spread their states by the contact rules and publish each change once;
// generators spread their clones over frames; zones destroy or move what enters them.
#include "pull_pins/runtime/entities.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/physics/physics2d.h"
#include "pull_pins/runtime/entity_collider_cache.h"
#include "pull_pins/runtime/entity_generators.h"
#include "pull_pins/runtime/tests/level_fixture.h"

namespace ArtPullPins::Raw {
namespace {

using engine::physics::Physics2D;

// Counts what is published on each entity kind's event.
class Published {
public:
    // One listener for each of the four kinds, each carrying its kind, so a change published on
    // the wrong event is counted under that wrong kind.
    Published() {
        for (EntityType type : {EntityType::Coal, EntityType::Coin, EntityType::Ice, EntityType::Water})
            Basic::EventBus::EventBus::AddListener(
                PullPinsConst::GetEventName(type),
                [this, type](Basic::EventBus::EventParam*) { ++count[type]; });
    }
    // A kind that was never published has no entry, and reading it with [] gives 0.
    std::map<EntityType, int> count;
};

class EntitiesTest : public testing::LevelTest {
protected:
    // The controller is attached before the level is activated. The floor is 1 high and centred at
    // y = -0.5, so its top lies at y = 0 and a ball of radius 0.5 placed at y = 0.5 just rests on
    // it.
    void SetUp() override {
        root = Level();
        Controller(root);
        root->SetActive(true);
        auto* floor = engine::GameObject::Create("floor", root);
        floor->GetTransform()->localPosition = {0, -0.5f, 0};
        floor->AddComponent<engine::physics::BoxCollider2D>()->SetSize({20, 1});
    }
    // A ball of radius 0.5 at (x, y) with an entity of kind E.
    template <class E>
    E* Body(float x, float y) {
        // The entity is added last, when its collider is already in place; an entity that has none
        // isn't registered.
        auto* go = engine::GameObject::Create("body", root);
        go->GetTransform()->localPosition = {x, y, 0};
        go->AddComponent<engine::physics::Rigidbody2D>();
        go->AddComponent<engine::physics::CircleCollider2D>();
        return go->AddComponent<E>();
    }
    engine::GameObject* root = nullptr;
};

// One row of the table: two bodies, their states before and after the contact, and how many events
// the contact may publish on which kind.
struct ContactCase {
    const char* name;
    EntityType lower, upper;
    int lowerState, upperState;  // the kind's state value
    int lowerAfter, upperAfter;
    EntityType publishedKind;
    int published;
};

// Reduces any entity to one number so that all kinds fit one table. Water has no state and gives
// -1, which is why its rows carry -1 both before and after.
int StateOf(IEntity* e) {
    if (auto* coal = dynamic_cast<Coal*>(e)) return static_cast<int>(coal->State);
    if (auto* coin = dynamic_cast<Coin*>(e)) return static_cast<int>(coin->Type);
    if (auto* ice = dynamic_cast<Ice*>(e)) return static_cast<int>(ice->State);
    return -1;
}

class ContactRules : public EntitiesTest, public ::testing::WithParamInterface<ContactCase> {
protected:
    // Makes a body in the wanted state. Assigning the state directly publishes nothing, and the
    // totals depend on that, because the counter is already listening when the bodies are made.
    // Water ignores the state.
    IEntity* Make(EntityType type, int state, float y) {
        switch (type) {
            case EntityType::Coal:
                Body<Coal>(0, y)->State = static_cast<CoalState>(state);
                break;
            case EntityType::Coin:
                Body<Coin>(0, y)->Type = static_cast<CoinType>(state);
                break;
            case EntityType::Ice:
                Body<Ice>(0, y)->State = static_cast<IceState>(state);
                break;
            default:
                Body<Water>(0, y);
                break;
        }
        // The body just made is the last child of root, so it is fetched from there once for all
        // kinds instead of in each case.
        auto* go = root->Child(root->ChildCount() - 1);
        return dynamic_cast<IEntity*>(go->GetComponent<BaseEntity>());
    }
};

// One body resting on the other for two seconds: a lasting contact, re-judged every step.
TEST_P(ContactRules, StatesSpreadByContactAndEachChangeIsPublishedOnce) {
    const ContactCase& c = GetParam();
    Published published;
    IEntity* lower = Make(c.lower, c.lowerState, 0.5f);
    // The lower ball reaches up to y = 1.0 and this one down to 1.1, so it drops a tenth of a unit
    // and the contact begins during the run, not at set-up.
    IEntity* upper = Make(c.upper, c.upperState, 1.6f);
    Seconds(2);
    EXPECT_EQ(StateOf(lower), c.lowerAfter);
    EXPECT_EQ(StateOf(upper), c.upperAfter);
    // Summed over all kinds, so an extra event of another kind fails the test too. Together with
    // the check below it proves that every event was of the expected kind.
    int total = 0;
    for (auto [kind, n] : published.count) total += n;
    EXPECT_EQ(total, c.published);
    // For a row that expects no event the kind is only a filler, so it isn't looked at.
    if (c.published) {
        EXPECT_EQ(published.count[c.publishedKind], c.published);
    }
}

// Plain numbers that repeat the enumerators' values, since StateOf compares as int. They must
// change along with the enums.
constexpr int NotBurning = 0, Burning = 1, WateredDown = 2, Gold = 0, Silver = 1, Freeze = 0, Vaporizing = 1;
const ContactCase kContacts[] = {
    {"TwoColdCoalsStayCold", EntityType::Coal, EntityType::Coal, NotBurning, NotBurning, NotBurning,
     NotBurning, EntityType::Coal, 0},
    {"ABurningCoalLightsAColdOne", EntityType::Coal, EntityType::Coal, Burning, NotBurning, Burning, Burning,
     EntityType::Coal, 1},
    {"AWateredDownCoalDousesABurningOne", EntityType::Coal, EntityType::Coal, WateredDown, Burning,
     WateredDown, WateredDown, EntityType::Coal, 1},
    {"ABurningCoalMeltsIceAndIsDousedTheIceSilent", EntityType::Ice, EntityType::Coal, Freeze, Burning,
     Vaporizing, WateredDown, EntityType::Coal, 1},
    {"MeltingIceMeltsFrozenIce", EntityType::Ice, EntityType::Ice, Vaporizing, Freeze, Vaporizing, Vaporizing,
     EntityType::Ice, 1},
    {"AGoldCoinGildsASilverOne", EntityType::Coin, EntityType::Coin, Gold, Silver, Gold, Gold,
     EntityType::Coin, 1},
    {"TwoSilverCoinsStaySilver", EntityType::Coin, EntityType::Coin, Silver, Silver, Silver, Silver,
     EntityType::Coin, 0},
    {"WaterChangesNothing", EntityType::Water, EntityType::Coal, -1, Burning, -1, Burning, EntityType::Coal,
     0},
};
// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ContactRules, ::testing::ValuesIn(kContacts),
                         [](const auto& info) { return info.param.name; });

// One frame gives the entity its chance to register before the count is read.
TEST_F(EntitiesTest, AnEntityWithoutAColliderIsNotRegistered) {
    auto* go = engine::GameObject::Create("bare", root);
    go->AddComponent<Coal>();
    Frames(1);
    EXPECT_EQ(EntityColliderCache::Count(), 0u);
}

class GeneratorTest : public EntitiesTest {
protected:
    // Returns a generator on an inactive object, so that a test can finish setting its fields and
    // decide when it starts. The template makes a coal whatever G is, with a renderer so that the
    // sorting order can be read back.
    template <class G>
    G* Generator(int count) {
        auto* go = engine::GameObject::Create("generator", root);
        go->GetTransform()->localPosition = {0, 5, 0};
        go->SetActive(false);
        auto* g = go->AddComponent<G>();
        g->generateCount = count;
        g->sortingOrder = 7;
        g->entityList.push_back(ArtCore::ObjectTemplate([](engine::GameObject* parent, bool) {
            auto* made = engine::GameObject::Create("coal", parent);
            made->AddComponent<engine::ui::SpriteRenderer>();
            made->AddComponent<engine::physics::CircleCollider2D>()->SetRadius(0.05f);
            made->AddComponent<Coal>();
            return made;
        }));
        return g;
    }
};

TEST_F(GeneratorTest, AHundredClonesAreSpreadOverTwentyFiveFrames) {
    auto* g = Generator<CoalGenerator>(100);
    g->initialState.state = CoalState::Burning;
    Published published;
    g->GetGameObject()->SetActive(true);
    std::vector<int> perFrame;
    // Each pass records how many clones one frame added: the new total less the previous one. The
    // limit of 40 frames ends the loop if the generator stalls, and the size check below then
    // fails.
    for (int made = 0; g->Generated() < 100 && perFrame.size() < 40;) {
        Frames(1);
        perFrame.push_back(g->Generated() - made);
        made = g->Generated();
    }
    ASSERT_EQ(perFrame.size(), 25u);
    // The frames are uneven: 2 clones in the first and 3 in the last leave 95 for the 23 frames
    // between, a little over 4 each.
    EXPECT_EQ(perFrame.front(), 2);
    EXPECT_EQ(perFrame.back(), 3);
    auto* clone = g->GetGameObject()->Child(0);
    EXPECT_EQ(clone->GetComponent<Coal>()->State, CoalState::Burning);
    EXPECT_EQ(clone->GetComponent<engine::ui::SpriteRenderer>()->SortingOrder(), 7);
    for (std::size_t i = 0; i < g->GetGameObject()->ChildCount(); ++i) {
        const auto p = g->GetGameObject()->Child(i)->GetTransform()->localPosition;
        // Indexes 0 and 1 are the two clones of the first frame; only they are held to within 0.3
        // of the generator on each axis.
        if (i < 2) {
            EXPECT_TRUE(std::abs(p.x) <= 0.3f && std::abs(p.y) <= 0.3f) << i;
        }
    }
    EXPECT_EQ(published.count[EntityType::Coal], 0);  // initial states are not published
}

// Two ways to have nothing to make: a template with a count of 0, and a count of 10 with no
// template.
TEST_F(GeneratorTest, NoCountOrNoTemplateMakesNothing) {
    auto* none = Generator<CoalGenerator>(0);
    auto* empty = Generator<WaterGenerator>(10);
    empty->entityList.clear();
    none->GetGameObject()->SetActive(true);
    empty->GetGameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(none->Generated() + empty->Generated(), 0);
}

// The destroyer covers y from 1.5 to 2.5 across the level. The changer covers only x from -5.5 to
// -4.5 and y from 2.5 to 3.5, just above it. A body falling at x = -5 therefore meets the changer
// first and reaches the destroyer already on the other layer.
TEST_F(GeneratorTest, ADestroyerTakesOnlyItsLayersAndAChangerMovesALayer) {
    // Gives numbers 8 and 9 their names. It has to come before the zones are activated, since they
    // look their layers up by name.
    Physics2D::LoadLayerSettings(R"({"layers": {"8": "PullPins01", "9": "PullPins02"}})");
    // Zones resolve their layers when made, as a level's objects are: fields first.
    auto* zone = engine::GameObject::Create("destroyer", root);
    zone->SetActive(false);
    zone->GetTransform()->localPosition = {0, 2, 0};
    auto* trigger = zone->AddComponent<engine::physics::BoxCollider2D>();
    trigger->SetSize({20, 1});
    trigger->SetIsTrigger(true);
    zone->AddComponent<EntityDestroyer>()->targetLayer = {"PullPins02"};
    auto* changerZone = engine::GameObject::Create("changer", root);
    changerZone->SetActive(false);
    changerZone->GetTransform()->localPosition = {-5, 3, 0};
    auto* changerTrigger = changerZone->AddComponent<engine::physics::BoxCollider2D>();
    changerTrigger->SetSize({1, 1});
    changerTrigger->SetIsTrigger(true);
    auto* changer = changerZone->AddComponent<EntityLayerChanger>();
    changer->fromLayer = "PullPins01";
    changer->toLayer = "PullPins02";
    zone->SetActive(true);
    changerZone->SetActive(true);
    auto* kept = Body<Water>(2, 4);
    auto* taken = Body<Water>(-2, 4);
    auto* moved = Body<Water>(-5, 4);
    // Set before any time passes, so no body enters a zone on its default layer.
    kept->GetGameObject()->SetLayer(8);
    taken->GetGameObject()->SetLayer(9);
    moved->GetGameObject()->SetLayer(8);
    // The references turn empty when their object is destroyed, whereas the raw pointers would
    // then point at nothing valid.
    engine::Ref<Water> keptRef = kept, takenRef = taken, movedRef = moved;
    Seconds(2);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(takenRef);
    // Moved to the destroyer's layer above it, it is taken too.
    EXPECT_FALSE(movedRef);
}

}  // namespace
}  // namespace ArtPullPins::Raw
