/*
 * Builds the AB logic and event recorder in Init, then feeds them from session callbacks and from
 * the calls of the remote configuration. First installs and upgrades request their features inside
 * Init; other starts answer the stored status at once and request in XmInitFinished.
 * SaveUpdateData stores what was applied and then, once per run, hands those features to the
 * recorder. Calls made before Init find null members and do nothing.
 */
#include "remote_config/ab/qx_ab_test_manager.h"

#include "core/platform/qx_f_session_mgr.h"
#include "remote_config/ab/ab_test_utils.h"
#include "remote_config/brindex/qx_brindex.h"

namespace Infrastructure::Brindex::ArchCode::ABTest {

void QxABTestManager::Init(bool isFirstInstall, bool isUpgradeUser, bool dontUpdate,
                           FinishAction finishAction) {
    _isFirstInstall = isFirstInstall;
    _isUpgradeUser = isUpgradeUser;
    _dontUpdate = dontUpdate;
    AbTestUtils::SaveUpgradeUserDropData(isFirstInstall);
    AbAudienceHelper::SetCustomAudienceProvider(Brindex::QxBrindex::AudienceProvider());

    // Stays empty when there is no session manager. The listeners are added before the event
    // recorder exists; a callback arriving that early is dropped by the null checks on _abEvent.
    std::string sessionId;
    if (auto* sessions = QxFramework::QxFSessionMgr::Instance()) {
        std::weak_ptr<char> alive = alive_;
        sessions->AddSessionStartListener([this, alive](std::int32_t count) {
            if (!alive.expired()) SessionStart(count);
        });
        sessions->AddSessionEndListener([this, alive](std::int64_t duration) {
            if (!alive.expired()) SessionEnd(duration);
        });
        sessions->AddApplicationFocusChangeListener([this, alive](bool focus) {
            if (!alive.expired()) ApplicationFocus(focus);
        });
        sessionId = sessions->GetSessionId();
    }
    _abLogic = std::make_unique<AbLogic>(isFirstInstall, isUpgradeUser, dontUpdate);
    _abEvent = std::make_unique<Core::AbEvent>(sessionId, dontUpdate);

    if (isFirstInstall || isUpgradeUser) {
        _abLogic->RequestForNewOrUpgradeUser(std::move(finishAction));
        return;
    }
    if (finishAction) finishAction(AbStatusHelper::GetAbUpdateStatus());
}

// Empty before Init, otherwise whatever AbLogic answers.
std::optional<std::vector<AbRecordInfo>> QxABTestManager::GetAbConfig() {
    return _abLogic ? _abLogic->GetAbConfig() : std::nullopt;
}

void QxABTestManager::SaveUpdateData(bool save, const std::vector<AbRecordInfo>& succRecords,
                                     const std::vector<AbRecordInfo>&) {
    if (!_abLogic) return;
    // Must come before PrepareForEvents, which reads the applied features back from the stored
    // user data.
    _abLogic->SaveUpdateData(save, succRecords);
    PrepareForEvents();
}

void QxABTestManager::XmInitFinished() {
    ReportEventsAfterInitFinished();
    if (_abLogic && !_isFirstInstall && !_isUpgradeUser && !_dontUpdate) _abLogic->DoRequest(nullptr);
}

void QxABTestManager::PrepareForEvents() {
    // A later SaveUpdateData does not refresh the list. Init creates _abLogic before _abEvent, so
    // a non-null _abEvent also vouches for the _abLogic used below.
    if (_eventsPrepared || !_abEvent) return;
    _eventsPrepared = true;
    auto kit = std::make_shared<AbActionKit>();
    kit->Init();
    AbActionKit::Register(kit);
    FeatureMap applied = _abLogic->UserData().GetSavedFeatureDict(true);
    std::vector<std::string> combs;
    _appliedCombListForEs.clear();
    for (const auto& [id, feature] : applied) {
        if (feature.CombId.empty()) continue;
        combs.push_back(feature.CombId);
        // With ids "comb_1", "x2" and "", the recorder gets the first two and this list only
        // "comb_1".
        if (feature.CombId.starts_with("comb")) _appliedCombListForEs.push_back(feature.CombId);
    }
    if (_appliedCombListForEs.empty()) _appliedCombListForEs.push_back("none");
    _abEvent->UpdateAppliedFeatures(std::move(combs), std::move(applied));
}

void QxABTestManager::ReportEventsAfterInitFinished() {
    LogAppActive();
    LogAppAction("main_app_open", std::int32_t{1});
    if (!_abLogic) return;
    const std::vector<std::string> updated = _abLogic->UpdatedFeatureIdList();
    for (const std::string& id : updated) LogFeatureAction(id, "test", std::int32_t{1});
}

void QxABTestManager::LogAppActive() {
    // The flag stays false while there is no recorder, so a later call can still log "active".
    if (_hasLogAppActive || !_abEvent) return;
    _hasLogAppActive = true;
    _abEvent->AddAppAction("active", std::int32_t{1});
}

void QxABTestManager::LogAppAction(const std::string& appActionName,
                                   const Brindex::AbActionValue& actionValue) {
    if (!_abEvent) return;
    // Puts "active" ahead of the first other action.
    LogAppActive();
    _abEvent->AddAppAction(appActionName, actionValue);
}

void QxABTestManager::LogFeatureAction(const std::string& featureId, const std::string& featureActionName,
                                       const Brindex::AbActionValue& actionValue) {
    if (!_abEvent) return;
    LogAppActive();
    _abEvent->AddFeatureAction(featureId, featureActionName, actionValue);
}

void QxABTestManager::SessionStart(std::int32_t count) {
    // The first session's open is already logged by ReportEventsAfterInitFinished; counting it
    // here would double it.
    if (count > 1) LogAppAction("main_app_open", std::int32_t{1});
}

void QxABTestManager::SessionEnd(std::int64_t duration) {
    LogAppAction("main_app_close", static_cast<std::int32_t>(duration) / 1000);
}

void QxABTestManager::ApplicationFocus(bool focus) {
    // Counts are saved on losing focus, since a backgrounded app can be killed without further
    // notice.
    if (!focus && _abEvent) _abEvent->SaveActionCount();
}

}  // namespace Infrastructure::Brindex::ArchCode::ABTest
