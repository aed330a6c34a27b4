#pragma once
// A compiled expression.
#include "core/evaluate/i_evaluate_context.h"
#include "core/logic/object.h"

namespace RuvelEvaluate {

class IEvaluate {
public:
    virtual ~IEvaluate() = default;
    // The expression's value against `ctx`.
    virtual Logic::Object Exec(IEvaluateContext& ctx) = 0;
};

}  // namespace RuvelEvaluate
