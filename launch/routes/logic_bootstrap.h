#pragma once
// Wires the game's services into the root router of the boot during launch: the HTTP route,
// "storage://" and "gs://", with the hooks that feed the analytics fan-out and the game-server
// event data. Main thread, once per boot; LogicBootstrapLaunchModule runs it.
//
// The common request data of "gs://" carries device ids: it is handed to the game-server
// service only and never logged.
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/context.h"
#include "engine/routine.h"
#include "net/gs/gs_user_info.h"
#include "remote_config/server_logs/i_es_common_fields_provider.h"
#include "remote_config/server_logs/i_server_log.h"
#include "teams/i_my_user_basic_info.h"
#include "teams/i_user_service.h"
#include "ui_binding/logic/ui_logic_interceptor.h"

namespace Corvane::Launch {

class LogicBootstrap {
public:
    // The file name, without extension, of the key-path store in the internal data folder.
    static constexpr const char* StorageName = "logic-storage";
    // Where the held game-server user info is kept in the store.
    static constexpr const char* UserInfoKeyPath = "gs.userinfo";
    // A game server for local play in place of the build settings': its websocket URL and, when
    // set, its magic ("0x" and hexadecimal digits).
    static constexpr const char* GameServerUrlVariable = "CORVANE_GAME_SERVER_URL";
    static constexpr const char* GameServerMagicVariable = "CORVANE_GAME_SERVER_MAGIC";

    // Writes purchase events for the log collector into a context's log, once one is set.
    class LogicServerLog final : public Infrastructure::ServerLogs::IServerLog {
    public:
        // Null by default, so nothing is written.
        static std::shared_ptr<Logic::Pb::IContext> Context();
        // Keeps a child context named "es" of `context`; null clears it.
        static void Context(const std::shared_ptr<Logic::Pb::IContext>& context);

        // Only events for exactly the log collector whose names begin with "iap_".
        void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override;
        void DoLog(int platform, const std::string& eventName, float value,
                   Logic::Dictionary& param) override;
    };

    // "qn_user_id": the held game-server user's id, empty while there is none.
    class LogicEsCommonFieldsProvider final
        : public Infrastructure::ServerLogs::Platforms::IEsCommonFieldsProvider {
    public:
        Logic::Dictionary EsCommonFields() override;
    };

    // Shows the popups of views that open through logic pages and pops them as they close; lets
    // every open, close and action go on.
    class UiLogicInterceptor final : public Logic::Ui::IUiLogicInterceptor {
    public:
        bool OnPrefabWillOpen(Logic::Ui::UiLogic* logic, const std::shared_ptr<Logic::Pb::IContext>& context,
                              const Logic::Ui::Event& event) override;
        void OnPrefabDidOpen(Logic::Ui::UiLogic* logic, const std::shared_ptr<Logic::Pb::IContext>& context,
                             engine::GameObject& view) override;
        void OnPrefabDidLoad(Logic::Ui::UiLogic* logic, const std::shared_ptr<Logic::Pb::IContext>& context,
                             engine::GameObject& view) override;
        bool OnPrefabWillClose(Logic::Ui::UiLogic* logic, const std::shared_ptr<Logic::Pb::IContext>& context,
                               engine::GameObject& view) override;
        bool OnWillAction(Logic::Ui::UiLogic& logic, const std::shared_ptr<Logic::Pb::IContext>& context,
                          const Logic::Ui::Event& event) override;
        void OnDidAction(Logic::Ui::UiLogic& logic, const std::shared_ptr<Logic::Pb::IContext>& context,
                         const Logic::Ui::Event& event) override;
    };

    LogicBootstrap() = delete;

    // The synchronous set-up. Needs the published boot and the build settings.
    static void Init();
    // Finishes the set-up on the routine host: the router's tags, the story and mini-game hooks,
    // the user-info subscription. Ends after one frame.
    static engine::Routine OnBootstrap();
    // Holds `info` and writes it at UserInfoKeyPath when, with the held check-in fields taken
    // over, it differs from the held one.
    static engine::Routine OnUpdateUserInfo(std::shared_ptr<Logic::Gs::GsUserInfo> info);

    static std::shared_ptr<Logic::Gs::GsUserInfo> CreateGsUserInfo(const Teams::IMyUserBasicInfo& info);
    // "region", "uuid", "afid", "v", "cuid", "gaid", "idfa", "idfv", "app_id", in that order.
    static Logic::Dictionary GetCommonDataDict(std::shared_ptr<Logic::Pb::IContext> ctx);

private:
    static void OnNewUser(const std::shared_ptr<Logic::Pb::IContext>& ctx, const std::string& name,
                          const Logic::Object& data);
    static void OnUserBasicInfo(const Teams::Response<Teams::IMyUserBasicInfo>& response);
    // Builds and posts OnUpdateUserInfo for the basic info.
    static void PostUpdate(const Teams::IMyUserBasicInfo& basic);

    // The view logic's interceptor that shows and pops popups as logic pages open and close.
    static void AddUiLogicInterceptor();
    // "app://", between "storage://" and "gs://".
    static void AttachAppService(Logic::Pb::IBoot& boot);
    // The app data's "gs", "network" path, kept at the network state.
    static void FollowNetworkState(const std::shared_ptr<Logic::Pb::IContext>& ctx);
};

}  // namespace Corvane::Launch
