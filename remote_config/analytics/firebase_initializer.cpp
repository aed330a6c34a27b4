/*
 * Starts the analytics and crash-report SDK as a chain of callbacks. InitFirebase asks for the
 * dependency check, OnDependencies applies the settings and requests the instance id, and
 * OnInstanceId stores that id and emits the event. The state they share is an atomic availability
 * flag and an id text under a mutex.
 */
#include "remote_config/analytics/firebase_initializer.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/main_thread.h"
#include "remote_config/analytics/analytics_sdk.h"

namespace Infrastructure::FirebaseRelated {
namespace {

using Analytics::AnalyticsSdk;
using Analytics::DependencyStatus;

struct State {
    std::atomic<bool> available{false};
    std::mutex lock;
    std::string instanceId;
};

State& TheState() {
    static auto* state = new State;  // left alive: SDK answers may come during exit
    return *state;
}

template <class Call>
void Swallow(Call call) {
    try {
        call();
    } catch (...) {
        // The SDK's settings are best effort: the game runs without them.
    }
}

void OnInstanceId(std::string id) {
    {
        // The lock covers only the store: a listener calling GetAppInstanceID during Emit would
        // otherwise deadlock. The id is copied here because the event below takes it by move.
        State& s = TheState();
        std::lock_guard guard(s.lock);
        s.instanceId = id;
    }
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Emit(boot->NewContext("MiniSDK.GEConfigIdChange"), FirebaseInitializer::EventConfigIdChange,
                   Logic::Object(Logic::Dictionary{{"firebaseInstanceId", std::move(id)}}));
}

void OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        TheState().available = false;
        return;
    }
    auto& sdk = AnalyticsSdk::Instance();
    const std::string userId = QxFramework::QxFAppInfo::GetCustomerUserId();
    // Two separate blocks, so a throw in the analytics settings does not skip the crash settings;
    // inside a block, the calls after the throwing one are skipped.
    Swallow([&] {
        sdk.SetAnalyticsCollectionEnabled(true);
        sdk.SetUserId(userId);
    });
    Swallow([&] {
        sdk.SetCrashUserId(userId);
        sdk.SetCrashCollectionEnabled(true);
        sdk.ReportUncaughtExceptionsAsFatal(true);
    });
    // Set even if a block above threw, and before the id is requested, so FirebaseAvailable can
    // hold while GetAppInstanceID is still empty.
    TheState().available = true;
    sdk.GetAnalyticsInstanceId([](std::string id) {
        engine::MainThread::Post([id = std::move(id)]() mutable { OnInstanceId(std::move(id)); });
    });
}

}  // namespace

void FirebaseInitializer::InitFirebase() {
    AnalyticsSdk::Instance().CheckAndFixDependencies(&OnDependencies);
}

bool FirebaseInitializer::FirebaseAvailable() {
    return TheState().available;
}

std::string FirebaseInitializer::GetAppInstanceID() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    return s.instanceId;
}

void FirebaseInitializer::ResetForTests() {
    State& s = TheState();
    s.available = false;
    std::lock_guard guard(s.lock);
    s.instanceId.clear();
}

}  // namespace Infrastructure::FirebaseRelated
