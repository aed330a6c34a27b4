/*
 * Carries up events from the component router to the game's service. Use registers OnUpEvent,
 * which reads the event name from the address, turns the routed data into a dictionary and calls
 * the service that GetInstance finds. The service found is remembered in one static together with
 * a reference to its component.
 */
#include <exception>

#include "core/component/router.h"
#include "core/logic/convert.h"
#include "core/logic/logic_exception.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/main_thread.h"
#include "engine/ref.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_up_event_service.h"

namespace Zur {

namespace {

// `service` is valid only while `owner` holds, so both are tested before use and cleared together.
struct KeptService {
    engine::Ref<engine::Component> owner;
    IZurUpEventService* service = nullptr;
};

KeptService& Kept() {
    static KeptService kept;
    return kept;
}

}  // namespace

IZurUpEventService* IZurUpEventService::GetInstance() {
    KeptService& kept = Kept();
    if (kept.service && kept.owner) return kept.service;
    kept = {};
    if (!engine::Engine::Current() || !engine::MainThread::IsCurrent()) return nullptr;
    IZurUpEventService* service = Corvane::Assets::Bootstrap::GetComponentInChildren<IZurUpEventService>();
    if (!service) return nullptr;
    // Without a component to watch, the service is returned but not kept.
    if (auto* owner = dynamic_cast<engine::Component*>(service))
        kept = {engine::Ref<engine::Component>(owner), service};
    return service;
}

void IZurUpEventService::ResetForTests() {
    Kept() = {};
}

const core::Regex& IZurUpEventService::PatternOnUpEvent() {
    static const core::Regex pattern("^zur://service/UpEvent/(.+)");
    return pattern;
}

void IZurUpEventService::Use() {
    RouterCore::Router::Root().Use(PatternOnUpEvent(), RouterCore::Handler(&IZurUpEventService::OnUpEvent));
}

// Has no yield, so the service has been called by the time the routine's first step ends.
engine::Routine IZurUpEventService::OnUpEvent(std::shared_ptr<RouterCore::IRouterContext>, std::string uri,
                                              Logic::Object data, RouterCore::ResultCallback onResult) {
    core::RegexMatch match = PatternOnUpEvent().Match(uri);
    if (!match || match.Group(0).empty()) {
        if (onResult)
            onResult(Logic::Object(),
                     std::make_exception_ptr(Logic::LogicException("not support uri:" + uri, 404)));
        co_return;
    }
    IZurUpEventService* service = GetInstance();
    // The event is dropped here and onResult is not called.
    if (!service) co_return;
    // A failing service or unreadable data is the caller's failure, not the router's.
    try {
        Logic::Object dictionary = RuvelConvert::Convert::GetDictionary(data);
        const Logic::Dictionary* entries = dictionary.As<Logic::Dictionary>();
        // Data that gives no dictionary still sends the event, with an empty one.
        service->UpEvent(match.Group(1), entries ? *entries : Logic::Dictionary());
    } catch (...) {
        if (onResult) onResult(Logic::Object(), std::current_exception());
    }
}

}  // namespace Zur
