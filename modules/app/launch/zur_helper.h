#pragma once
// The module parent "ZurParent": the kept object under which the feature modules' launch
// behaviours and module objects live.
#include "engine/game_object.h"

namespace Zur {

class ZurHelper {
public:
    ZurHelper() = delete;

    // Made on first use (and again once destroyed), kept across scene loads.
    static engine::GameObject* GetParent();

    // The first T on the module parent or below it, inactive objects left out; null when none.
    template <class T>
    static T* GetZurLogic() {
        return GetParent()->GetComponentInChildren<T>(false);
    }
};

}  // namespace Zur
