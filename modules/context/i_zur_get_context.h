#pragma once
// A component that knows the feature-module context it runs in; the module-context lookup asks
// the components of an object for it.
#include <memory>

#include "modules/context/i_zur_context.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Zur {

class IZurGetContext {
public:
    virtual ~IZurGetContext() = default;
    // Null when the component runs outside any module context.
    virtual std::shared_ptr<IZurContext> GetZurContext() = 0;

    // A new child of the context of the nearest object, this one or up its parents, that has a
    // component supplying one; null when none up the chain has such a component, or when the
    // nearest one gives no context.
    static std::shared_ptr<IZurContext> GetZurContextInGameObject(const engine::GameObject* object);
};

class ZurMonoBehaviour {
public:
    ZurMonoBehaviour() = delete;
    // The module context of the component's object.
    static std::shared_ptr<IZurContext> GetZurContext(const engine::Component* target);
};

}  // namespace Zur
