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
        if (s.networkState == state) return;
        s.networkState = state;
    }
    // Outside the lock: listeners read the new state.
    if (auto boot = Pb::IBoot::GetInstance())
        boot->Emit(boot->NewContext("Gs.SetNetworkState"), EventNetwork, {});
}

void Gs::AddEventDataSetter(EventDataSetter setter) {
    if (!setter) return;
    State& s = TheState();
    std::lock_guard guard(s.lock);
    s.setters.push_back(std::move(setter));
}

std::vector<Gs::EventDataSetter> Gs::EventDataSetters() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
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
