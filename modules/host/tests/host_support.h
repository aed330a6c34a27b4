#pragma once
// The host APIs in tests: the game's action table on a test store (state/rules' fixture), with
// every service the host forwards to put back to its stand-in before and after each test.
#include <gtest/gtest.h>

#include <memory>

#include "activities/activity_zur_helper.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/behaviour.h"
#include "engine/platform/preferences.h"
#include "home/popup_stack/home_services.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "level/session/in_game_service.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/host/tile_service.h"
#include "remote_config/brindex/qx_db_util.h"
#include "shop/iap_helper.h"
#include "state/rules/tests/actions_test_support.h"
#include "teams/ui_module.h"

namespace hosttest {

using actionstest::AssetEnum;

inline void ResetHostServices() {
    ZurTile::TileService::ResetForTests();
    Corvane::Home::IHomeServices::SetInstance(nullptr);
    Corvane::Home::Level::IInGameService::SetInstance(nullptr);
    Corvane::Home::Level::GamePlayPlugins::Plugins().clear();
    Corvane::Shop::IIAPHelper::SetInstance(nullptr);
    Corvane::Activities::ActivityZurHelper::SetLookup(nullptr);
    Teams::UiModule::Initialize({});
    Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil::ResetForTests();
    Zur::IZurActService::ResetForTests();
    RuvelCoroutine::ResetForTests();
    Corvane::Assets::Bootstrap::ResetForTests();
}

// A live behaviour to run routines on.
class RoutineHost final : public engine::Behaviour {};

class HostTest : public actionstest::ActionsTest {
protected:
    HostTest() {
        ResetHostServices();
        StartGame();
    }
    ~HostTest() override {
        ResetHostServices();
        engine::Preferences::ResetForTests();
    }
};

}  // namespace hosttest
