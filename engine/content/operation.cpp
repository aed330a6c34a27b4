/*
 * Runs the life of an operation, whose status leaves None once and then stays. FinishBase is the
 * normal end: it calls the completion callbacks, then Release if auto release is set. Abandon
 * skips the callbacks and passes the failure on to the operations in abandonAlso_. Release is
 * independent of being done.
 */
#include "engine/content/operation.h"

#include "engine/log.h"

namespace engine::catalog {

namespace {
class OperationWait final : public engine::Wait {
public:
    explicit OperationWait(std::shared_ptr<OperationBase> op) : op_(std::move(op)) {}
    bool KeepWaiting() override { return !op_->IsDone(); }

private:
    std::shared_ptr<OperationBase> op_;
};
}  // namespace

void OperationBase::WaitForCompletion() {
    while (!IsDone()) {
        if (!pump_ || !pump_()) break;
    }
    if (!IsDone())
        Debug::LogWarning("WaitForCompletion: the operation waits for a frame and is not done yet");
}

std::shared_ptr<engine::Wait> OperationBase::Wait() {
    return std::make_shared<OperationWait>(shared_from_this());
}

void OperationBase::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (IsDone()) {
        callback();
        return;
    }
    completed_.push_back(std::move(callback));
}

void OperationBase::FinishBase(OperationStatus status, std::string error) {
    if (IsDone() || status == OperationStatus::None) return;
    // A callback may drop the last outside reference.
    auto self = weak_from_this().lock();
    status_ = status;
    error_ = std::move(error);
    if (status_ == OperationStatus::Failed && error_.empty()) error_ = "operation failed";
    // status_ is already set, so an OnCompleted made inside a callback runs at once and does not
    // touch the list being walked.
    auto callbacks = std::move(completed_);
    completed_.clear();
    abandonAlso_.clear();
    for (auto& cb : callbacks) {
        try {
            cb();
        } catch (...) {
            Debug::LogException(std::current_exception(), "catalog operation completion");
        }
    }
    if (autoRelease_) Release();
}

void OperationBase::Abandon(std::string error) {
    if (IsDone()) return;
    status_ = OperationStatus::Failed;
    error_ = std::move(error);
    completed_.clear();
    auto others = std::move(abandonAlso_);
    abandonAlso_.clear();
    for (const auto& weak : others) {
        // Two operations that list each other do not recurse forever: the second visit finds the
        // first one done and returns.
        if (auto other = weak.lock()) other->Abandon(error_);
    }
}

void OperationBase::Release() {
    if (released_) return;
    // Set before the call, so a release that comes back here returns at once.
    released_ = true;
    auto release = std::move(onRelease);
    onRelease = nullptr;
    if (release) release();
}

}  // namespace engine::catalog
