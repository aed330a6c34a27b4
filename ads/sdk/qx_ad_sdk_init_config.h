/*
 * A settings struct with a fluent builder that fills it in place. The builder makes the config up
 * front; each setter overwrites one field and returns the builder, so calls chain in any order.
 * Only the SDK key must be given, as the constructor argument. Fields not set keep their defaults:
 * null pointers, empty lists, and false flags apart from InitSuccessStartRequest.
 */
#pragma once
// What the host hands QxAdManager::InitSdk, made with its builder.
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/ad_interceptors.h"
#include "ads/sdk/host_interfaces.h"
#include "ads/sdk/i_ad_analysis_reporter.h"

namespace QxSdk::App {

struct QxAdSdkInitConfig {
    bool IsDebugProduct = false;
    std::string sdkKey;  // never logged
    std::string userID;
    bool IsGranted = false;
    bool verboseLoggingEnable = false;
    // The three host interfaces stay null unless set, and Build() doesn't check them.
    std::shared_ptr<IBasicAdProvider> BasicAdProvider;
    std::shared_ptr<IBasicPreferences> BasicPreferences;
    // The field has the name of its type, so the type is written App::IBrindex here and in the
    // builder; the bare name would mean the field.
    std::shared_ptr<App::IBrindex> IBrindex;
    std::vector<std::shared_ptr<AdLoad::IAdLoadInterceptor>> LoadInterceptors;
    std::vector<std::shared_ptr<AdLoad::IAdShowInterceptor>> ShowInterceptors;
    bool InitSuccessStartRequest = true;
    std::vector<std::shared_ptr<AdReport::IAdAnalysisReporter>> Reporters;

    class Builder {
    public:
        explicit Builder(std::string sdkKey) : config_(std::make_shared<QxAdSdkInitConfig>()) {
            config_->sdkKey = std::move(sdkKey);
        }
        Builder& SetIsDebugProduct(bool v) { return Set(config_->IsDebugProduct, v); }
        Builder& SetUserId(std::string v) { return Set(config_->userID, std::move(v)); }
        Builder& SetIsGranted(bool v) { return Set(config_->IsGranted, v); }
        Builder& SetVerboseLogging(bool v) { return Set(config_->verboseLoggingEnable, v); }
        Builder& SetBasicAdProvider(std::shared_ptr<IBasicAdProvider> v) {
            return Set(config_->BasicAdProvider, std::move(v));
        }
        Builder& SetBasicPreferences(std::shared_ptr<IBasicPreferences> v) {
            return Set(config_->BasicPreferences, std::move(v));
        }
        Builder& SetIBrindex(std::shared_ptr<App::IBrindex> v) {
            return Set(config_->IBrindex, std::move(v));
        }
        Builder& SetAdReporter(std::vector<std::shared_ptr<AdReport::IAdAnalysisReporter>> v) {
            return Set(config_->Reporters, std::move(v));
        }
        Builder& SetAdLoadInterceptors(std::vector<std::shared_ptr<AdLoad::IAdLoadInterceptor>> v) {
            return Set(config_->LoadInterceptors, std::move(v));
        }
        Builder& SetAdShowInterceptors(std::vector<std::shared_ptr<AdLoad::IAdShowInterceptor>> v) {
            return Set(config_->ShowInterceptors, std::move(v));
        }
        Builder& SetInitStartRequestConfig(bool v) { return Set(config_->InitSuccessStartRequest, v); }
        // The same configuration on every call; setters after it still change it.
        std::shared_ptr<QxAdSdkInitConfig> Build() { return config_; }

    private:
        // An rvalue string, list or pointer is moved into the field. The old value is replaced, so
        // a second call of a list setter drops the first list instead of adding to it.
        template <class T, class V>
        Builder& Set(T& field, V&& value) {
            field = std::forward<V>(value);
            return *this;
        }
        // Shared with the callers of Build(), so the config can outlive the builder.
        std::shared_ptr<QxAdSdkInitConfig> config_;
    };
};

}  // namespace QxSdk::App
