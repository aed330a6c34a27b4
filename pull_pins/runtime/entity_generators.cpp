/*
 * Fills a level with clones and handles bodies that enter its zones. Start runs Generate as a
 * routine, which makes each clone, gives it the initial state and waits for the next frame when it
 * is ahead of its pace. The zones turn layer names into numbers in Awake and compare them with
 * each body that enters.
 */
#include "pull_pins/runtime/entity_generators.h"

#include "engine/physics/physics2d.h"
#include "engine/random.h"
#include "pull_pins/runtime/pull_pins_game.h"

namespace ArtPullPins::Raw {

namespace {

float Uniform01() {
    // A float holds every integer up to 2^24 exactly, so the conversion and the division add no
    // rounding.
    constexpr std::int32_t kSteps = 1 << 24;
    return static_cast<float>(engine::Random::Range(0, kSteps)) / kSteps;
}

}  // namespace

// Each layer sets its own bit: layers 3 and 5 give 8 + 32 = 40. A negative number is skipped, as
// it cannot be used as a shift.
std::uint32_t LayerMask(const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const auto& name : names)
        if (int layer = engine::physics::Physics2D::NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

// The offsets fill a square, not a circle: each axis runs from -0.3 to 0.3, so a corner lies about
// 0.42 from the generator.
engine::Vector3 EntityGeneratorBase::GetInitialOffset() {
    const float x = kRadius * (2 * Uniform01() - 1);
    const float y = kRadius * (2 * Uniform01() - 1);
    return {x, y, 0};
}

void EntityGeneratorBase::Start() {
    StartRoutine(Run());
}

// The list must not be empty; Generate checks that before its first call.
engine::GameObject* EntityGeneratorBase::Clone() {
    const auto& made = entityList[engine::Random::Range(0, static_cast<std::int32_t>(entityList.size()))];
    engine::GameObject* clone = made.Instantiate(GetGameObject());
    if (!clone) return nullptr;
    ++generated_;
    if (auto* renderer = clone->GetComponent<engine::ui::SpriteRenderer>())
        renderer->SetSortingOrder(sortingOrder);
    clone->GetTransform()->localPosition = GetInitialOffset();
    return clone;
}

template <class TEntity, class TParam>
engine::Routine EntityGenerator<TEntity, TParam>::Generate() {
    const float tasksPerFrame = generateCount / (PullPinsGame::Params().generateTime * 60.0f);
    int frames = 0;
    if (generateCount < 1 || entityList.empty()) co_return;
    for (int i = 0; i < generateCount; ++i) {
        if (engine::GameObject* clone = Clone())
            if (auto* init = dynamic_cast<IEntityInitialize<TParam>*>(clone->GetComponent<TEntity>()))
                init->InitWithInitialParameter(initialState);
        // For 300 clones over 2 seconds the rate is 300 / 120 = 2.5. The routine waits after
        // clones 1, 3 and 6, counted from 0, so the first frames make 2, 2 and 3.
        if (tasksPerFrame * frames < i) {
            co_yield engine::NextFrame;
            ++frames;
        }
    }
}

// Generate is defined in this source file, so a new pair of entity and parameter types needs its
// own line here to link.
template class EntityGenerator<Coal, CoalInitParam>;
template class EntityGenerator<Coin, CoinInitParam>;
template class EntityGenerator<Ice, IceInitParam>;
template class EntityGenerator<Water, WaterInitParam>;

// A parent at world scale 2 gives the child 0.5. A scale of 0 gives 1 instead of a division by
// zero. The 2D matrix carries no z, so that comes from the parent's local scale.
void Fluid::Update() {
    engine::GameObject* parent = GetGameObject()->Parent();
    if (!parent) return;
    const auto m = engine::physics::WorldMatrixOf(parent->GetTransform());
    auto inverse = [](float s) { return s == 0 ? 1.0f : 1.0f / s; };
    const float sz = parent->GetTransform()->localScale.z;
    GetTransform()->localScale = {inverse(std::hypot(m.a, m.b)), inverse(std::hypot(m.c, m.d)), inverse(sz)};
}

void EntityDestroyer::Awake() {
    layers_ = LayerMask(targetLayer);
}

void EntityDestroyer::OnTriggerEnter2D(engine::physics::Collider2D& other) {
    engine::GameObject* go = other.GetGameObject();
    // With a mask of 40, layer 5 shifts to an odd value and the object is destroyed; layer 4
    // leaves 2 and it is kept.
    if ((layers_ >> go->Layer()) & 1u) engine::Object::Destroy(go);
}

void EntityLayerChanger::Awake() {
    from_ = engine::physics::Physics2D::NameToLayer(fromLayer);
    to_ = engine::physics::Physics2D::NameToLayer(toLayer);
}

void EntityLayerChanger::OnTriggerEnter2D(engine::physics::Collider2D& other) {
    engine::GameObject* go = other.GetGameObject();
    // Both names must resolve; otherwise the zone moves nothing.
    if (from_ >= 0 && to_ >= 0 && go->Layer() == from_) go->SetLayer(to_);
}

}  // namespace ArtPullPins::Raw
