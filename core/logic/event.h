/*
 * A named event with a loose value as its payload. The payload is kept as it came and converted
 * only when As asks for a type, so one event can be read as several types.
 */
#pragma once
#include <string>
#include <typeinfo>

#include "core/logic/fields.h"
#include "core/logic/object.h"
#include "core/logic/pb/event.h"
#include "core/logic/value.h"

namespace Logic {

class Event : public virtual Pb::IEvent {
public:
    Event(std::string name, Object data) : name_(std::move(name)), data_(std::move(data)) {}

    // The reference is to the event's own string, so a later SetName changes what it reads.
    const std::string& Name() const override { return name_; }
    const Object& Data() const override { return data_; }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetData(Object data) { data_ = std::move(data); }

    // The data converted to `type` (Value::GetValue); a type without a descriptor matches only
    // itself.
    using Pb::ITypeObject::As;
    Object As(const std::type_info& type) const override {
        if (const Type* descriptor = FindType(type)) return Value::GetValue(data_, *descriptor);
        return data_.Type() == type ? data_ : Object();
    }

private:
    std::string name_;
    Object data_;
};

}  // namespace Logic
