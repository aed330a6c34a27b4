/*
 * Turns the fields of a view asset into set-up members of the level's behaviours.
 * RegisterPullPinsRuntimeComponents ties each class name to a function that receives the component
 * and its ComponentFields and copies the fields across. The small readers at the top convert one
 * field each, and the Apply functions hold what related classes share, so a class's own function
 * calls the shared one and then reads its extra fields. A value the asset doesn't give mostly
 * stays as the class set it, because the member itself is passed as the fallback. A value of the
 * wrong shape throws ViewAssetError, naming the field.
 */
#include "pull_pins/runtime/runtime_components.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "pull_pins/runtime/character_spine_player.h"
#include "pull_pins/runtime/collectors.h"
#include "pull_pins/runtime/entity_generators.h"
#include "pull_pins/runtime/game_state_updater.h"
#include "pull_pins/runtime/pull_pins_game.h"

namespace ArtPullPins::Raw {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::ViewAssetError;

// Matches the field's text against the names and returns the position of the match as the enum
// value. With {"Ongoing", "Succeed", "Failed"}, "Failed" matches at i = 2 and becomes
// static_cast<GameState>(2). The list must therefore follow the enumerators' order, counting from
// 0 without gaps; a name put in the wrong place compiles and silently gives another state.
template <class E>
E Enum(const ComponentFields& f, const char* field, std::initializer_list<const char*> names, E fallback) {
    // Only an absent field takes the fallback; a present but unknown name goes on to the throw, so
    // a misspelt state can't pass as the default.
    if (!f.Has(field)) return fallback;
    const std::string name = f.String(field);
    int i = 0;
    for (const char* n : names) {
        if (name == n) return static_cast<E>(i);
        ++i;
    }
    throw ViewAssetError(f.Context() + ", field '" + field + "': unknown value '" + name + "'");
}

GameState ReadGameState(const ComponentFields& f, const char* field, GameState fallback) {
    return Enum(f, field, {"Ongoing", "Succeed", "Failed"}, fallback);
}
PinState ReadPinState(const ComponentFields& f, const char* field, PinState fallback) {
    return Enum(f, field, {"Open", "Close", "Animating"}, fallback);
}
// These positions are the numeric states: "NotBurning" is 0, "Burning" 1 and "WateredDown" 2. The
// generator, the trigger and the counter of coal read through here, so they accept the same names.
CoalState ReadCoalState(const ComponentFields& f, const char* field, CoalState fallback) {
    return Enum(f, field, {"NotBurning", "Burning", "WateredDown"}, fallback);
}
CoinType ReadCoinType(const ComponentFields& f, const char* field, CoinType fallback) {
    return Enum(f, field, {"Gold", "Silver"}, fallback);
}
IceState ReadIceState(const ComponentFields& f, const char* field, IceState fallback) {
    return Enum(f, field, {"Freeze", "Vaporizing"}, fallback);
}

// The field is read as a wider number and narrowed here, as the members are floats.
float Float(const ComponentFields& f, const char* field, float fallback) {
    return static_cast<float>(f.Number(field, fallback));
}

// Takes exactly three numbers: [0, 1.5, 0] becomes {0, 1.5f, 0}, while [0, 1.5] throws instead of
// leaving z to chance.
engine::Vector3 Vec3(const ComponentFields& f, const char* field, engine::Vector3 fallback) {
    if (!f.Has(field)) return fallback;
    const auto v = f.Numbers(field);
    if (v.size() != 3) throw ViewAssetError(f.Context() + ", field '" + field + "': wants [x, y, z]");
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

// Keeps the order of the references. An entry that is null or not a Behaviour fails the cast and
// is left out, so the result can be shorter than the list in the asset.
std::vector<engine::Ref<engine::Behaviour>> Behaviours(const ComponentFields& f, const char* field) {
    std::vector<engine::Ref<engine::Behaviour>> out;
    for (auto* c : f.Refs(field))
        if (auto* b = dynamic_cast<engine::Behaviour*>(c)) out.push_back(b);
    return out;
}

// Unlike the value readers this takes no fallback: the caller's member is overwritten with
// whatever the lookup gives.
template <class T>
engine::Ref<T> RefTo(const ComponentFields& f, const char* field) {
    return f.RefAs<T>(field);
}

engine::Ref<engine::GameObject> Object(const ComponentFields& f, const char* field) {
    return f.RefObject(field);
}

// Shared by the four generators. The list is replaced as a whole but the two numbers are only
// overridden, so an asset can change the count and keep the templates it already has.
void ApplyGenerator(EntityGeneratorBase& g, const ComponentFields& f) {
    // Each template a catalog path, or a view asset written in place.
    if (f.Has("entityList")) {
        // Cleared before parsing, so templates from the asset never add to earlier ones. If a
        // later entry throws, the list holds just the entries before it.
        g.entityList.clear();
        // Text that isn't JSON at all throws the JSON library's own parse error here, not a
        // ViewAssetError.
        const auto list = nlohmann::json::parse(f.Json("entityList"));
        if (!list.is_array()) throw ViewAssetError(f.Context() + ", field 'entityList': wants a list");
        for (const auto& entry : list) {
            // A list such as ["some/path", {...}] gives two templates in that order: the string is
            // looked up in the catalog, and the object is written back to text because
            // ViewAsset::Parse reads text. A number, null or nested list is refused.
            if (entry.is_string())
                g.entityList.push_back(ArtCore::ObjectTemplate::FromCatalog(entry.get<std::string>()));
            else if (entry.is_object())
                g.entityList.push_back(ArtCore::ObjectTemplate(
                    engine::view::ViewAsset::Parse(entry.dump(), f.Context() + " template")));
            else
                throw ViewAssetError(f.Context() + ", field 'entityList': wants paths or view assets");
        }
    }
    g.generateCount = f.Int("generateCount", g.generateCount);
    g.sortingOrder = f.Int("sortingOrder", g.sortingOrder);
}

// A present field replaces the whole consumer list; an absent one leaves it alone.
void ApplyTrigger(BaseTrigger& t, const ComponentFields& f) {
    if (f.Has("consumers")) t.consumers = Behaviours(f, "consumers");
}

// Shared by the plain counter and the two state counters. Both numbers fall back to the members'
// current values.
void ApplyCounter(BaseCounter& c, const ComponentFields& f) {
    if (f.Has("progressChangeReceivers"))
        c.progressChangeReceivers = Behaviours(f, "progressChangeReceivers");
    c.thresholdCount = f.Int("thresholdCount", c.thresholdCount);
    c.currentCount = f.Int("currentCount", c.currentCount);
}

// Serves RemovablePin directly and OpenClosePin as its first step. The dependency is looked up as
// a DefaultPin, so a pin of either class can be named as the one this pin depends on.
void ApplyPin(DefaultPin& p, const ComponentFields& f) {
    p.pinId = f.String("pinId", p.pinId);
    p.pinGuide = RefTo<PinGuide>(f, "pinGuide");
    p.dependencyPin = RefTo<DefaultPin>(f, "dependencyPin");
    p.dependencyPinState = ReadPinState(f, "dependencyPinState", p.dependencyPinState);
    p.touchArea = RefTo<TouchArea>(f, "touchArea");
}

// Wraps a function that takes the concrete class into the one the registry calls with a plain
// Component. The static_cast is unchecked, so T must be the very class registered under this name,
// which holds because both come from the same template argument. The function is captured by copy,
// as the registration outlives this call.
template <class T, class F>
void Add(const char* name, F&& apply) {
    ComponentRegistry::Register<T>(
        name, [apply](engine::Component& c, const ComponentFields& f) { apply(static_cast<T&>(c), f); });
}

// Already has the registry's own signature, so it is passed to Register without going through Add.
void Nothing(engine::Component&, const ComponentFields&) {}

}  // namespace

// The strings are the names view assets use, so renaming a class must not change its string, or
// existing levels would no longer find it.
void RegisterPullPinsRuntimeComponents() {
    ComponentRegistry::Register<PullPinsGame>("PullPinsGame", Nothing);
    Add<GameStateUpdater>("GameStateUpdater", [](GameStateUpdater& u, const ComponentFields& f) {
        // The rules keep the order of the asset, and that order matters: when two hold in the same
        // frame, the earlier one decides the level. The old rules go even if the asset lists none.
        u.gameStateModels.clear();
        for (const auto& item : f.Items("gameStateModels")) {
            GameStateModel model;
            // Only being a Behaviour is checked here. One that can't give a result is still
            // stored, and its rule simply never fires.
            model.boolResultProvider = dynamic_cast<engine::Behaviour*>(item.Ref("boolResultProvider"));
            model.gameState = ReadGameState(item, "gameState", GameState::Ongoing);
            u.gameStateModels.emplace_back(model);
        }
    });
    Add<CharacterSpinePlayer>("CharacterSpinePlayer", [](CharacterSpinePlayer& c, const ComponentFields& f) {
        c.skeletonAnimation = RefTo<engine::fx::SkeletonAnimation>(f, "skeletonAnimation");
        c.idleReferenceAsset = f.String("idleReferenceAsset");
        c.succeedReferenceAsset = f.String("succeedReferenceAsset");
        c.succeedLoopReferenceAsset = f.String("succeedLoopReferenceAsset");
        c.failReferenceAsset = f.String("failReferenceAsset");
        c.failLoopReferenceAsset = f.String("failLoopReferenceAsset");
        c.idleParticle = Object(f, "idleParticle");
        c.successParticle = Object(f, "successParticle");
        c.artSoundView = RefTo<ArtCore::ArtSoundView>(f, "artSoundView");
    });
    Add<TouchArea>("TouchArea", [](TouchArea& t, const ComponentFields& f) {
        t.degreeZ = Float(f, "degreeZ", t.degreeZ);
    });
    Add<PinGuide>("PinGuide", [](PinGuide& g, const ComponentFields& f) {
        g.pin = RefTo<engine::ui::SpriteRenderer>(f, "pin");
        g.back = RefTo<engine::ui::SpriteRenderer>(f, "back");
        g.front = RefTo<engine::ui::SpriteRenderer>(f, "front");
        // Absent lengths become 0 here, whatever the class's own default is, unlike degreeZ above.
        g.backAddLength = Float(f, "backAddLength", 0);
        g.frontAddLenght = Float(f, "frontAddLenght", 0);
    });
    Add<RemovablePin>("RemovablePin", ApplyPin);
    Add<OpenClosePin>("OpenClosePin", [](OpenClosePin& p, const ComponentFields& f) {
        // The shared pin fields come first; the two below belong to this class alone.
        ApplyPin(p, f);
        p.moveLength = Float(f, "moveLength", p.moveLength);
        p.defaultOpen = f.Bool("defaultOpen", p.defaultOpen);
    });
    Add<ArrowGuide>("ArrowGuide", [](ArrowGuide& a, const ComponentFields& f) {
        a.root = Object(f, "root");
        a.iconArrow = Object(f, "iconArrow");
        a.animator = RefTo<engine::anim::Animator>(f, "animator");
    });
    Add<HighlightGuide>("HighlightGuide",
                        [](HighlightGuide& h, const ComponentFields& f) { h.root = Object(f, "root"); });
    // There is nothing to read, but the name still has to be registered before a view asset can
    // create the component. The same goes for Fluid and WaterJar.
    Add<Water>("Water", [](Water&, const ComponentFields&) {});
    Add<Ice>("Ice", [](Ice& i, const ComponentFields& f) {
        i.animator = RefTo<engine::anim::Animator>(f, "animator");
        i.fogParticle = RefTo<engine::fx::ParticleSystem>(f, "fogParticle");
    });
    Add<Coin>("Coin", [](Coin& c, const ComponentFields& f) {
        c.spriteRenderer = RefTo<engine::ui::SpriteRenderer>(f, "spriteRenderer");
    });
    Add<Coal>("Coal", [](Coal& c, const ComponentFields& f) {
        c.fireParticle = RefTo<engine::fx::ParticleSystem>(f, "fireParticle");
        c.igniteParticle = RefTo<engine::fx::ParticleSystem>(f, "igniteParticle");
    });
    Add<Fluid>("Fluid", [](Fluid&, const ComponentFields&) {});
    Add<CoalGenerator>("CoalGenerator", [](CoalGenerator& g, const ComponentFields& f) {
        ApplyGenerator(g, f);
        g.initialState.state = ReadCoalState(f, "state", g.initialState.state);
    });
    Add<CoinGenerator>("CoinGenerator", [](CoinGenerator& g, const ComponentFields& f) {
        ApplyGenerator(g, f);
        g.initialState.coinType = ReadCoinType(f, "coinType", g.initialState.coinType);
    });
    Add<IceGenerator>("IceGenerator", [](IceGenerator& g, const ComponentFields& f) {
        ApplyGenerator(g, f);
        // The key is "iceState" here, while IceTrigger reads the same names from "state".
        g.initialState.iceState = ReadIceState(f, "iceState", g.initialState.iceState);
    });
    Add<WaterGenerator>("WaterGenerator", [](WaterGenerator& g, const ComponentFields& f) {
        ApplyGenerator(g, f);
        g.initialState.waterMaterial = f.String("waterMaterial", g.initialState.waterMaterial);
    });
    Add<EntityDestroyer>("EntityDestroyer", [](EntityDestroyer& d, const ComponentFields& f) {
        // A present list replaces the default layers and isn't added to them.
        if (f.Has("targetLayer")) d.targetLayer = f.Strings("targetLayer");
    });
    Add<EntityLayerChanger>("EntityLayerChanger", [](EntityLayerChanger& c, const ComponentFields& f) {
        c.fromLayer = f.String("fromLayer");
        c.toLayer = f.String("toLayer");
    });
    Add<BasicTrigger>("BasicTrigger", [](BasicTrigger& t, const ComponentFields& f) {
        ApplyTrigger(t, f);
        if (f.Has("targetLayer")) t.targetLayer = f.Strings("targetLayer");
    });
    Add<CoalTrigger>("CoalTrigger", [](CoalTrigger& t, const ComponentFields& f) {
        ApplyTrigger(t, f);
        if (f.Has("targetLayer")) t.targetLayer = f.Strings("targetLayer");
        // The state the trigger compares with is written by name, using the same words as the
        // generator's initial state.
        t.compareStateType.state = ReadCoalState(f, "state", t.compareStateType.state);
    });
    Add<CoinTrigger>("CoinTrigger", [](CoinTrigger& t, const ComponentFields& f) {
        ApplyTrigger(t, f);
        if (f.Has("targetLayer")) t.targetLayer = f.Strings("targetLayer");
        t.compareStateType.coinType = ReadCoinType(f, "coinType", t.compareStateType.coinType);
    });
    Add<IceTrigger>("IceTrigger", [](IceTrigger& t, const ComponentFields& f) {
        ApplyTrigger(t, f);
        if (f.Has("targetLayer")) t.targetLayer = f.Strings("targetLayer");
        t.compareStateType.state = ReadIceState(f, "state", t.compareStateType.state);
    });
    Add<TriggerCounter>("TriggerCounter", ApplyCounter);
    Add<CoalStateCounter>("CoalStateCounter", [](CoalStateCounter& c, const ComponentFields& f) {
        ApplyCounter(c, f);
        c.targetState = ReadCoalState(f, "targetState", c.targetState);
    });
    Add<CoinStateCounter>("CoinStateCounter", [](CoinStateCounter& c, const ComponentFields& f) {
        ApplyCounter(c, f);
        // The key is "targetState" as for coal, but the words are those of the coin type, "Gold"
        // or "Silver".
        c.targetState = ReadCoinType(f, "targetState", c.targetState);
    });
    Add<ProgressText>("ProgressText", [](ProgressText& p, const ComponentFields& f) {
        p.text = RefTo<engine::ui::Text>(f, "text");
    });
    Add<WoodBoard>("WoodBoard", [](WoodBoard& w, const ComponentFields& f) {
        w.startPosition = Vec3(f, "startPosition", w.startPosition);
        w.endPosition = Vec3(f, "endPosition", w.endPosition);
        w.glow = RefTo<engine::ui::SpriteRenderer>(f, "glow");
        w.reverseAnimation = f.Bool("reverseAnimation", w.reverseAnimation);
    });
    Add<WaterJar>("WaterJar", [](WaterJar&, const ComponentFields&) {});
    Add<TreasureBox>("TreasureBox", [](TreasureBox& b, const ComponentFields& f) {
        b.animator = RefTo<engine::anim::Animator>(f, "animator");
        b.burnParticle = RefTo<engine::fx::ParticleSystem>(f, "burnParticle");
    });
    Add<BurnStove>("BurnStove", [](BurnStove& s, const ComponentFields& f) {
        s.animator = RefTo<engine::anim::Animator>(f, "animator");
        s.burnParticle = RefTo<engine::fx::ParticleSystem>(f, "burnParticle");
        s.burnParticle2 = RefTo<engine::fx::ParticleSystem>(f, "burnParticle2");
    });
    Add<WaterMaskResizer>("WaterMaskResizer", [](WaterMaskResizer& m, const ComponentFields& f) {
        // The asset refers to an object, and its transform is what gets stored. An object that
        // isn't found leaves the member as it was, and the check keeps GetTransform from being
        // called on null.
        if (auto* top = f.RefObject("top")) m.top = top->GetTransform();
        if (auto* bottom = f.RefObject("bottom")) m.bottom = bottom->GetTransform();
    });
}

}  // namespace ArtPullPins::Raw
