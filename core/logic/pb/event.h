/*
 * An event pairs a name with loose data and can be read as another type.
 */
#pragma once
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/type_object.h"

namespace Logic::Pb {

class IEvent : public virtual ITypeObject {
public:
    virtual const std::string& Name() const = 0;
    virtual const Object& Data() const = 0;
};

}  // namespace Logic::Pb
