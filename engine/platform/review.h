#pragma once
// The store's in-app review, in its two steps: request a review flow (a token, or an error),
// then launch it with the token. Answers come on the main thread in a later frame. The desktop
// has no store, so the default service answers every request with an error; tests install a
// ScriptedReviewService.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ReviewInfo {
    std::string token;
};

// A token, or none with the error text.
using ReviewRequestCallback = std::function<void(std::optional<ReviewInfo> info, std::string error)>;

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual void RequestReviewFlow(ReviewRequestCallback onResult) = 0;
    // `onDone` runs once the flow has ended (the player may or may not have rated).
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) = 0;
};

class UnavailableReviewService final : public IReviewService {
public:
    void RequestReviewFlow(ReviewRequestCallback onResult) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) override;
};

// Requests succeed with tokens "review-1", "review-2", ... unless an error is queued.
class ScriptedReviewService final : public IReviewService {
public:
    void RequestReviewFlow(ReviewRequestCallback onResult) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) override;

    // The next request fails with this error.
    void QueueRequestError(std::string error) { errors_.push_back(std::move(error)); }
    int RequestCount() const { return requests_; }
    // The tokens launched, oldest first.
    const std::vector<std::string>& Launched() const { return launched_; }

private:
    std::deque<std::string> errors_;
    int requests_ = 0;
    std::vector<std::string> launched_;
};

// Main thread.
class Review {
public:
    // An UnavailableReviewService until SetService; null brings it back.
    static IReviewService& Service();
    static void SetService(std::shared_ptr<IReviewService> service);
};

}  // namespace engine
