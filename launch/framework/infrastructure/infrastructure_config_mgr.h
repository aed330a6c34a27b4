#pragma once
// Hands out the build settings. The game's launch manager calls Init() in its before-launch
// hook, before anything reads a setting; reading one before Init() throws std::logic_error.
//
//   InfrastructureConfigMgr::Instance().Init();
//   auto magic = InfrastructureConfigMgr::Instance().GameServerMagic();
#include <cstdint>
#include <optional>
#include <string>

#include "core/pattern/singleton.h"
#include "launch/framework/infrastructure/infrastructure_config.h"
#include "launch/framework/infrastructure/product_config.h"

namespace Basic::Infrastructure {

class InfrastructureConfigMgr : public QxLib::Basic::Pattern::Singleton<InfrastructureConfigMgr> {
public:
    InfrastructureConfigMgr() = default;

    // Loads the packaged settings once (InfrastructureConfig::LoadInfrastructureConfig); a
    // second call does nothing.
    void Init();

    const std::string& RemoteConfigUrl() const { return Config().ConfigUrl; }
    const std::string& ConservativeCsvUrl() const { return Config().ConservativeCsvUrl; }
    const std::string& RemoteCmsUrl() const { return Config().CmsUrl; }
    const std::string& ABTestConfigUrl() const { return Config().ABRequestUrl; }
    const std::string& ABTestActionUrl() const { return Config().ABSendActionUrl; }
    const std::string& ABTestSecret() const { return Config().ABSecret; }
    const std::string& EsUrl() const { return Config().EsUrl; }
    const std::string& EsSecret() const { return Config().EsSecret; }
    const std::string& FlurryKey() const { return Config().FlurryKey; }
    std::int32_t ConsoleLogType() const { return Config().ConsoleLogType; }
    const std::string& AppsFlyerKey() const { return Config().AppsFlyerKey; }
    const std::string& AppleId() const { return Config().AppleId; }
    const std::string& GitCommitId() const { return Config().GitCommitId; }
    const std::string& SdkZeltAppId() const { return Config().SdkZeltAppId; }
    const std::string& SdkZeltServerId() const { return Config().SdkZeltServerId; }
    const Basic::Infrastructure::ProductConfig& ProductConfig() const { return Config().ProductConfig; }
    const std::string& GameServerUrl() const { return Config().GameServerUrl; }
    const std::string& GameServerAppId() const { return Config().GameServerAppId; }
    const std::string& PrivacyPolicy() const { return Config().PrivacyPolicy; }
    const std::string& TermsOfService() const { return Config().TermsOfService; }
    std::int32_t BrindexTimeoutMs() const { return Config().BrindexTimeoutMs; }
    // Where the "logger://" service copies raw texts; empty when it copies them nowhere.
    const std::string& LogicLoggerTcpAddress() const { return Config().LogicLoggerTcpAddress; }
    bool AllowHttpImages() const { return Config().AllowHttpImages; }
    // The second ads network's built-in ids, handed to the ad layer by its host.
    const std::string& AmazonAppId() const { return Config().AmazonAppId; }
    const std::string& AmazonBannerSlotId() const { return Config().AmazonBannerSlotId; }
    const std::string& AmazonInterstitialSlotId() const { return Config().AmazonInterstitialSlotId; }
    const std::string& AmazonRewardSlotId() const { return Config().AmazonRewardSlotId; }

    // The mediation service's SDK key (never logged) and the video-ad network's account id.
    const std::string& AdSdkKey() const { return Config().AdSdkKey; }
    const std::string& VideoAdGameId() const { return Config().VideoAdGameId; }
    // ConfigType, lower-cased, is "debug".
    bool IsTestEnv() const;

    // The setting from its third character on, read as hexadecimal: the first two characters
    // (written "0x") are skipped whatever they hold. A setting shorter than that or with any
    // character that is not a hexadecimal digit throws std::invalid_argument; a value above
    // 0xFFFF throws std::overflow_error.
    std::uint16_t GameServerMagic() const;

private:
    const InfrastructureConfig& Config() const;

    std::optional<InfrastructureConfig> _config;
};

}  // namespace Basic::Infrastructure
