#pragma once
// Asks for privacy consent where it is needed; ends when the player has accepted (at once for
// a player who needs not, or has already, or when the ads SDK's own consent flow takes over).
#include <functional>
#include <memory>
#include <string>

#include "launch/framework/manager/launch_module_base.h"

namespace Basic::Launch {

class GdprLaunchModule final : public LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "Gdpr";
    static constexpr const char* GoogleCmpKey = "google_CMP";
    // A configuration bool by key.
    using ConfigBool = std::function<bool(const std::string& key)>;

    explicit GdprLaunchModule(ConfigBool configBool) : configBool_(std::move(configBool)) {}

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;
    // While the consent dialog is open.
    bool WaitsForPlayer() const override { return asking_; }

private:
    ConfigBool configBool_;
    bool asking_ = false;
    LaunchModuleFinishCallback callback_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Basic::Launch
