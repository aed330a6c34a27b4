#pragma once
// A behaviour on a view object that fills one member of a component of its object with the
// value of an expression evaluated against a data context.
//
// The target is "Class.Member" or "Class:Index.Member": Class is the short class name of a
// component of the binding's object, Index its position among the object's components not
// counting the bindings, Member a property in the component's field table or, when it starts
// with "Set", a one-argument method in its method table (core/logic/fields.h). Every failure is
// silent and leaves the target as it was.
#include <memory>
#include <optional>
#include <string>

#include "core/evaluate/evaluate_code.h"
#include "core/evaluate/i_evaluate.h"
#include "core/evaluate/i_evaluate_context.h"
#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"

namespace RuvelEvaluate {

class EvaluateBinding : public engine::Behaviour {
public:
    std::string target;
    std::optional<EvaluateCode> evaluateCode;

    // The compiled expression, compiled once a service for its type is found; null while there
    // is no code, no service or the code does not compile.
    IEvaluate* GetEvaluate();

    // Evaluates every binding on `dst` and its descendants (active objects, hierarchy order)
    // against `ctx` and writes each value into its target.
    static void Bind(IEvaluateContext& ctx, engine::GameObject* dst);
    // Writes `value`, converted to the member's type, into the target on `dst`.
    static void Set(engine::GameObject* dst, const std::string& target, const Logic::Object& value);

private:
    std::unique_ptr<IEvaluate> evaluate_;  // cached for the binding's lifetime
};

}  // namespace RuvelEvaluate
