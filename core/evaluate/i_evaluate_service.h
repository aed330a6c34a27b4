#pragma once
// Evaluator services, one per evaluator type, and the process-wide table that finds them.
//
// The services are the components that implement IEvaluateService under the root the asset
// bootstrap names (active objects only), together with any registered in code. The table is
// built at the first Get and never refreshed: a service added later is not found. A component
// service destroyed since reads as absent.
#include <memory>
#include <string>

#include "core/evaluate/evaluate_code.h"
#include "core/evaluate/i_evaluate.h"
#include "engine/game_object.h"

namespace RuvelEvaluate {

class IEvaluateService {
public:
    // The object whose subtree holds the component services; null while there is none.
    using ServiceRoot = engine::GameObject* (*)();

    virtual ~IEvaluateService() = default;

    // The evaluator type this service serves.
    virtual std::string Type() const = 0;
    // The compiled expression, or null when `code` cannot be compiled.
    virtual std::unique_ptr<IEvaluate> Compile(const EvaluateCode& code) = 0;

    // The service of `type`, or null; valid until its component is destroyed. The first call
    // builds the table from the registered services, then the components under the root in
    // hierarchy order; among services of one type the last one wins.
    static IEvaluateService* Get(const std::string& type);
    // Offers a service to the table; ignored once the table has been built.
    static void Register(std::shared_ptr<IEvaluateService> service);
    // Set by the asset bootstrap, whose root lives in a later layer.
    static void SetServiceRoot(ServiceRoot root);
    // Test-only: forgets the registrations, the root and the table.
    static void ResetForTests();
};

}  // namespace RuvelEvaluate
