#include "remote_config/drosk/dk_loop_thread.h"

#include <utility>

namespace Infrastructure::Drosk::ArchCode {

DKLoopThread::~DKLoopThread() {
    // The thread goes before the uploader it may reach.
    Exit();
}

void DKLoopThread::Init(std::shared_ptr<Interface::IDroskConfigProvider> settingsProvider) {
    uploader_ = std::make_unique<DKRecordUploaderStandIn>(std::move(settingsProvider));
    Start();
}

void DKLoopThread::ResumeLoopThread() {
    NeedPause = false;
}

}  // namespace Infrastructure::Drosk::ArchCode
