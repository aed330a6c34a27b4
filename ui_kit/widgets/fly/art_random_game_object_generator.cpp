/*
 * Spawns copies of a template one by one from a coroutine, each at a random point, and points its
 * path follower at the target. Both generators share RandomSpawnPoint and the same loop: count the
 * copy, make it, wait. The second one also gives each copy its own start marker and canvas order.
 * The count goes up before SpawnOne runs, and the order calculation relies on that.
 */
#include "ui_kit/widgets/fly/art_random_game_object_generator.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/waits.h"
#include "ui_kit/views/art_view_extend.h"
#include "ui_kit/widgets/path/art_path_anim_followers.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCore {

namespace {

// Uniform in [-half, half].
float Spread(float half) {
    // Whole numbers up to 2^24 are exact in a float, so a draw of 0 gives -half, 2^23 gives 0 and
    // 2^24 gives half.
    constexpr std::int32_t kSteps = 1 << 24;
    const float unit = static_cast<float>(engine::Random::Range(0, kSteps + 1)) / static_cast<float>(kSteps);
    return (unit * 2 - 1) * half;
}

}  // namespace

engine::Vector3 RandomSpawnPoint(const engine::Transform* generator, const engine::ui::Image* area) {
    const engine::Vector3 at = WorldSpace::Position(generator);
    engine::ui::Vector2 size{};
    // Without an area the size stays zero, and each copy appears at the generator's own position.
    if (area) size = area->GetRectTransform()->Size();
    // An area 200 wide under a scale of 0.5 gives 100, so x lies within 50 of the generator on
    // either side.
    const float w = generator ? generator->localScale.x * size.x : 0;
    const float h = generator ? generator->localScale.y * size.y : 0;
    return {at.x + Spread(w / 2), at.y + Spread(h / 2), 0};
}

// ---- ArtRandomGameObjectGenerator

void ArtRandomGameObjectGenerator::PlayFlyAnim() {
    ArtViewExtend::DestroyAllChild(GetTransform());
    StartRoutine(Spawn(engine::Ref<ArtRandomGameObjectGenerator>(this)));
}

engine::Routine ArtRandomGameObjectGenerator::Spawn(engine::Ref<ArtRandomGameObjectGenerator> self) {
    if (auto* generator = self.Get()) generator->generateCount = 0;
    // The generator is fetched again after each wait, as it may have been destroyed meanwhile. Its
    // count is read each time too, so changing it moves the end of a running spawn.
    while (auto* generator = self.Get()) {
        if (generator->generateCount >= generator->count) break;
        ++generator->generateCount;
        generator->SpawnOne();
        co_yield engine::WaitSeconds(generator->preAppearDelay);
    }
}

void ArtRandomGameObjectGenerator::SpawnOne() {
    engine::GameObject* copy = flyGameObject.Instantiate(GetGameObject());
    if (!copy) return;
    // The template cannot be changed (it is a view asset), so the copy gets the end object.
    if (auto* follower = copy->GetComponentInChildren<ArtPathAnimFollower>(true))
        follower->endObject = endGameObject;
    // Each new copy becomes the first child, which leaves the oldest one last in sibling order.
    copy->SetSiblingIndex(0);
    copy->SetActive(true);
    WorldSpace::SetPosition(copy->GetTransform(), RandomSpawnPoint(GetTransform(), _spriteRenderer.Get()));
}

// ---- ArtRandomGameObjectGeneratorV2

void ArtRandomGameObjectGeneratorV2::PlayFlyAnim(int flyCount) {
    // Stored before spawning, since both the loop's end and the drawing order in SpawnOne are
    // taken from it.
    count = flyCount;
    ClearAllChild();
    StartRoutine(Spawn(engine::Ref<ArtRandomGameObjectGeneratorV2>(this)));
}

void ArtRandomGameObjectGeneratorV2::ClearAllChild() {
    ArtViewExtend::DestroyAllChild(GetTransform());
    // The markers need their own pass because they may sit outside the generator, where
    // DestroyAllChild does not reach them.
    for (auto& marker : _startGoList)
        if (auto* go = marker.Get()) engine::Object::Destroy(go);
    _startGoList.clear();
}

engine::Routine ArtRandomGameObjectGeneratorV2::Spawn(engine::Ref<ArtRandomGameObjectGeneratorV2> self) {
    if (auto* generator = self.Get()) generator->_generateCount = 0;
    while (auto* generator = self.Get()) {
        if (generator->_generateCount >= generator->count) break;
        ++generator->_generateCount;
        generator->SpawnOne();
        co_yield engine::WaitSeconds(generator->preAppearDelay);
    }
}

void ArtRandomGameObjectGeneratorV2::SpawnOne() {
    engine::GameObject* copy = flyGameObject.Instantiate(GetGameObject());
    if (!copy) return;
    copy->SetActive(true);
    // Drawn once and used for both the copy and its marker; a second draw would give a different
    // point.
    const engine::Vector3 at = RandomSpawnPoint(GetTransform(), randomArea.Get());
    WorldSpace::SetPosition(copy->GetTransform(), at);
    if (auto* follower = copy->GetComponentInChildren<ArtPathAnimFollowerV2>(true)) {
        follower->endObject = endGameObject;
        // Each copy starts from a marker of its own where it appeared; only its position is read.
        engine::GameObject* start = follower->startObject.Get();
        engine::GameObject* markerParent = start ? start->Parent() : nullptr;
        const bool rect = start && dynamic_cast<engine::ui::RectTransform*>(start->GetTransform());
        // The marker goes beside the old start object and gets the same kind of transform; with no
        // start object it is a plain object without a parent.
        engine::GameObject* marker =
            rect ? engine::ui::RectTransform::Create(start->Name(), markerParent)->GetGameObject()
                 : engine::GameObject::Create(start ? start->Name() : "start", markerParent);
        WorldSpace::SetPosition(marker->GetTransform(), at);
        follower->startObject = marker;
        // Remembered so that ClearAllChild can destroy it along with the copies.
        _startGoList.emplace_back(marker);
    }
    // The helper may sit on a child, so it is told which object is the whole copy.
    if (auto* item = copy->GetComponentInChildren<ArtPathAnimItemHelper>(true)) item->rootGo = copy;
    // The first copy on top, the last at the base order.
    auto* canvas = copy->GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = copy->AddComponent<engine::ui::Canvas>();
    // Gives the copy an order of its own, apart from the canvas it is nested in.
    canvas->SetOverrideSorting(true);
    if (auto* base = sorting.Get()) {
        canvas->SetSortingLayerName(base->SortingLayerName());
        // With a base order of 10 and 5 copies, the first gets 10 + 5 - 1 = 14 and the fifth gets
        // 10.
        canvas->SetSortingOrder(base->SortingOrder() + count - _generateCount);
    } else {
        canvas->SetSortingOrder(count - _generateCount);
    }
}

}  // namespace ArtCore
