/*
 * Keeps the two analytics sinks in one singleton and hands them out by reference. Both start as
 * silent sinks and a null is replaced by a new silent one, so Instance has an object to return in
 * either case.
 */
#include "state/store/reporter.h"

#include <utility>

#include "core/pattern/singleton.h"

namespace Corvane::ServerData {

namespace {

// The using-declarations keep the overloads taking a plain number visible, which the overrides
// would otherwise hide.
class SilentReporter final : public IReporter {
public:
    using IReporter::asset_get;
    using IReporter::asset_use;
    void asset_get(Actions::AssetEnum, std::int32_t, std::string_view) override {}
    void asset_use(Actions::AssetEnum, std::int32_t, std::string_view) override {}
};

class SilentAbTestLog final : public IAbTestLog {
public:
    void LogABAppAction(std::string_view, std::int32_t) override {}
};

// A singleton, so that tests start with the silent sinks again.
class AnalyticsSinks : public QxLib::Basic::Pattern::Singleton<AnalyticsSinks> {
public:
    std::shared_ptr<IReporter> Reporter = std::make_shared<SilentReporter>();
    std::shared_ptr<IAbTestLog> AbTestLog = std::make_shared<SilentAbTestLog>();
};

}  // namespace

IReporter& IReporter::Instance() {
    return *AnalyticsSinks::Instance().Reporter;
}

// Drops the holder's share of the old sink, so a reference taken from Instance earlier may no
// longer be valid.
void IReporter::SetInstance(std::shared_ptr<IReporter> reporter) {
    AnalyticsSinks::Instance().Reporter = reporter ? std::move(reporter) : std::make_shared<SilentReporter>();
}

IAbTestLog& IAbTestLog::Instance() {
    return *AnalyticsSinks::Instance().AbTestLog;
}

void IAbTestLog::SetInstance(std::shared_ptr<IAbTestLog> log) {
    AnalyticsSinks::Instance().AbTestLog = log ? std::move(log) : std::make_shared<SilentAbTestLog>();
}

}  // namespace Corvane::ServerData
