#pragma once
// The build settings of the game: service addresses, SDK keys and ids, the game-server address
// and handshake value, the policy pages and the remote-configuration start-up timeout.
//
// The packaged copy is content/BasicModuleConfig/InfrastructureConfig.json, one JSON object
// whose members are the fields below by name ("ProductConfig" is a nested object). The values
// come with the build; the defaults here are the ones the packaged file carries, so that a
// missing file still starts. Secrets (ABSecret, EsSecret, the SDK keys, the storage codec key) are never
// logged.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launch/framework/infrastructure/product_config.h"

namespace Basic::Infrastructure {

// A settings file that cannot be read as it stands. Names the file and, for a bad member, the
// field; never a value.
class InfrastructureConfigError : public std::runtime_error {
public:
    InfrastructureConfigError(std::string file, std::string field, const std::string& what)
        : std::runtime_error(what), file_(std::move(file)), field_(std::move(field)) {}
    const std::string& File() const { return file_; }
    const std::string& Field() const { return field_; }  // empty when the whole file is at fault

private:
    std::string file_;
    std::string field_;
};

class InfrastructureConfig {
public:
    static constexpr const char* InfrastructureConfigPath = "BasicModuleConfig/InfrastructureConfig";
    static constexpr const char* DefaultPath = "Assets/Resources/BasicModuleConfig/Corvane";

    std::string ConfigType;
    std::string ConfigUrl;
    std::string ConservativeCsvUrl;
    std::string CmsUrl;
    std::string ABRequestUrl;
    std::string ABSendActionUrl;
    std::string ABSecret;
    std::string EsUrl;
    std::string EsSecret;
    std::string FlurryKey;
    std::int32_t ConsoleLogType = 0;
    std::string AppsFlyerKey;
    std::string AppleId;
    std::string GameServerUrl;  // formerly serialised as "GsBaseUrl"
    std::string GameServerMagic = "0x0000";
    std::string GameServerAppId;  // formerly serialised as "GsAppId"
    std::string GitCommitId;
    std::string SdkZeltAppId;
    std::string SdkZeltServerId;
    std::string PrivacyPolicy;
    std::string TermsOfService;
    std::string ConfigCsvDirName;
    Basic::Infrastructure::ProductConfig ProductConfig;
    std::int32_t BrindexTimeoutMs = 0;
    // The key (32 bytes) and vector (16 bytes) that earlier builds wrote the key-path stores
    // with, when not the built-in pair; only read with. The stores write with the install's own
    // key (AesStringCrypto::Default). Empty: the built-in pair.
    std::string StorageCryptoKey;
    std::string StorageCryptoIv;
    // "host:port" of the line listener the "logger://" service copies raw texts to; empty: none.
    std::string LogicLoggerTcpAddress;
    // Whether views may show pictures from plain "http://" addresses (test and debug builds);
    // "https://" ones are always allowed.
    bool AllowHttpImages = false;
    // The second (bidding) ads network's own app and slot ids; empty: none built in.
    std::string AmazonAppId;
    std::string AmazonBannerSlotId;
    std::string AmazonInterstitialSlotId;
    std::string AmazonRewardSlotId;
    // The mediation service's SDK key and the video-ad network's account id; empty: none built in.
    std::string AdSdkKey;
    std::string VideoAdGameId;

    bool operator==(const InfrastructureConfig&) const = default;

    // "Assets/Resources/BasicModuleConfig/" + ConfigCsvDirName.
    std::string ConfigCsvDir() const;

    // The packaged settings: the JSON file for InfrastructureConfigPath in the content folder.
    // A missing file gives the defaults. A file that is not JSON gives the defaults; a member of
    // the wrong type keeps that field's default while the others load. Each problem is written
    // to the engine log as an error naming the file and field (the loggers of the log manager
    // are not registered yet when the settings load).
    static InfrastructureConfig LoadInfrastructureConfig();
    static InfrastructureConfig LoadInfrastructureConfig(const std::filesystem::path& file);
    static std::filesystem::path PackagedFile();

    // Reads settings text; every problem found is appended to `errors` (see above).
    static InfrastructureConfig FromJson(std::string_view text, const std::string& source,
                                         std::vector<InfrastructureConfigError>& errors);

    // Build tools only. Sets ConsoleLogType, then applies the rows of
    // workingFolder/ConfigCsvDir()/platformString/basic_config_{debug|release}.csv (columns "Key"
    // and "Value", header first): a row sets the text field named by its key, then the field its
    // key maps to in the build table, which wins. Throws InfrastructureConfigError when the
    // table cannot be read.
    void SetRuntimeSettings(bool isDebug, std::int32_t consoleLogType, std::string_view platformString,
                            const std::filesystem::path& workingFolder = std::filesystem::current_path());
    void SetGitCommitID(std::string commitId);
    // Removes workingFolder/ConfigCsvDir(). Refuses (std::logic_error) while ConfigCsvDirName is
    // empty, since the folder would then be the one that holds the settings themselves.
    void DeleteConfigCsv(const std::filesystem::path& workingFolder = std::filesystem::current_path()) const;
};

}  // namespace Basic::Infrastructure
