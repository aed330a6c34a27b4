#pragma once
// The AB-test client, a sub-module of the remote configuration: asks the AB service which
// combination of each feature this device is in, keeps the answer in the UnApplied and Applied
// feature files, turns features into override records and confirms what was applied; then
// records AB action events. First installs and upgrades ask during start-up; every other start
// applies what the previous run fetched and asks after start-up for the next one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "remote_config/ab/ab_event.h"
#include "remote_config/ab/ab_logic.h"
#include "remote_config/brindex/qx_brindex_plugins.h"

namespace Infrastructure::Brindex::ArchCode::ABTest {

class QxABTestManager : public QxLib::Basic::Pattern::Singleton<QxABTestManager>,
                        public Brindex::IAbTestSubmodule {
public:
    QxABTestManager() = default;

    void Init(bool isFirstInstall, bool isUpgradeUser, bool dontUpdate, FinishAction finishAction) override;
    std::optional<std::vector<AbRecordInfo>> GetAbConfig() override;
    void SaveUpdateData(bool save, const std::vector<AbRecordInfo>& succRecords,
                        const std::vector<AbRecordInfo>& failRecords) override;
    void XmInitFinished() override;
    void LogAppAction(const std::string& appActionName, const Brindex::AbActionValue& actionValue) override;
    std::vector<std::string> GetAbAppliedCombList() override { return _appliedCombListForEs; }

    // Null before Init.
    AbLogic* Logic() { return _abLogic.get(); }
    Core::AbEvent* Event() { return _abEvent.get(); }

    void SessionStart(std::int32_t count);
    void SessionEnd(std::int64_t duration);
    void ApplicationFocus(bool focus);

private:
    void LogAppActive();
    void LogFeatureAction(const std::string& featureId, const std::string& featureActionName,
                          const Brindex::AbActionValue& actionValue);
    void PrepareForEvents();
    void ReportEventsAfterInitFinished();

    bool _isFirstInstall = false;
    bool _isUpgradeUser = false;
    bool _dontUpdate = false;
    std::unique_ptr<AbLogic> _abLogic;
    std::unique_ptr<Core::AbEvent> _abEvent;
    std::vector<std::string> _appliedCombListForEs;
    bool _hasLogAppActive = false;
    bool _eventsPrepared = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Infrastructure::Brindex::ArchCode::ABTest
