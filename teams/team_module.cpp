/*
 * Keeps the host's three services in one process-wide record, which Initialize replaces as a whole
 * and the lookups copy from. A caller that holds a looked-up pointer keeps that service alive even
 * after the record is replaced. The event fields are cached apart from this record, so neither
 * Initialize nor ResetForTests touches them.
 */
#include "teams/team_module.h"

#include <utility>

#include "core/platform/qx_preferences.h"

namespace Teams {
namespace {

struct Host {
    std::shared_ptr<ICorvaneService> service;
    std::shared_ptr<IConfigClient> client;
    std::shared_ptr<IConfigServer> server;
};

// Left alive at exit: team views may still ask for the services while the process ends.
Host& TheHost() {
    static auto* host = new Host();
    return *host;
}

}  // namespace

void TeamModule::Initialize(std::shared_ptr<ICorvaneService> corvaneService,
                            std::shared_ptr<IConfigClient> configClient,
                            std::shared_ptr<IConfigServer> configServer) {
    TheHost() = Host{std::move(corvaneService), std::move(configClient), std::move(configServer)};
}

std::shared_ptr<ICorvaneService> TeamModule::CorvaneService() {
    return TheHost().service;
}

std::shared_ptr<IConfigClient> TeamModule::ConfigClient() {
    return TheHost().client;
}

std::shared_ptr<IConfigServer> TeamModule::ConfigServer() {
    return TheHost().server;
}

const Logic::Dictionary& TeamModule::EsCommonFields() {
    // The lambda runs on the first call only, so a preference changed after that is not seen until
    // the next run of the process.
    static const Logic::Dictionary fields = [] {
        using QxFramework::QxPreferences;
        return Logic::Dictionary{
            {"team_id", QxPreferences::GetString("TeamReportCommonParamTeamId", "unjoined")},
            {"team_job", QxPreferences::GetString("TeamReportCommonParamTeamJob", "unjoined")},
            {"free_lives_num", QxPreferences::GetInt("TeamReportCommonParamFreeLives", 0)}};
    }();
    return fields;
}

void TeamModule::ResetForTests() {
    TheHost() = Host{};
}

}  // namespace Teams
