#pragma once
// The pass's analytics: the shared activity events with "rank" 1 and no difficulty.
#include <memory>

#include "activities/core/activity_reporter.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

class DuzeVezuReporter final : public ServerLogic::ActivityRelated::BaseActivityReporter {
public:
    explicit DuzeVezuReporter(std::shared_ptr<System::Interface::IInfo> info);

protected:
    float GetDifficulty() override { return -1; }
    Logic::Dictionary GetUniqueFields() override { return _dic; }

private:
    Logic::Dictionary _dic;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
