#pragma once
// Starts the attribute store on its save file in the internal files folder (an older install's
// file moved there first) and ends once the player state is loaded. When saved progress was
// there but none of it could be read, the player is told in a dialog (the launch goes on).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "launch/framework/manager/launch_module_base.h"
#include "state/store/durnel.h"
#include "state/store/durnel_config.h"

namespace Basic::Launch {

class DurnelLaunchModule_Sync final : public LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "DurnelSync";
    static constexpr const char* SaveFileName = "LinkRootAttr.buf";
    // The notice of saved progress that could not be read.
    static constexpr const char* ProgressLostTitle = "Your progress could not be read";
    static constexpr const char* ProgressLostText =
        "The saved game on this device is damaged, so the game starts again from the beginning.";
    static constexpr const char* ProgressLostButton = "OK";

    using ActionCollectionType =
        std::function<std::unique_ptr<::Infrastructure::Durnel::Action::Actions::ActionCollection>()>;
    using SaveConfigFunction = std::function<::Infrastructure::Durnel::SaveConfig()>;

    // `saveConfig` may be empty: a new SaveConfig (type 0, frame count 0) is used.
    DurnelLaunchModule_Sync(std::shared_ptr<::Infrastructure::Durnel::Durnel> durnel,
                            const google::protobuf::FieldDescriptor* rootAttrType,
                            ActionCollectionType actionCollectionType,
                            std::shared_ptr<::Infrastructure::Durnel::IRootAttrLoaded> rootAttrLoaded,
                            SaveConfigFunction saveConfig);

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;

    const std::string& ConfigPath() const { return _configPath; }
    // What the store was started with; none before the routine ran.
    const std::optional<::Infrastructure::Durnel::Config>& StoreConfig() const { return storeConfig_; }

private:
    static void ShowProgressLostNotice();

    std::shared_ptr<::Infrastructure::Durnel::Durnel> durnel_;
    const google::protobuf::FieldDescriptor* rootAttrType_;
    ActionCollectionType actionCollectionType_;
    std::shared_ptr<::Infrastructure::Durnel::IRootAttrLoaded> rootAttrLoaded_;
    SaveConfigFunction saveConfig_;
    std::string _configPath;
    std::optional<::Infrastructure::Durnel::Config> storeConfig_;
};

}  // namespace Basic::Launch
