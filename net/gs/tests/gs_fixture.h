#pragma once
// A boot with a store, the local game server with its check-in, and a game-server client and
// "gs://" service over a facade of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage.h"
#include "core/logic/storage/storage_service.h"
#include "core/logic/value.h"
#include "engine/engine.h"
#include "engine/platform/connectivity.h"
#include "net/gs/gs.h"
#include "net/gs/gs_service.h"
#include "net/gs/gs_ws_client.h"
#include "net/gs/testing/gs_checkin_answers.h"
#include "net/ws/network.h"
#include "net/ws/rn_log.h"
#include "net/ws/ruvel_net.h"
#include "net/ws/testing/ws_test_server.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace gstest {

constexpr std::uint16_t kMagic = 0x2A17;

struct Answer {
    int calls = 0;
    Logic::Object value;
    std::exception_ptr error;
};

class GsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        RuvelNet::Network::Settings settings;
        settings.reopenDelaySeconds = 0;
        settings.reopenDelayLimitSeconds = 0;
        RuvelNet::Network::SetSettings(settings);
        Logic::Gs::Gs::ResetForTests();
        NewBoot();
        server = std::make_unique<RuvelNet::testing::WsTestServer>(kMagic);
        checkin = std::make_unique<Logic::Gs::testing::GsCheckinAnswers>(*server);
    }

    void TearDown() override {
        Stop();
        server.reset();
        engine::Connectivity::ClearOverride();
        RuvelNet::Network::SetSettings({});
        RuvelNet::RnLog::SetLogger(nullptr);
        Logic::Gs::Gs::ResetForTests();
    }

    void NewBoot() {
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        boot->Use(Logic::Storage::Storage::Pattern,
                  std::make_shared<Logic::Storage::StorageService>((temp.Path() / "store").string()));
        boot->On(Logic::Gs::Gs::EventNewUser,
                 [this](const std::shared_ptr<Logic::Pb::IContext>&, const std::string&,
                        const Logic::Object&) { ++newUsers; });
        boot->On(Logic::Gs::Gs::EventNetwork,
                 [this](const std::shared_ptr<Logic::Pb::IContext>&, const std::string&,
                        const Logic::Object&) { networkStates.push_back(Logic::Gs::Gs::GetNetworkState()); });
    }

    // The client and service of one launch on the local server.
    void Start(Logic::Gs::GsService::EventSink sink = nullptr) {
        net = std::make_unique<RuvelNet::RuvelNet>();
        client = std::make_shared<Logic::Gs::GsWsClient>(ServerUrl(), kMagic, *net);
        service = std::make_shared<Logic::Gs::GsService>(
            client,
            [this](std::shared_ptr<Logic::Pb::IContext>) {
                ++commonAsked;
                return Logic::Dictionary{{"app_id", "app-9"}, {"uuid", "device-7"}, {"not_asked", 1}};
            },
            std::move(sink));
        boot->Use(Logic::Gs::Gs::Pattern, service);
    }

    virtual std::string ServerUrl() const { return server->Url(); }

    // The end of a launch: the services go, the store has written what it was given.
    void Stop() {
        if (boot)
            Call("storage:///table/exec",
                 Logic::Object(Logic::Dictionary{{"sql", "SELECT 1"}, {"args", Logic::List{}}}));
        std::weak_ptr<Logic::Gs::GsWsClient> gone = client;
        service.reset();
        client.reset();
        boot.reset();
        Logic::Boot::ResetForTests();
        engine.Tick(kFrame);  // the boot's routines go with its host at the end of the frame
        // A check-in under way holds the client until its answer comes: the client must not
        // outlive the facade it is registered with.
        Until([&] { return gone.expired(); }, std::chrono::seconds(5));
        net.reset();
    }

    // Another launch of the same install: the process state is gone, the store stays.
    void Relaunch() {
        Stop();
        Logic::Gs::Gs::ResetForTests();
        newUsers = 0;
        networkStates.clear();
        NewBoot();
        Start();
    }

    // Frames paced at real time, so that the link's real-time deadlines and the client's waits
    // in game time agree.
    bool Until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) Frame();
    }
    void Frame() {
        engine.Tick(kFrame);
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
    }
    static constexpr double kFrame = 0.005;

    std::shared_ptr<Answer> Send(const std::string& uri, Logic::Object data = {}) {
        auto answer = std::make_shared<Answer>();
        boot->Post(boot->NewContext("GsTest")->Send(
            uri, std::move(data), [answer](const Logic::Object& value, std::exception_ptr ex) {
                ++answer->calls;
                answer->value = value;
                answer->error = std::move(ex);
            }));
        return answer;
    }
    Answer Call(const std::string& uri, Logic::Object data = {}) {
        auto answer = Send(uri, std::move(data));
        EXPECT_TRUE(Until([&] { return answer->calls > 0; })) << uri;
        return *answer;
    }

    bool CheckedIn() const { return client && client->GetState() == Logic::Gs::GsWsClient::State::Checkin; }

    // The requests of a code the server received, as JSON.
    std::vector<nlohmann::json> Received(std::int32_t code) const {
        std::vector<nlohmann::json> out;
        for (const auto& r : server->Requests())
            if (r.code == code) out.push_back(nlohmann::json::parse(r.content, nullptr, false));
        return out;
    }

    std::shared_ptr<Logic::Gs::GsUserInfo> Stored() {
        Answer stored = Call("storage:///get/gs.userinfo");
        auto info = Logic::Value::GetObject<Logic::Gs::GsUserInfo>(stored.value);
        return info ? std::make_shared<Logic::Gs::GsUserInfo>(*info) : nullptr;
    }

    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"gs-client"};
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
    std::unique_ptr<RuvelNet::testing::WsTestServer> server;
    std::unique_ptr<Logic::Gs::testing::GsCheckinAnswers> checkin;
    std::unique_ptr<RuvelNet::RuvelNet> net;
    std::shared_ptr<Logic::Gs::GsWsClient> client;
    std::shared_ptr<Logic::Gs::GsService> service;
    int newUsers = 0;
    int commonAsked = 0;
    std::vector<std::string> networkStates;
};

}  // namespace gstest
