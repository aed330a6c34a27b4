#pragma once
// The social-network SDK as start-up calls it: init with a completion and a hide callback (or,
// when it is up already, only the app activation), then its two settings.
//
// There is no such SDK on this platform: SocialSdkStandIn records the calls, appends them to its
// local file and never finishes its init by itself. Main thread.
#include <functional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/pattern/singleton.h"

namespace Infrastructure::Analytics {

class ISocialSdk {
public:
    using InitDelegate = std::function<void()>;
    using HideUnityDelegate = std::function<void(bool isGameShown)>;

    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& eventName, const Logic::Dictionary& params) = 0;
};

class SocialSdkStandIn final : public ISocialSdk, public QxLib::Basic::Pattern::Singleton<SocialSdkStandIn> {
public:
    SocialSdkStandIn() = default;

    bool IsInitialized() const override { return initialized_; }
    void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) override;
    void ActivateApp() override { Record("ActivateApp"); }
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& eventName, const Logic::Dictionary& params) override;

    // "Init", "ActivateApp", "SetAutoLogAppEventsEnabled false", ...
    const std::vector<std::string>& Calls() const { return calls_; }
    // What a real SDK does when its init ends: it reports itself up and runs the completion.
    void CompleteInit();
    void SetInitialized(bool initialized) { initialized_ = initialized; }

private:
    void Record(std::string call);

    bool initialized_ = false;
    InitDelegate onInit_;
    std::vector<std::string> calls_;
};

class SocialSdk {
public:
    static ISocialSdk& Instance() { return SocialSdkStandIn::Instance(); }

    SocialSdk() = delete;
};

}  // namespace Infrastructure::Analytics
