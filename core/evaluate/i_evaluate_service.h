#pragma once
// Evaluator services, one per evaluator type, and the process-wide table that finds them.
//
// Services are registered at start-up; the table is built from the registrations made before
// the first Get and is never refreshed, so a service registered later is not found.
#include <memory>
#include <string>

#include "core/evaluate/evaluate_code.h"
#include "core/evaluate/i_evaluate.h"

namespace RuvelEvaluate {

class IEvaluateService {
public:
    virtual ~IEvaluateService() = default;

    // The evaluator type this service serves.
    virtual std::string Type() const = 0;
    // The compiled expression, or null when `code` cannot be compiled.
    virtual std::unique_ptr<IEvaluate> Compile(const EvaluateCode& code) = 0;

    // The service of `type`, or null. The first call builds the table; among services of one
    // type the one registered last wins.
    static std::shared_ptr<IEvaluateService> Get(const std::string& type);
    // Offers a service to the table; ignored once the table has been built.
    static void Register(std::shared_ptr<IEvaluateService> service);
    // Test-only: forgets the registrations and the table.
    static void ResetForTests();
};

}  // namespace RuvelEvaluate
