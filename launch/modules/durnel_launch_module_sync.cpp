/*
 * Moves an older save into internal storage, builds the store's configuration from the parts given
 * to the constructor, starts the store with it and waits, frame by frame, for its finish callback.
 * Only then is the loop thread asked whether progress was lost, and the module finishes last,
 * notice or no notice.
 */
#include "launch/modules/durnel_launch_module_sync.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/platform/data_migrate_util.h"
#include "core/platform/file_utils.h"
#include "engine/platform/dialogs.h"
#include "state/store/durnel_loop_thread.h"

namespace Basic::Launch {

DurnelLaunchModule_Sync::DurnelLaunchModule_Sync(
    std::shared_ptr<::Infrastructure::Durnel::Durnel> durnel,
    const google::protobuf::FieldDescriptor* rootAttrType, ActionCollectionType actionCollectionType,
    std::shared_ptr<::Infrastructure::Durnel::IRootAttrLoaded> rootAttrLoaded, SaveConfigFunction saveConfig)
    : durnel_(std::move(durnel)),
      rootAttrType_(rootAttrType),
      actionCollectionType_(std::move(actionCollectionType)),
      rootAttrLoaded_(std::move(rootAttrLoaded)),
      saveConfig_(std::move(saveConfig)) {}

void DurnelLaunchModule_Sync::ShowProgressLostNotice() {
    std::string kept;
    // Only the file name is shown, not the path. Each name brings its own leading newline, so the
    // text stays empty when nothing was kept and the extra sentence is left out.
    for (const std::string& file : ::Infrastructure::Durnel::DurnelLoopThread::Instance().KeptAside())
        kept += "\n" + std::filesystem::path(file).filename().string();
    std::string message = ProgressLostText;
    if (!kept.empty()) message += "\nThe damaged files are kept in the game's data folder as:" + kept;
    // Nothing waits for the answer: the launch goes on while the player reads it.
    engine::Dialogs::Show({ProgressLostTitle, message, {ProgressLostButton}, 0}, [](int) {});
}

engine::Routine DurnelLaunchModule_Sync::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    Begin();
    if (!durnel_) throw std::invalid_argument("DurnelLaunchModule_Sync: no store to start");
    // Has to run before the store starts, because the path built next points into the internal
    // folder.
    QxFramework::DataMigrateUtil::MigrateDataToInternalStorage(SaveFileName);
    _configPath =
        (std::filesystem::path(QxFramework::FileUtils::InternalPersistentDataPath()) / SaveFileName).string();
    const ::Infrastructure::Durnel::SaveConfig save =
        saveConfig_ ? saveConfig_() : ::Infrastructure::Durnel::SaveConfig{};

    ::Infrastructure::Durnel::Config config;
    config.PersistentFilePath = _configPath;
    config.SaveType = save.SaveType;
    config.SaveFrameCount = save.SaveFrameCount;
    config.RootAttrType = rootAttrType_;
    config.ActionCollectionType = actionCollectionType_;
    config.RootAttrLoaded = rootAttrLoaded_;
    // Copied for StoreConfig() before the original is moved into Init.
    storeConfig_ = config;

    // The callback shares ownership of the flag, so it can still write to it if the routine is
    // gone by then. If Init calls back at once, the loop below waits no frame.
    auto finished = std::make_shared<bool>(false);
    durnel_->Init(std::move(config), [finished] { *finished = true; });
    while (!*finished) co_yield engine::NextFrame;
    if (::Infrastructure::Durnel::DurnelLoopThread::Instance().ProgressLost()) ShowProgressLostNotice();
    Finish(callback);
}

}  // namespace Basic::Launch
