#include "remote_config/drosk/dk_loop_thread.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/value.h"
#include "remote_config/drosk/qx_event_log_util.h"

namespace Infrastructure::Drosk::ArchCode {
namespace {

using Basic::Log::LogManager;

constexpr const char* kModule = "ArchDrosk";

}  // namespace

DKLoopThread::~DKLoopThread() {
    // The thread goes before the kits and the uploader it reaches.
    Exit();
}

void DKLoopThread::Init(std::shared_ptr<Interface::IDroskConfigProvider> configProvider) {
    Exit();
    started_ = false;
    uploader_ = std::make_shared<DKRecordUploader>(configProvider, [this](const std::string& tag) {
        auto kit = FindKit(tag);
        return kit ? kit->Key() : std::string();
    });
    try {
        uploader_->Init();
    } catch (...) {
        // Without its queue the uploader refuses items; the damaged file stays for a look.
        LogManager::LogFatal("drosk-upload record file", std::current_exception(), kModule, "P1");
    }
    {
        std::lock_guard guard(kitLock_);
        kitDict_.clear();
    }
    auto pm = std::make_shared<Kits::PmRecordKit>(configProvider);
    pm->Init();
    AddKit(pm);
    auto dev = std::make_shared<Kits::DevErrorKit>(configProvider);
    dev->Init();
    AddKit(dev);
    QxEventLogUtil::ConnectRemoteConfigEvents();
    Start();
    started_ = true;
}

void DKLoopThread::AddKit(std::shared_ptr<Kits::IDKRecordKit> kit) {
    if (!kit) return;
    std::string id = kit->Id();
    std::lock_guard guard(kitLock_);
    if (kitDict_.count(id))
        throw std::invalid_argument("drosk: a kit with the id " + id + " is registered already");
    kitDict_.emplace(std::move(id), std::move(kit));
}

std::shared_ptr<Kits::IDKRecordKit> DKLoopThread::FindKit(const std::string& id) const {
    std::lock_guard guard(kitLock_);
    auto it = kitDict_.find(id);
    return it == kitDict_.end() ? nullptr : it->second;
}

void DKLoopThread::Post(std::function<void()> job) {
    if (!started_) return;
    try {
        Handler().Post(std::move(job));
    } catch (const std::logic_error&) {
        // No loop (yet): the job is lost, as before Init.
    }
}

void DKLoopThread::AddRecordMsg(const std::string& moduleName, Logic::Dictionary eDictionary) {
    Post([this, moduleName, record = std::move(eDictionary)] {
        try {
            auto kit = FindKit(moduleName);
            if (!kit) throw std::invalid_argument("drosk: no kit " + moduleName);
            kit->AddRecord(Logic::Value::ToJson(Logic::Object(record)),
                           [this, moduleName](const std::string& url, const std::string& key,
                                              const Kits::HeaderDict* headers, const std::string& content) {
                               OnBatch(moduleName, url, key, headers, content);
                           });
        } catch (...) {
            LogManager::LogFatal("Loop出错, AddRecordMsg", std::current_exception(), kModule, "P1");
        }
    });
    PostUploadAttempt();
}

void DKLoopThread::UploadImmediately(const std::string& moduleName) {
    Post([this, moduleName] {
        try {
            auto kit = FindKit(moduleName);
            if (!kit) throw std::invalid_argument("drosk: no kit " + moduleName);
            kit->UploadImmediately([this, moduleName](const std::string& url, const std::string& key,
                                                      const Kits::HeaderDict* headers,
                                                      const std::string& content) {
                OnBatch(moduleName, url, key, headers, content);
            });
        } catch (...) {
            LogManager::LogFatal("Loop出错, UploadImmediately", std::current_exception(), kModule, "P1");
        }
    });
    PostUploadAttempt();
}

void DKLoopThread::OnBatch(const std::string& moduleName, const std::string& url, const std::string& key,
                           const Kits::HeaderDict* headersDict, const std::string& content) {
    if (url.empty() || key.empty() || content.empty()) return;
    uploader_->AddUploadItem(url, key, headersDict, content, moduleName);
}

void DKLoopThread::PostUploadAttempt() {
    if (!started_) return;
    try {
        PostAttempt(this, Handler());
    } catch (const std::logic_error&) {
    }
}

void DKLoopThread::PostAttempt(DKLoopThread* self, QxFramework::Handler handler) {
    // The outcome arrives on the request's thread and only posts through the handler it holds;
    // `self` is reached only by the posted job, on the loop thread, which ends before it does.
    // The job itself holds no handler: a job left queued at exit would keep its loop alive.
    handler.Post([self] {
        try {
            self->uploader_->TryUploadNext([self, next = self->Handler()](bool bSuccess, const std::string&) {
                if (bSuccess) PostAttempt(self, next);
            });
        } catch (...) {
            LogManager::LogFatal("Loop出错, _AddUploadMsg", std::current_exception(), kModule, "P2");
        }
    });
}

}  // namespace Infrastructure::Drosk::ArchCode
