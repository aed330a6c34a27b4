/*
 * Keeps the values of one play in a nested dictionary laid over a data tree that may be null.
 * Reads try the dictionary first and turn to the tree when that gives null; writes change the
 * dictionary alone. Text paths are split into keys and handed to the key-list overloads.
 */
#include "ui_binding/select/ui_animator_context.h"

#include <stdexcept>
#include <utility>

namespace Logic::Ui {

UiAnimatorContext::UiAnimatorContext(const std::shared_ptr<Pb::IRouteContext>& context,
                                     std::shared_ptr<Data::IDataObserver> dataObject)
    : RouteContext(Checked(context).Router(), Checked(context).Name(), Checked(context).Trace(),
                   Checked(context).Session()),
      dataObject_(std::move(dataObject)),
      data_(Dictionary{}) {}

const Pb::IRouteContext& UiAnimatorContext::Checked(const std::shared_ptr<Pb::IRouteContext>& context) {
    if (!context) throw std::invalid_argument("UiAnimatorContext needs a route context");
    return *context;
}

Object UiAnimatorContext::Get(const Data::KeyPath& keys) {
    if (keys.empty()) return data_;
    // A stored null counts as missing here, so setting null lets the tree's value show through
    // again.
    if (Object own = Value::Get(data_, std::span<const std::string>(keys)); !own.IsNull()) return own;
    return dataObject_ ? dataObject_->Get(keys) : Object();
}

Object UiAnimatorContext::Get(std::string_view keyPath) {
    if (keyPath.empty()) return data_;
    return Get(Data::SplitKeys(keyPath));
}

IUiAnimatorContext& UiAnimatorContext::Set(const Data::KeyPath& keys, const Object& value) {
    if (keys.empty()) return *this;
    Object current = data_;
    // Walks to the parent of the last key, adding dictionaries where none is found: for
    // pulse.scale on an empty context, pulse is created and stored, then scale is written into it.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        auto* dictionary = current.As<Dictionary>();
        Object next = Value::GetDictionary(dictionary->Get(keys[i]));
        if (next.IsNull()) next = Dictionary{};
        dictionary->Set(keys[i], next);
        current = next;
    }
    current.As<Dictionary>()->Set(keys.back(), value);
    return *this;
}

IUiAnimatorContext& UiAnimatorContext::Set(std::string_view keyPath, const Object& value) {
    if (keyPath.empty()) return *this;
    return Set(Data::SplitKeys(keyPath), value);
}

}  // namespace Logic::Ui
