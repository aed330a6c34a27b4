#pragma once
// Reward fly-ins: a generator makes copies of a flying item one after another at random points
// of an area and sends each copy's path follower to the target.
//
//   generator->PlayFlyAnim(5);   // five coins, preAppearDelay apart, first one drawn on top
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui_kit/views/art_view.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtCore {

// A point of the area around the generator: its size is the area sprite's times the generator's
// own scale; z is 0.
engine::Vector3 RandomSpawnPoint(const engine::Transform* generator, const engine::ui::Image* area);

// Copies carry an ArtPathAnimFollower on themselves or below.
class ArtRandomGameObjectGenerator : public ArtView {
public:
    ObjectTemplate flyGameObject;
    int count = 1;
    engine::Ref<engine::ui::Image> _spriteRenderer;
    float preAppearDelay = 0;
    engine::Ref<engine::GameObject> endGameObject;
    int generateCount = 0;

    // Removes every copy, then spawns anew.
    void PlayFlyAnim();

private:
    static engine::Routine Spawn(engine::Ref<ArtRandomGameObjectGenerator> self);
    void SpawnOne();
};

// Copies carry an ArtPathAnimFollowerV2 and an ArtPathAnimItemHelper on themselves or below.
class ArtRandomGameObjectGeneratorV2 : public ArtView {
public:
    ObjectTemplate flyGameObject;
    int count = 1;
    engine::Ref<engine::ui::Image> randomArea;
    float preAppearDelay = 0;
    engine::Ref<engine::GameObject> endGameObject;
    // The drawing layer and base order of the copies.
    engine::Ref<engine::ui::Canvas> sorting;

    void PlayFlyAnim(int flyCount);
    // Removes every copy and every start marker at once (skips a running fly-in).
    void ClearAllChild();
    int GenerateCount() const { return _generateCount; }
    std::size_t StartMarkerCount() const { return _startGoList.size(); }

private:
    static engine::Routine Spawn(engine::Ref<ArtRandomGameObjectGeneratorV2> self);
    void SpawnOne();

    int _generateCount = 0;
    std::vector<engine::Ref<engine::GameObject>> _startGoList;
};

}  // namespace ArtCore
