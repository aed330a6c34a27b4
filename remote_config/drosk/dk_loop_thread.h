#pragma once
// The thread that owns the log-record upload. Start-up makes it paused; a later launch module
// lets it run.
//
//   DKLoopThread::Instance().Init(std::make_shared<MockConfigProvider>());
//   DKLoopThread::Instance().NeedPause = true;
//   ...
//   DKLoopThread::Instance().ResumeLoopThread();
//
// The record uploader behind it is DKRecordUploaderStandIn, which sends nothing: the records
// and their upload come with the log collector.
#include <memory>

#include "core/pattern/singleton.h"
#include "core/platform/loop_thread.h"
#include "remote_config/drosk/i_drosk_config_provider.h"

namespace Infrastructure::Drosk::ArchCode {

// Takes finished uploads and sends none of them.
class DKRecordUploaderStandIn {
public:
    explicit DKRecordUploaderStandIn(std::shared_ptr<Interface::IDroskConfigProvider> settings)
        : settings_(std::move(settings)) {}
    const std::shared_ptr<Interface::IDroskConfigProvider>& ConfigProvider() const { return settings_; }

private:
    std::shared_ptr<Interface::IDroskConfigProvider> settings_;
};

class DKLoopThread : public QxLib::Basic::Pattern::Singleton<DKLoopThread>, public QxFramework::LoopThread {
public:
    DKLoopThread() = default;
    ~DKLoopThread() override;

    // Makes the uploader with the settings and starts the thread (again, when it runs).
    void Init(std::shared_ptr<Interface::IDroskConfigProvider> settingsProvider);
    // Clears NeedPause; the thread reads it on its own.
    void ResumeLoopThread();

    bool Started() const { return uploader_ != nullptr; }
    const DKRecordUploaderStandIn* Uploader() const { return uploader_.get(); }

private:
    std::unique_ptr<DKRecordUploaderStandIn> uploader_;
};

}  // namespace Infrastructure::Drosk::ArchCode
