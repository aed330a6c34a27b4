#include "remote_config/reporter/game_reports.h"

#include <memory>
#include <utility>

#include "remote_config/key_data/active_user_log.h"
#include "remote_config/key_data/key_data_report.h"
#include "remote_config/reporter/bi_reporter.h"
#include "remote_config/reporter/corvane_es_common_fields.h"
#include "remote_config/reporter/persist_info.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "state/store/corvane_durnel.h"
#include "state/store/reporter.h"

namespace Corvane::KeyLog {

void StartGameReports(GameFieldSources sources) {
    Infrastructure::KeyLog::ActiveUserLog::InitData();
    Infrastructure::ServerLogs::Platforms::EsAppCommonFields::RegisterProvider(
        std::make_unique<CorvaneEsCommonFields>(std::move(sources)));
    ServerData::IReporter::SetInstance(std::make_shared<Reporter::BiReporter>());
    // The observers need the store's tree; a launch without a store has nothing to watch.
    if (!ServerData::Durnel::InitFinished()) return;
    // Lives for the process: it watches the purchase value until the end.
    static auto* keyData = new Infrastructure::KeyData::KeyDataReport;
    keyData->Init();
    PersistInfoSaveManager::Instance().Init();
}

}  // namespace Corvane::KeyLog
