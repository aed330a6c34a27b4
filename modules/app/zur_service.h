#pragma once
// Module services: components under the bootstrap root, found by the interface they implement.
//
//   if (auto* calc = Zur::IZurService::Get<IZurGameCalculateService>()) ...
#include "engine/component.h"
#include "launch/framework/bootstrap/bootstrap.h"

namespace Zur {

class IZurService {
public:
    virtual ~IZurService() = default;

    // The first T under the bootstrap root, inactive objects left out; null when there is none.
    template <class T>
    static T* Get() {
        return Corvane::Assets::Bootstrap::GetComponentInChildren<T>(false);
    }
};

class ZurService : public engine::Component, public virtual IZurService {};

// A service of one module, bound to the module's App.
template <class TApp>
class IZurAppService : public virtual IZurService {
public:
    virtual TApp& App() const = 0;
};

template <class TApp>
class ZurAppService : public engine::Component, public virtual IZurAppService<TApp> {
public:
    TApp& App() const override { return app_; }

protected:
    explicit ZurAppService(TApp& app) : app_(app) {}

private:
    TApp& app_;
};

}  // namespace Zur
