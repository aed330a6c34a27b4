/*
 * Accessors here take one mutex, copy a value out or store one, and release it, so a caller is
 * left with its own string or list, or with a shared pointer to the one held user info.
 * SetNetworkState also raises an event once it has unlocked, and only for a changed value.
 * AutoLogin and Event leave that record alone: each builds an address and yields the routine that
 * the route context returns for it.
 */
#include "net/gs/gs.h"

#include <mutex>
#include <utility>

#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"

namespace Logic::Gs {
namespace {

struct State {
    std::mutex lock;
    std::shared_ptr<GsUserInfo> userInfo;
    std::string networkState = Gs::NetworkStateNone;
    std::vector<Gs::EventDataSetter> setters;
};

State& TheState() {
    // Built on the first call, which C++ makes thread-safe, so use during static initialization
    // elsewhere also finds it ready.
    static State state;
    return state;
}

}  // namespace

std::shared_ptr<GsUserInfo> Gs::GetUserInfo() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    return s.userInfo;
}

void Gs::SetUserInfo(std::shared_ptr<GsUserInfo> info) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    // Null is accepted and clears the held user info.
    s.userInfo = std::move(info);
}

std::string Gs::GetNetworkState() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    return s.networkState;
}

void Gs::SetNetworkState(const std::string& state) {
    {
        State& s = TheState();
        std::lock_guard guard(s.lock);
        // Setting "open" twice raises one event: the second call returns here.
        if (s.networkState == state) return;
        s.networkState = state;
    }
    // Outside the lock: listeners read the new state.
    if (auto boot = Pb::IBoot::GetInstance())
        boot->Emit(boot->NewContext("Gs.SetNetworkState"), EventNetwork, {});
}

std::shared_ptr<GsUserInfo> Gs::MergeUserInfo(std::shared_ptr<GsUserInfo> info) {
    auto held = GetUserInfo();
    // With none held, `info` is returned but not stored; the caller must pass it to SetUserInfo to
    // keep it. A null `info` leaves the held one unchanged and returns null.
    if (!held || !info) return info;
    // Written in place, so everyone holding the pointer sees the new profile. Id is not copied and
    // keeps its held value.
    held->Name = info->Name;
    held->ClanId = info->ClanId;
    held->ClanName = info->ClanName;
    held->ClanRegion = info->ClanRegion;
    held->Job = info->Job;
    held->Icon = info->Icon;
    held->EnabledChat = info->EnabledChat;
    held->EnabledRank = info->EnabledRank;
    held->OnlineNum = info->OnlineNum;
    held->ChatRequireLevel = info->ChatRequireLevel;
    held->RankRequireLevel = info->RankRequireLevel;
    held->MainLevel = info->MainLevel;
    return held;
}

engine::Routine Gs::AutoLogin(std::shared_ptr<Pb::IRouteContext> ctx, Result<GsUserInfo> result) {
    Pb::ResultCallback onResult = [result](const Object& answer, std::exception_ptr ex) {
        if (!result) return;
        if (ex) {
            result(nullptr, ex);
            return;
        }
        auto info = Value::GetObject<GsUserInfo>(answer);
        // The caller gets its own copy, separate from the answer and from the held user info.
        result(info ? std::make_shared<GsUserInfo>(*info) : nullptr, nullptr);
    };
    std::string uri(Pattern);
    uri += "/autologin";
    engine::Routine send = ctx->Send(std::move(uri), Object(), std::move(onResult));
    co_yield std::move(send);
}

engine::Routine Gs::Event(std::shared_ptr<Pb::IRouteContext> ctx, std::string type, Object data) {
    if (!ctx) co_return;
    std::string uri(Pattern);
    uri += "/event/" + type;
    engine::Routine send = ctx->Send(std::move(uri), std::move(data), nullptr);
    co_yield std::move(send);
}

void Gs::AddEventDataSetter(EventDataSetter setter) {
    // An empty std::function would throw std::bad_function_call when invoked, so it never enters
    // the list.
    if (!setter) return;
    State& s = TheState();
    std::lock_guard guard(s.lock);
    s.setters.push_back(std::move(setter));
}

std::vector<Gs::EventDataSetter> Gs::EventDataSetters() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    // A copy, so the caller can run the setters without holding the lock.
    return s.setters;
}

void Gs::ResetForTests() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    s.userInfo.reset();
    s.networkState = NetworkStateNone;
    s.setters.clear();
}

}  // namespace Logic::Gs
