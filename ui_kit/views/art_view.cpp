#include "ui_kit/views/art_view.h"

#include <utility>

#include "engine/ref.h"

namespace ArtCore {

engine::Routine ArtView::RunAnimation(engine::Ref<ArtView> self, engine::Routine animation,
                                      std::string animationKey) {
    co_yield std::move(animation);
    if (auto* view = self.Get()) view->_animationSet.erase(animationKey);
}

engine::RoutineHandle ArtView::StartAnimation(engine::Routine animation, const std::string& animationKey) {
    StopAnimation(animationKey);
    _animationSet.erase(animationKey);
    auto wrapper = RunAnimation(engine::Ref<ArtView>(this), std::move(animation), animationKey);
    auto handle = StartRoutine(std::move(wrapper));
    // A routine that ended inside the start has already removed its key.
    if (handle.Running()) _animationSet[animationKey] = handle;
    return handle;
}

void ArtView::StopAnimation(const std::string& animationKey) {
    auto it = _animationSet.find(animationKey);
    if (it != _animationSet.end()) StopRoutine(it->second);
}

void ArtView::StopAllAnimation() {
    // Copied first: a stopped wrapper never touches the map, but keep the walk independent of it.
    auto running = std::move(_animationSet);
    _animationSet.clear();
    for (auto& [key, handle] : running) StopRoutine(handle);
}

}  // namespace ArtCore
