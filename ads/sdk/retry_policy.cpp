/*
 * Keeps one ad format supplied with loads through two timers set on the host's ad provider: a
 * one-shot retry after a failure and a check that sets itself again. Both end in the same stored
 * action, told apart by the source text they pass. Each timer is cancelled by its tag before it is
 * set, so at most one of each kind is pending. The timers call back through a raw pointer to the
 * policy, which is why the destructor has to cancel them.
 */
#include "ads/sdk/retry_policy.h"

#include <algorithm>
#include <cmath>

#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_type_find_strategy.h"
#include "engine/time.h"

namespace QxSdk::AdLoad {

std::string RetryPolicyContext::GetTag() const {
    return AdTypeName(adType_) + (strategy_ ? strategy_->ClassName() : std::string());
}

// The added 1 keeps a reading at time zero apart from 0, which means no request: 0 s gives 1 and
// 1.5 s gives 1501. It cancels out when two readings are subtracted.
std::int64_t RetryPolicyContext::SteadyNowMillis() {
    return static_cast<std::int64_t>(std::llround(engine::Time::RealtimeSinceStartup() * 1000.0)) + 1;
}

bool RetryAdTypeCondition::Match(const RetryPolicyContext& context) {
    auto* strategy = context.AdTypeFindStrategy();
    if ((strategy && strategy->IsReady()) || context.lastLoadFailTimestamp == 0) return false;
    // Whole milliseconds, so the match starts at 64,000 elapsed: 63.9 s is too early, 64.0 s is
    // enough.
    return RetryPolicyContext::SteadyNowMillis() - context.lastLoadFailTimestamp > 63'999;
}

std::unique_ptr<RetryPolicy> RetryPolicy::Builder::Build() {
    std::unique_ptr<RetryPolicy> policy(new RetryPolicy(context_));
    policy->limitRetryCount = limit_;
    policy->retryAction_ = action_;
    policy->_conditions = conditions_;
    return policy;
}

RetryPolicy::RetryPolicy(RetryPolicyContext ctx)
    : context(std::move(ctx)), retryTag("retry_" + context.GetTag()), loopTag("loop_" + context.GetTag()) {}

RetryPolicy::~RetryPolicy() {
    Destroy();
}

std::unique_ptr<RetryPolicy> RetryPolicy::CreateFromAdType(AdType adType,
                                                           AdUnitId::QxAdTypeFindStrategy* strategy) {
    auto service = QxAdManager::LoadService();
    // Held weakly, so a pending retry does not keep the service alive and does nothing once it is
    // gone.
    std::weak_ptr<QxAdLoadService> weak = service;
    return Builder(RetryPolicyContext(adType, strategy))
        .SetMaxNumberOfRetries(6)
        .SetRetryAction([weak](const std::string& id, AdType type, const std::string& source) {
            if (auto s = weak.lock()) s->LoadAdUnitID(id, type, source);
        })
        .SetRetryConditions({std::make_shared<RetryAdTypeCondition>()})
        .Build();
}

void RetryPolicy::SetLoadStartTime() {
    context.lastLoadFailTimestamp = RetryPolicyContext::SteadyNowMillis();
}

void RetryPolicy::Retry(float minimumSeconds) {
    ++retryAttempCount;
    auto provider = QxAdManager::BasicAdProvider();
    if (!provider) return;
    App::AdAction action(this, &RetryPolicy::RetryAction);
    provider->CancelDispatchByTag(action, retryTag);
    // The count was raised above, so with a limit of 6 the first failure waits 2^1 = 2 s and the
    // sixth and later ones 2^6 = 64 s.
    const int exponent = std::min(limitRetryCount, retryAttempCount);
    provider->DispatchAfter(std::max(static_cast<float>(std::pow(2.0, exponent)), minimumSeconds), action,
                            retryTag);
}

void RetryPolicy::RetryAction() {
    if (retryAction_ && context.AdTypeFindStrategy())
        retryAction_(context.AdTypeFindStrategy()->GetUnitId(), context.GetAdType(), "request_fail");
}

void RetryPolicy::StartLookCheckAction() {
    if (!isInLooping) LoopCheckRetryAction();
}

void RetryPolicy::LoopCheckRetryAction() {
    isInLooping = true;
    bool all = true;
    for (const auto& c : _conditions) {
        // The first condition that fails ends the round's questions; with no conditions at all,
        // `all` stays true and the round loads.
        if (!all) break;
        all = c->Match(context);
    }
    if (all && retryAction_ && context.AdTypeFindStrategy())
        retryAction_(context.AdTypeFindStrategy()->GetUnitId(), context.GetAdType(), "empty_pool");
    if (auto provider = QxAdManager::BasicAdProvider()) {
        App::AdAction loop(this, &RetryPolicy::LoopCheckRetryAction);
        provider->CancelDispatchByTag(loop, loopTag);
        provider->DispatchAfter(30.0f, loop, loopTag);
    }
}

// Clearing the stamp also keeps the pool check from matching until the next SetLoadStartTime.
void RetryPolicy::Destroy() {
    retryAttempCount = 0;
    isInLooping = false;
    context.lastLoadFailTimestamp = 0;
    if (auto provider = QxAdManager::BasicAdProvider()) {
        provider->CancelDispatchByTag(App::AdAction(this, &RetryPolicy::RetryAction), retryTag);
        provider->CancelDispatchByTag(App::AdAction(this, &RetryPolicy::LoopCheckRetryAction), loopTag);
    }
}

}  // namespace QxSdk::AdLoad
