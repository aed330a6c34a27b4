/*
 * Forwards each identifier query to one shared component held in a mutex-guarded static. A query
 * takes its own reference under the lock and calls the component after releasing it, so a slow
 * component does not hold up SetComponent or other queries. An id, its type and its code are
 * separate calls to the component, so values read one after another may come from different
 * components if one is swapped in between.
 */
#include "core/platform/qx_ids.h"

#include <mutex>
#include <utility>

namespace QxFramework {
namespace {

struct Shared {
    std::mutex mutex;
    std::shared_ptr<IIDsComponent> component;
};

Shared& State() {
    static Shared s;
    return s;
}

// Without a component the value-initialised CUIDResult answers, so its default members decide what
// the id, type and code queries return then.
CUIDResult CUIDOf(const std::shared_ptr<IIDsComponent>& c) {
    return c ? c->GetCUID() : CUIDResult{};
}

}  // namespace

void QxIDs::SetComponent(std::shared_ptr<IIDsComponent> component) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // A query already running keeps the previous component alive through its own reference.
    s.component = std::move(component);
}

// A copy, so that the component is called outside the lock and may be replaced meanwhile.
std::shared_ptr<IIDsComponent> QxIDs::Component() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.component;
}

void QxIDs::Init() {
    if (auto c = Component()) c->Init();
}

std::string QxIDs::GetCUID() {
    return CUIDOf(Component()).Id;
}
std::string QxIDs::GetCUIDType() {
    return NameOf(CUIDOf(Component()).Type);
}
std::string QxIDs::GetCUIDCode() {
    return NameOf(CUIDOf(Component()).Error);
}

std::string QxIDs::GetGAID() {
    auto c = Component();
    return c ? c->GetGAID().Id : std::string();
}
std::string QxIDs::GetGAIDCode() {
    auto c = Component();
    return NameOf(c ? c->GetGAID().Error : IDsError::NOT_INIT);
}
std::string QxIDs::GetIDFA() {
    auto c = Component();
    return c ? c->GetIDFA().Id : std::string();
}
std::string QxIDs::GetIDFACode() {
    auto c = Component();
    return NameOf(c ? c->GetIDFA().Error : IDsError::NOT_INIT);
}
std::string QxIDs::GetIDFV() {
    auto c = Component();
    return c ? c->GetIDFV().Id : std::string();
}
std::string QxIDs::GetIDFVCode() {
    auto c = Component();
    return NameOf(c ? c->GetIDFV().Error : IDsError::NOT_INIT);
}

const char* QxIDs::NameOf(CUIDType type) {
    switch (type) {
        case CUIDType::GAID:
            return "GAID";
        case CUIDType::UUID:
            return "UUID";
        case CUIDType::IDFA:
            return "IDFA";
        case CUIDType::IDFV:
            return "IDFV";
        case CUIDType::Null:
            return "NULL";
    }
    // Reached only by a value outside the enumerators. Leaving out a default label lets compilers
    // warn when a new enumerator has no case.
    return "NULL";
}

const char* QxIDs::NameOf(IDsError error) {
    switch (error) {
        case IDsError::NOT_ERR:
            return "NOT_ERR";
        case IDsError::NOT_INIT:
            return "NOT_INIT";
        case IDsError::NOT_GOT:
            return "NOT_GOT";
        case IDsError::INIT_ERR:
            return "INIT_ERR";
        case IDsError::AF_ERR:
            return "AF_ERR";
    }
    return "NOT_INIT";
}

void QxIDs::ResetForTests() {
    SetComponent(nullptr);
}

}  // namespace QxFramework
