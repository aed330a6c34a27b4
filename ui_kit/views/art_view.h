#pragma once
// ArtView: the base of the toolkit's view components. On top of the view-logic lifecycle it keeps
// named running animations: starting one under a name stops the one already running under it.
//
//   StartAnimation(ScaleTo(transform, 0.95f, 0.12f), "scale");
//
// Main thread only.
#include <map>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "ui_binding/logic/ui_behaviour.h"

namespace ArtCore {

class ArtView : public Logic::Ui::UiBehaviour {
public:
    // Stops what runs under the key, then runs `animation` on this view; the key is forgotten
    // when it ends. An inactive view starts nothing (and the engine logs it).
    engine::RoutineHandle StartAnimation(engine::Routine animation, const std::string& animationKey);
    // Stops the routine under the key; the entry stays until it is replaced or cleared.
    void StopAnimation(const std::string& animationKey);
    void StopAllAnimation();

    bool HasAnimation(const std::string& animationKey) const { return _animationSet.contains(animationKey); }

private:
    static engine::Routine RunAnimation(engine::Ref<ArtView> self, engine::Routine animation,
                                        std::string animationKey);

    std::map<std::string, engine::RoutineHandle> _animationSet;
};

}  // namespace ArtCore
