#pragma once
// The data an evaluated expression reads.
#include <string>
#include <vector>

#include "core/logic/object.h"

namespace RuvelEvaluate {

class IEvaluateContext {
public:
    virtual ~IEvaluateContext() = default;
    // The data under a path of keys.
    virtual Logic::Object Get(const std::vector<std::string>& keys) = 0;
};

}  // namespace RuvelEvaluate
