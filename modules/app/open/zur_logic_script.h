#pragma once
// The logic script a module asset carries: opened with a module context and open data, it fills
// its config component from the data and runs the module's opening routine (show a popup, start
// a data system, register handlers).
//
//   class HomeLogicScript : public Zur::ZurLogicScript<App, IHomeConfig, HomeConfig> {
//       engine::Routine OnOpen(std::shared_ptr<Zur::IZurLogicContext> ctx, IHomeConfig* config) override;
//   };
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/logic/object.h"
#include "core/pattern/type_name.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "modules/app/zur_config.h"
#include "modules/context/zur_logic_context.h"

namespace Zur {

template <class TApp = void, class TConfig = void>
class IZurLogicScript;

template <>
class IZurLogicScript<void, void> {
public:
    virtual ~IZurLogicScript() = default;
    virtual engine::Routine Open(std::shared_ptr<IZurLogicContext> ctx, Logic::Object data) = 0;
};

template <class TApp, class TConfig>
class IZurLogicScript : public virtual IZurLogicScript<> {
public:
    virtual TConfig* Config() = 0;
    virtual TApp* App() = 0;
};

// TConfigDefault is the config component a module asset carries; `config` is set from the asset,
// else it is the TConfigDefault on the script's own object.
template <class TApp, class TConfig, class TConfigDefault>
class ZurLogicScript : public engine::Behaviour, public virtual IZurLogicScript<TApp, TConfig> {
public:
    engine::Ref<engine::Component> config;

    ZurLogicScript() : App_(&TApp::Instance()) {}

    // Null when there is no config component; std::logic_error when it is not a TConfig.
    TConfig* Config() override {
        engine::Component* component = ConfigComponent();
        if (!component) return nullptr;
        auto* typed = dynamic_cast<TConfig*>(component);
        if (!typed)
            throw std::logic_error(core::TypeName(typeid(*component)) + " is not " +
                                   core::TypeName<TConfig>());
        return typed;
    }
    TApp* App() override { return App_; }

    virtual engine::Routine OnOpen(std::shared_ptr<IZurLogicContext> ctx, TConfig* config) = 0;

    // A value that does not fit the config throws out of the routine, nothing changed.
    engine::Routine Open(std::shared_ptr<IZurLogicContext> ctx, Logic::Object data) override {
        ZurConfig::Set(ConfigComponent(), data);
        TConfig* typed = Config();
        co_yield OnOpen(std::move(ctx), typed);
    }

private:
    engine::Component* ConfigComponent() {
        if (!config) config = engine::Ref<engine::Component>(GetComponent<TConfigDefault>());
        return config.Get();
    }

    TApp* App_;
};

}  // namespace Zur
