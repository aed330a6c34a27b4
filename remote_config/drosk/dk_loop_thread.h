#pragma once
// The thread of the log-record upload. Producers on any thread hand it records under the name
// of a record kit; on the loop thread the kit stores them and hands back finished batches,
// which the uploader queues and sends. Start-up makes it paused; a later launch module lets
// it run.
//
//   DKLoopThread::Instance().Init(std::make_shared<MockConfigProvider>());
//   DKLoopThread::Instance().PauseLoopThread();
//   DKLoopThread::Instance().AddRecordMsg("PmKit", record);  // any thread
//   ...
//   DKLoopThread::Instance().ResumeLoopThread();
//
// Before Init, records handed over are lost.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/logic/object.h"
#include "core/pattern/singleton.h"
#include "core/platform/handler.h"
#include "core/platform/loop_thread.h"
#include "remote_config/drosk/dk_record_kit.h"
#include "remote_config/drosk/dk_record_uploader.h"
#include "remote_config/drosk/i_drosk_config_provider.h"

namespace Infrastructure::Drosk::ArchCode {

class DKLoopThread : public QxLib::Basic::Pattern::Singleton<DKLoopThread>, public QxFramework::LoopThread {
public:
    DKLoopThread() = default;
    ~DKLoopThread() override;

    // Makes and opens the uploader, makes, opens and registers the analytics kit "PmKit" and the
    // fatal-error kit "DevErrorKit", then starts the thread (again, when it runs). Main thread.
    void Init(std::shared_ptr<Interface::IDroskConfigProvider> configProvider);
    void PauseLoopThread() { NeedPause = true; }
    // Waiting jobs run when the next job is posted.
    void ResumeLoopThread() { NeedPause = false; }

    // Throws std::invalid_argument for a second kit of the same id.
    void AddKit(std::shared_ptr<Kits::IDKRecordKit> kit);
    std::shared_ptr<Kits::IDKRecordKit> FindKit(const std::string& id) const;

    // Any thread: the record goes to the kit `moduleName`, then one upload attempt follows.
    void AddRecordMsg(const std::string& moduleName, Logic::Dictionary eDictionary);
    // Any thread: the kit makes a batch of all it holds, then one upload attempt follows.
    void UploadImmediately(const std::string& moduleName);

    bool Started() const { return started_; }
    const std::shared_ptr<DKRecordUploader>& Uploader() const { return uploader_; }

private:
    void Post(std::function<void()> job);
    void PostUploadAttempt();
    static void PostAttempt(DKLoopThread* self, QxFramework::Handler handler);
    void OnBatch(const std::string& moduleName, const std::string& url, const std::string& key,
                 const Kits::HeaderDict* headersDict, const std::string& content);

    std::shared_ptr<DKRecordUploader> uploader_;
    mutable std::mutex kitLock_;
    std::map<std::string, std::shared_ptr<Kits::IDKRecordKit>> kitDict_;
    std::atomic<bool> started_{false};
};

}  // namespace Infrastructure::Drosk::ArchCode
