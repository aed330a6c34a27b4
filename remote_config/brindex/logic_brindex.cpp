/*
 * Forwards each call to the matching static router function of QxBrindex, so the object holds no
 * data and separate instances work on the same stores.
 */
#include "remote_config/brindex/logic_brindex.h"

namespace Corvane::Launch {

using Infrastructure::Brindex::ArchCode::Brindex::QxBrindex;

const LogicBrindex::DataListMap* LogicBrindex::GetCsv() {
    return QxBrindex::RouterCsv();
}

const std::optional<LogicBrindex::AbRouterData>& LogicBrindex::GetAb() {
    return QxBrindex::RouterAb();
}

const LogicBrindex::ConfigMockData* LogicBrindex::GetDebug() {
    return QxBrindex::RouterDebug();
}

const LogicBrindex::DataListMap* LogicBrindex::GetFinal() {
    return QxBrindex::RouterFinal();
}

bool LogicBrindex::SetDebug(const Logic::Object& value) {
    return QxBrindex::RouterSetDebug(value);
}

}  // namespace Corvane::Launch
