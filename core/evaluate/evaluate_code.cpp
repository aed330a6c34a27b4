// The descriptors of the records in evaluate_code.h, made once here.
#include "core/evaluate/evaluate_code.h"

namespace RuvelEvaluate {
LOGIC_REGISTER(EvaluateCode);
}  // namespace RuvelEvaluate
