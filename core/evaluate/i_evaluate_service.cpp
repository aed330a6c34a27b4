#include "core/evaluate/i_evaluate_service.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace RuvelEvaluate {
namespace {

struct Services {
    std::vector<std::shared_ptr<IEvaluateService>> registered;
    // Built on first use, then fixed.
    std::optional<std::map<std::string, std::shared_ptr<IEvaluateService>>> table;
};

Services& TheServices() {
    static Services services;
    return services;
}

}  // namespace

std::shared_ptr<IEvaluateService> IEvaluateService::Get(const std::string& type) {
    Services& s = TheServices();
    if (!s.table) {
        s.table.emplace();
        for (const auto& service : s.registered) (*s.table)[service->Type()] = service;
    }
    auto it = s.table->find(type);
    return it == s.table->end() ? nullptr : it->second;
}

void IEvaluateService::Register(std::shared_ptr<IEvaluateService> service) {
    Services& s = TheServices();
    if (service && !s.table) s.registered.push_back(std::move(service));
}

void IEvaluateService::ResetForTests() {
    Services& s = TheServices();
    s.registered.clear();
    s.table.reset();
}

}  // namespace RuvelEvaluate
