/*
 * Maps evaluator type names to the services that compile them. Registrations and the root setter
 * only record inputs; the first Get turns them into a table that later lookups reuse. Registration
 * and root must therefore be in place before that first Get.
 */
#include "core/evaluate/i_evaluate_service.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace RuvelEvaluate {
namespace {

// Either owned or component is set, and it tells whether the plain service pointer may still be
// used.
struct Entry {
    std::shared_ptr<IEvaluateService> owned;   // a registered service
    engine::Ref<engine::Component> component;  // a component service, held weakly
    IEvaluateService* service = nullptr;
};

struct Services {
    std::vector<std::shared_ptr<IEvaluateService>> registered;
    IEvaluateService::ServiceRoot root = nullptr;
    // Built on first use, then fixed.
    std::optional<std::map<std::string, Entry>> table;
};

Services& TheServices() {
    static Services services;
    return services;
}

// Components are entered after registered services, so they replace those of the same type. With
// no root, the table is fixed with the registered services alone.
void Build(Services& s) {
    s.table.emplace();
    for (const auto& service : s.registered)
        (*s.table)[service->Type()] = Entry{service, nullptr, service.get()};
    engine::GameObject* root = s.root ? s.root() : nullptr;
    if (!root) return;
    for (IEvaluateService* service : root->GetComponentsInChildren<IEvaluateService>()) {
        auto* component = dynamic_cast<engine::Component*>(service);
        if (component)
            (*s.table)[service->Type()] = Entry{nullptr, engine::Ref<engine::Component>(component), service};
    }
}

}  // namespace

IEvaluateService* IEvaluateService::Get(const std::string& type) {
    Services& s = TheServices();
    if (!s.table) Build(s);
    auto it = s.table->find(type);
    if (it == s.table->end()) return nullptr;
    const Entry& entry = it->second;
    // A registered service is kept alive by its entry; a component service is handed out only
    // while its weak reference still holds.
    return entry.owned || entry.component ? entry.service : nullptr;
}

void IEvaluateService::Register(std::shared_ptr<IEvaluateService> service) {
    Services& s = TheServices();
    if (service && !s.table) s.registered.push_back(std::move(service));
}

void IEvaluateService::SetServiceRoot(ServiceRoot root) {
    TheServices().root = root;
}

void IEvaluateService::ResetForTests() {
    Services& s = TheServices();
    s.registered.clear();
    s.root = nullptr;
    s.table.reset();
}

}  // namespace RuvelEvaluate
