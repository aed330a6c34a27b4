#include "state/config/config_table_source.h"

#include "core/pattern/singleton_registry.h"

namespace Corvane::Config {

namespace {

std::shared_ptr<IConfigTableSource>& Slot() {
    static QxLib::Basic::Pattern::detail::NeverDestroyed<std::shared_ptr<IConfigTableSource>> slot;
    return slot.value;
}

void ResetSource() {
    std::shared_ptr<IConfigTableSource> gone = std::move(Slot());
    QxLib::Basic::Pattern::detail::LeaveSingleton(&ResetSource);
}

}  // namespace

void ConfigTableSource::Set(std::shared_ptr<IConfigTableSource> source) {
    Slot() = std::move(source);
    // So that ResetAllSingletonsForTests also forgets the source.
    QxLib::Basic::Pattern::detail::EnterSingleton(&ResetSource);
}

IConfigTableSource* ConfigTableSource::Get() {
    return Slot().get();
}

}  // namespace Corvane::Config
