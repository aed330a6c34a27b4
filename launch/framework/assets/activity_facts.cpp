/*
 * Answers questions about an activity from a replaceable row source held behind a lock; each
 * question looks its row up afresh, so a new source takes effect at once.
 */
#include "launch/framework/assets/activity_facts.h"

#include <utility>

#include "core/pattern/guarded.h"

namespace Corvane::Assets {
namespace {

QxLib::Basic::Pattern::Guarded<std::shared_ptr<const IActivityRowSource>>& Source() {
    static QxLib::Basic::Pattern::Guarded<std::shared_ptr<const IActivityRowSource>> source;
    return source;
}

std::optional<ActivityRow> Row(std::int32_t activityId) {
    // The shared pointer copied here keeps the source alive through FindRow, even if SetSource
    // replaces it meanwhile.
    auto source = Source().Get();
    if (!source) return std::nullopt;
    return source->FindRow(activityId);
}

}  // namespace

bool ActivityDataHelper::GetActivitySwitch(std::int32_t activityId) {
    auto row = Row(activityId);
    return row && row->Switch != 0;
}

bool ActivityDataHelper::GetActivityResLocation(std::int32_t activityId) {
    auto row = Row(activityId);
    return row && row->ResLocation != 0;
}

std::string ActivityDataHelper::GetActivityUiType(std::int32_t activityId) {
    auto row = Row(activityId);
    if (!row) return {};
    // "Default" marks a row without a type, empty text a missing row.
    return row->UiType.empty() ? std::string("Default") : row->UiType;
}

void ActivityDataHelper::SetSource(std::shared_ptr<const IActivityRowSource> source) {
    Source().Set(std::move(source));
}

}  // namespace Corvane::Assets
