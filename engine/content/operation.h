#pragma once
// Operation handles of the catalog system. A handle is a copyable reference to one operation:
// its status, error, result, progress and done flag; a routine co_yields Wait() to wait for it.
// The operation holds what it loaded until ContentCatalogs releases it (automatically after
// its completion callbacks when asked to).
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine.h"

namespace engine::catalog {

enum class OperationStatus { None, Succeeded, Failed };

class OperationBase : public std::enable_shared_from_this<OperationBase> {
public:
    virtual ~OperationBase() = default;
    bool IsDone() const { return status_ != OperationStatus::None; }
    OperationStatus Status() const { return status_; }
    // Empty unless failed.
    const std::string& OperationException() const { return error_; }
    // 0 to 1; 1 once done.
    float PercentComplete() const { return IsDone() ? 1.0f : (progress_ ? progress_() : 0.0f); }
    // Held by the caller (not yet released).
    bool IsValid() const { return !released_; }
    // Runs the main-thread work this operation waits for until it is done (blocks the caller,
    // main thread only). Returns undone, with a warning, when what is left needs a frame.
    void WaitForCompletion();
    // A wait object that ends when the operation is done.
    std::shared_ptr<engine::Wait> Wait();
    // Called when done, at once when already done.
    void OnCompleted(std::function<void()> callback);

    // Used by the catalog system.
    void SetProgressSource(std::function<float()> progress) { progress_ = std::move(progress); }
    void SetBlockingPump(std::function<bool()> pump) { pump_ = std::move(pump); }
    // Ignored once done. Runs the completion callbacks once (they are dropped afterwards, so a
    // callback that holds the operation makes no cycle), then releases when auto release is set.
    void FinishBase(OperationStatus status, std::string error);
    void MarkReleased() { released_ = true; }
    // Ends an operation that will never finish (the catalog system was reset): failed, and its
    // callbacks dropped without being called.
    void Abandon(std::string error);
    // `other` is abandoned with this one (an operation that waits on it).
    void AbandonAlso(std::weak_ptr<OperationBase> other) { abandonAlso_.push_back(std::move(other)); }
    // Drops the holds (onRelease) once; later calls do nothing.
    void Release();
    // Release right after the completion callbacks.
    void SetAutoRelease(bool autoRelease) { autoRelease_ = autoRelease; }
    std::function<void()> onRelease;  // drops the holds; run once by Release

private:
    OperationStatus status_ = OperationStatus::None;
    std::string error_;
    bool released_ = false;
    bool autoRelease_ = false;
    std::function<float()> progress_;
    std::function<bool()> pump_;  // one step of blocking work; false when nothing is left
    std::vector<std::function<void()>> completed_;
    std::vector<std::weak_ptr<OperationBase>> abandonAlso_;
};

template <class T>
class Operation final : public OperationBase {
public:
    const T& Result() const { return result_; }
    void Succeed(T result) {
        if (IsDone()) return;
        result_ = std::move(result);
        FinishBase(OperationStatus::Succeeded, {});
    }
    void Fail(std::string error) { FinishBase(OperationStatus::Failed, std::move(error)); }

private:
    T result_{};
};

template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(std::shared_ptr<catalog::Operation<T>> op) : op_(std::move(op)) {}

    bool IsValid() const { return op_ && op_->IsValid(); }
    bool IsDone() const { return op_ && op_->IsDone(); }
    OperationStatus Status() const { return op_ ? op_->Status() : OperationStatus::None; }
    // An empty handle reads as an operation that never started.
    const std::string& OperationException() const {
        static const std::string none;
        return op_ ? op_->OperationException() : none;
    }
    const T& Result() const {
        static const T none{};
        return op_ ? op_->Result() : none;
    }
    float PercentComplete() const { return op_ ? op_->PercentComplete() : 0.0f; }
    void WaitForCompletion() const {
        if (op_) op_->WaitForCompletion();
    }
    // An empty handle's wait ends at once.
    std::shared_ptr<engine::Wait> Wait() const {
        if (op_) return op_->Wait();
        struct Ended final : engine::Wait {
            bool KeepWaiting() override { return false; }
        };
        return std::make_shared<Ended>();
    }
    // `callback` gets this handle when the operation is done.
    void Completed(std::function<void(const Handle<T>&)> callback) const {
        if (!op_ || !callback) return;
        Handle self = *this;
        op_->OnCompleted([self, cb = std::move(callback)] { cb(self); });
    }
    std::shared_ptr<OperationBase> Operation() const { return op_; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.op_ == b.op_; }

    // A handle of another result type that completes with `convert(result)` of this one and
    // shares its holds: releasing the new handle releases the source operation.
    template <class U, class F>
    static Handle<T> Convert(const Handle<U>& from, F convert) {
        auto op = std::make_shared<catalog::Operation<T>>();
        auto source = from.Operation();
        if (!source) {
            op->Fail("no operation to convert");
            return Handle<T>(op);
        }
        op->SetProgressSource([source] { return source->PercentComplete(); });
        op->SetBlockingPump([source] {
            source->WaitForCompletion();
            return false;
        });
        op->onRelease = [source] { source->Release(); };
        source->AbandonAlso(op);
        // Weak: the source keeps its callbacks until it is done and must not keep this one alive.
        std::weak_ptr<catalog::Operation<T>> weak = op;
        from.Completed([weak, convert = std::move(convert)](const Handle<U>& done) {
            auto target = weak.lock();
            if (!target) return;
            if (done.Status() != OperationStatus::Succeeded) {
                target->Fail(done.OperationException());
                return;
            }
            try {
                target->Succeed(convert(done.Result()));
            } catch (const std::exception& e) {
                target->Fail(e.what());
            }
        });
        return Handle<T>(op);
    }

private:
    std::shared_ptr<catalog::Operation<T>> op_;
};

}  // namespace engine::catalog
