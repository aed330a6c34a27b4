/*
 * Sets the extra "rank" field once at construction; GetUniqueFields then returns the same
 * dictionary for each request.
 */
#include "activities/streaks/duze_vezu/duze_vezu_reporter.h"

#include <utility>

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

DuzeVezuReporter::DuzeVezuReporter(std::shared_ptr<System::Interface::IInfo> info)
    : BaseActivityReporter(std::move(info)) {
    _dic["rank"] = Logic::Object(std::int32_t{1});
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
