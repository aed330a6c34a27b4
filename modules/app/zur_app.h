#pragma once
// A feature module's App: its dotted module name, its config component and its data subtree.
//
//   class App : public Zur::ZurApp<Gen::IZurShopInterfaceConfig, ZurShopInterfaceConfig> {
//   public:
//       static App& Instance();   // one per process, made at the class's first use
//   private:
//       App() : ZurApp("zur.shop.interface") {}
//   };
//
// An App is known by its name from its construction to its destruction (IZurApp<>::Find).
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/app/zur_data.h"
#include "modules/app/zur_service.h"

namespace Zur {

template <class TAppConfig = void>
class IZurApp;

template <>
class IZurApp<void> {
public:
    virtual ~IZurApp() = default;

    virtual const std::string& Name() const = 0;
    virtual std::shared_ptr<IZurData> Data() = 0;

    // The App of that module name, or null.
    static IZurApp* Find(std::string_view name);
};

template <class TAppConfig>
class IZurApp : public virtual IZurApp<> {
public:
    // Null once the config component found at first use is destroyed.
    virtual TAppConfig* Config() = 0;
};

namespace detail {
// Throws std::logic_error for an empty name or one that another App holds.
void RegisterApp(const std::string& name, IZurApp<>& app);
void UnregisterApp(const std::string& name, IZurApp<>& app);
// The module name split at "." with empty parts kept.
RuvelData::KeyPath AppKeys(const std::string& name);
}  // namespace detail

template <class TAppConfig, class TAppDefaultConfig>
class ZurApp : public IZurApp<TAppConfig> {
    static_assert(std::is_base_of_v<engine::Component, TAppDefaultConfig> &&
                      std::is_base_of_v<TAppConfig, TAppDefaultConfig>,
                  "the default config is a component implementing the config interface");

public:
    explicit ZurApp(std::string name) : name_(std::move(name)) { detail::RegisterApp(name_, *this); }
    ~ZurApp() override { detail::UnregisterApp(name_, *this); }
    ZurApp(const ZurApp&) = delete;
    ZurApp& operator=(const ZurApp&) = delete;

    // The first TAppConfig under the bootstrap root, else a TAppDefaultConfig added to the root;
    // looked up once.
    TAppConfig* Config() override {
        if (!configResolved_) {
            TAppConfig* found = Corvane::Assets::Bootstrap::GetComponentInChildren<TAppConfig>(false);
            if (!found)
                found = Corvane::Assets::Bootstrap::RootObject()->template AddComponent<TAppDefaultConfig>();
            config_ = found;
            configOwner_ = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
            configResolved_ = true;
        }
        return configOwner_ ? config_ : nullptr;
    }

    const std::string& Name() const override { return name_; }

    // The subtree at the module name's parts, through the data service under the bootstrap root
    // (a ZurDataService added to the root when there is none); made once.
    std::shared_ptr<IZurData> Data() override {
        if (!data_) {
            IZurDataService* service = IZurService::Get<IZurDataService>();
            if (!service)
                service = Corvane::Assets::Bootstrap::RootObject()->template AddComponent<ZurDataService>();
            data_ = service->With(detail::AppKeys(name_));
        }
        return data_;
    }

private:
    const std::string name_;
    bool configResolved_ = false;
    TAppConfig* config_ = nullptr;
    engine::Ref<engine::Component> configOwner_;
    std::shared_ptr<IZurData> data_;
};

}  // namespace Zur
