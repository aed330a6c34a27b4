#pragma once
// The saved form of an expression: which evaluator reads it, its id and its text.
#include <string>

#include "core/logic/fields.h"

namespace RuvelEvaluate {

struct EvaluateCode {
    std::string type;  // the evaluator type name
    std::string id;
    std::string body;  // the expression text

    EvaluateCode Clone() const { return EvaluateCode{type, id, body}; }
};

LOGIC_FIELDS(EvaluateCode, {"type", &EvaluateCode::type}, {"id", &EvaluateCode::id},
             {"body", &EvaluateCode::body});

}  // namespace RuvelEvaluate
