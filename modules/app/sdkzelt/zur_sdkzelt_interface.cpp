#include "modules/app/sdkzelt/zur_sdkzelt_interface.h"

#include "core/pattern/singleton_registry.h"

namespace ZurSdkZeltInterface {

struct AppHolder {
    App app;
};

App& App::Instance() {
    static QxLib::Basic::Pattern::detail::NeverDestroyed<AppHolder> holder;
    return holder.value.app;
}

}  // namespace ZurSdkZeltInterface
