#pragma once
// The context of one animator play: values of its own layered over a data tree. Reads look in
// its own values first, then in the tree (with the tree's parent fallback).
//
//   auto ctx = std::make_shared<UiAnimatorContext>(routeContext, tree);
//   ctx->Set("pulse.scale", 2).Set("title", "Hi");
//   ctx->Get<std::int32_t>("pulse.scale");  // 2
#include <memory>
#include <string>
#include <string_view>

#include "core/logic/object.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/route_context.h"
#include "core/logic/value.h"
#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/data/key_path.h"

namespace Logic::Ui {

class IUiAnimatorContext : public virtual Pb::IRouteContext {
public:
    // The value converted to T (Logic::Value::GetValue); a missing one reads as T's conversion of
    // null.
    template <class T>
    T Get(const Data::KeyPath& keys) {
        return Value::GetValue<T>(Get(keys));
    }
    template <class T>
    T Get(std::string_view keyPath) {
        return Value::GetValue<T>(Get(keyPath));
    }
    // The empty path gives the context's own dictionary.
    virtual Object Get(const Data::KeyPath& keys) = 0;
    // Split at "."; the empty text gives the context's own dictionary.
    virtual Object Get(std::string_view keyPath) = 0;
    // Into the context's own values, never into the tree. The empty path does nothing.
    virtual IUiAnimatorContext& Set(const Data::KeyPath& keys, const Object& value) = 0;
    virtual IUiAnimatorContext& Set(std::string_view keyPath, const Object& value) = 0;
};

class UiAnimatorContext final : public RouteContext, public IUiAnimatorContext {
public:
    // Takes the router, name, trace and session of `context` (null: std::invalid_argument); the
    // tree may be null.
    UiAnimatorContext(const std::shared_ptr<Pb::IRouteContext>& context,
                      std::shared_ptr<Data::IDataObserver> dataObject);

    using IUiAnimatorContext::Get;
    Object Get(const Data::KeyPath& keys) override;
    Object Get(std::string_view keyPath) override;
    IUiAnimatorContext& Set(const Data::KeyPath& keys, const Object& value) override;
    IUiAnimatorContext& Set(std::string_view keyPath, const Object& value) override;

private:
    static const Pb::IRouteContext& Checked(const std::shared_ptr<Pb::IRouteContext>& context);

    std::shared_ptr<Data::IDataObserver> dataObject_;
    Object data_;  // a Dictionary, shared with what Get of the empty path hands out
};

}  // namespace Logic::Ui
