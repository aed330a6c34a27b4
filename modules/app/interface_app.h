#pragma once
// The App of a module interface package: a ZurApp with the package's config interface, its
// default config component and its module name, one per process.
//
//   inline constexpr char ModuleName[] = "zur.bot.interface";
//   using App = Zur::InterfaceApp<Gen::IZurBotInterfaceConfig, ZurBotInterfaceConfig, ModuleName>;
//   auto* config = App::Instance().Config();
#include "core/pattern/singleton_registry.h"
#include "modules/app/zur_app.h"

namespace Zur {

template <class TAppConfig, class TAppDefaultConfig, const char* TModuleName>
class InterfaceApp final : public ZurApp<TAppConfig, TAppDefaultConfig> {
public:
    static constexpr const char* ModuleName = TModuleName;

    // Made at the first call, kept for the whole process.
    static InterfaceApp& Instance() {
        static QxLib::Basic::Pattern::detail::NeverDestroyed<Holder> holder;
        return holder.value.app;
    }

private:
    struct Holder {
        InterfaceApp app;
    };
    InterfaceApp() : ZurApp<TAppConfig, TAppDefaultConfig>(TModuleName) {}
};

}  // namespace Zur
