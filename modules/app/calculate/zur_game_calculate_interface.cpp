#include "modules/app/calculate/zur_game_calculate_interface.h"

#include "core/pattern/singleton_registry.h"

namespace ZurGameCalculateInterface {

struct AppHolder {
    App app;
};

App& App::Instance() {
    static QxLib::Basic::Pattern::detail::NeverDestroyed<AppHolder> holder;
    return holder.value.app;
}

}  // namespace ZurGameCalculateInterface
