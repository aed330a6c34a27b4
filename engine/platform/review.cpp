/*
 * Answers review requests with no platform store behind it: one service refuses each request, the
 * other gives numbered tokens or errors queued beforehand. Both send their results through the two
 * helpers below, which post to the main thread instead of calling back directly. The installed
 * service sits in one function-local slot that is filled on first use.
 */
#include "engine/platform/review.h"

#include <utility>

#include "engine/main_thread.h"

namespace engine {
namespace {

void Answer(ReviewRequestCallback onResult, std::optional<ReviewInfo> info, std::string error) {
    if (!onResult) return;
    // The task owns the callback and its arguments, because the caller's objects may be gone when
    // it runs.
    MainThread::Post([onResult = std::move(onResult), info = std::move(info), error = std::move(error)] {
        onResult(info, error);
    });
}

void Done(std::function<void()> onDone) {
    if (onDone) MainThread::Post(std::move(onDone));
}

}  // namespace

void UnavailableReviewService::RequestReviewFlow(ReviewRequestCallback onResult) {
    Answer(std::move(onResult), std::nullopt, "in-app review is not available on this platform");
}

void UnavailableReviewService::LaunchReviewFlow(const ReviewInfo&, std::function<void()> onDone) {
    Done(std::move(onDone));
}

void ScriptedReviewService::RequestReviewFlow(ReviewRequestCallback onResult) {
    ++requests_;
    if (!errors_.empty()) {
        std::string error = std::move(errors_.front());
        errors_.pop_front();
        Answer(std::move(onResult), std::nullopt, std::move(error));
        return;
    }
    // Failed requests count too: after one queued error the first token is "review-2".
    Answer(std::move(onResult), ReviewInfo{"review-" + std::to_string(requests_)}, {});
}

void ScriptedReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) {
    launched_.push_back(info.token);
    Done(std::move(onDone));
}

namespace {
std::shared_ptr<IReviewService>& Installed() {
    static std::shared_ptr<IReviewService> service;
    return service;
}
}  // namespace

IReviewService& Review::Service() {
    auto& s = Installed();
    if (!s) s = std::make_shared<UnavailableReviewService>();
    return *s;
}

void Review::SetService(std::shared_ptr<IReviewService> service) {
    // This drops the slot's share of the previous service, so a reference kept from Service()
    // stays valid only while another owner holds that service.
    Installed() = std::move(service);
}

}  // namespace engine
