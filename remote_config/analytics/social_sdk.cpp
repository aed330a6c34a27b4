/*
 * Imitates a social SDK by logging its calls and holding back the init completion. Init only
 * stores the completion; CompleteInit must be called to mark the SDK as up and run it. Events go
 * to the file but not into the list that Calls() returns.
 */
#include "remote_config/analytics/social_sdk.h"

#include <utility>

#include "core/logic/value.h"
#include "remote_config/analytics/local_sdk_file.h"

namespace Infrastructure::Analytics {

namespace {

std::string Flag(bool on) {
    return on ? "true" : "false";
}

}  // namespace

void SocialSdkStandIn::Init(InitDelegate onInitComplete, HideUnityDelegate) {
    Record("Init");
    onInit_ = std::move(onInitComplete);
}

void SocialSdkStandIn::SetAutoLogAppEventsEnabled(bool enabled) {
    Record("SetAutoLogAppEventsEnabled " + Flag(enabled));
}

void SocialSdkStandIn::SetAdvertiserIDCollectionEnabled(bool enabled) {
    Record("SetAdvertiserIDCollectionEnabled " + Flag(enabled));
}

void SocialSdkStandIn::LogEvent(const std::string& eventName, const Logic::Dictionary& params) {
    std::string line = "event ";
    line += eventName;
    line += " ";
    line += Logic::Value::ToJson(Logic::Object(params));
    LocalSdkFile::Append(LocalSdkFile::Social, line);
}

void SocialSdkStandIn::Record(std::string call) {
    // The file is written first because the next line moves the text away.
    LocalSdkFile::Append(LocalSdkFile::Social, call);
    calls_.push_back(std::move(call));
}

void SocialSdkStandIn::CompleteInit() {
    initialized_ = true;
    // The member is emptied before the completion runs, so a second CompleteInit does not run it
    // again, and a completion that calls Init keeps its new delegate.
    if (auto done = std::exchange(onInit_, nullptr)) done();
}

}  // namespace Infrastructure::Analytics
