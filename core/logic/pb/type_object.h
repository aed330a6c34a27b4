#pragma once
// Something that can be read as another type.
#include <memory>
#include <typeinfo>

#include "core/logic/object.h"

namespace Logic::Pb {

class ITypeObject {
public:
    virtual ~ITypeObject() = default;

    // The value as `type`, or null.
    virtual Object As(const std::type_info& type) const = 0;

    template <class T>
    std::shared_ptr<T> As() const {
        return As(typeid(T)).template Share<T>();
    }
};

}  // namespace Logic::Pb
