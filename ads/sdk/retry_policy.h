#pragma once
// Per format strategy: reloads after a failed load with a growing delay (2, 4, ... 64 s) and
// every 30 s checks whether the format has gone without an ad and without a request for a
// minute. Request times are stamped on a steady clock, so a change of the wall clock neither
// fires nor stalls the check.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/ad_type.h"

namespace QxSdk::AdUnitId {
class QxAdTypeFindStrategy;
}

namespace QxSdk::AdLoad {

class RetryPolicyContext {
public:
    RetryPolicyContext(AdType adType, AdUnitId::QxAdTypeFindStrategy* strategy)
        : adType_(adType), strategy_(strategy) {}
    AdType GetAdType() const { return adType_; }
    AdUnitId::QxAdTypeFindStrategy* AdTypeFindStrategy() const { return strategy_; }
    std::string GetTag() const;

    // Steady milliseconds of the last load request started; 0 = none.
    std::int64_t lastLoadFailTimestamp = 0;

    // Steady milliseconds, never 0 (the engine's real time, which tests drive with its clock).
    static std::int64_t SteadyNowMillis();

private:
    AdType adType_;
    AdUnitId::QxAdTypeFindStrategy* strategy_;
};

class RetryCondition {
public:
    virtual ~RetryCondition() = default;
    virtual bool Match(const RetryPolicyContext& context) = 0;
};

class RetryAdTypeCondition final : public RetryCondition {
public:
    bool Match(const RetryPolicyContext& context) override;
};

class RetryPolicy {
public:
    using RetryActionFn = std::function<void(const std::string&, AdType, const std::string&)>;

    class Builder {
    public:
        explicit Builder(RetryPolicyContext context) : context_(std::move(context)) {}
        Builder& SetRetryAction(RetryActionFn action) {
            action_ = std::move(action);
            return *this;
        }
        Builder& SetMaxNumberOfRetries(int count) {
            limit_ = count;
            return *this;
        }
        Builder& SetRetryConditions(std::vector<std::shared_ptr<RetryCondition>> conditions) {
            for (auto& c : conditions) conditions_.push_back(std::move(c));
            return *this;
        }
        std::unique_ptr<RetryPolicy> Build();

    private:
        RetryPolicyContext context_;
        RetryActionFn action_;
        int limit_ = 6;
        std::vector<std::shared_ptr<RetryCondition>> conditions_;
    };

    static std::unique_ptr<RetryPolicy> CreateFromAdType(AdType adType,
                                                         AdUnitId::QxAdTypeFindStrategy* strategy);
    ~RetryPolicy();

    void SetLoadStartTime();
    // Reloads after the back-off delay, or after `minimumSeconds` when that is longer.
    void Retry(float minimumSeconds = 0.0f);
    void Reset() { retryAttempCount = 0; }
    void StartLookCheckAction();
    void LoopCheckRetryAction();
    void Destroy();

    int limitRetryCount = 6;
    int retryAttempCount = 0;
    bool isInLooping = false;
    RetryPolicyContext context;
    const std::string retryTag;
    const std::string loopTag;

private:
    explicit RetryPolicy(RetryPolicyContext ctx);
    void RetryAction();

    RetryActionFn retryAction_;
    std::vector<std::shared_ptr<RetryCondition>> _conditions;
};

}  // namespace QxSdk::AdLoad
