#pragma once
// Who asked (name), which chain of work (trace), which run of the process (session).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/logic/pb/tag.h"

namespace Logic::Pb {

class IRouteContext;

class IContext : public virtual ITag {
public:
    virtual const std::string& Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Trace() const = 0;
    virtual const std::string& Session() const = 0;
    virtual void Log(std::string_view message) const = 0;
    virtual std::shared_ptr<IContext> NewContext(const std::string& name) = 0;

    // This context when it is a T. Asked for an IRouteContext, a plain context answers with a
    // routed one over the published boot carrying its name, trace and session. Else null.
    template <class T>
    std::shared_ptr<T> As() {
        if (auto self = std::dynamic_pointer_cast<T>(Self())) return self;
        if constexpr (std::is_same_v<T, IRouteContext>) {
            return ToRouteContext();
        } else {
            return nullptr;
        }
    }

protected:
    // Null when the context is not owned by a shared_ptr.
    virtual std::shared_ptr<IContext> Self() = 0;
    virtual std::shared_ptr<IRouteContext> ToRouteContext() = 0;
};

}  // namespace Logic::Pb
