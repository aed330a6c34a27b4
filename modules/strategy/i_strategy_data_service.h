#pragma once
// A source from which strategy scripts read game data, environment values and configuration
// tables, and to which they may write. The sources are components under the bootstrap root,
// asked in hierarchy order; the first that answers wins. Main thread only.
#include <string>

#include "core/logic/object.h"

namespace ZurStrategy {

class IStrategyDataService {
public:
    virtual ~IStrategyDataService() = default;

    // True with a map of environment values.
    virtual bool TryGetEnv(Logic::Object& env) = 0;
    // True with the value of a dotted key.
    virtual bool TryGetData(const std::string& key, Logic::Object& value) = 0;
    // True when the source stored the value.
    virtual bool TrySetData(const std::string& key, const Logic::Object& value) = 0;
    // True with the rows of a configuration table and the name of its key member (empty when
    // it has none).
    virtual bool TryGetConfig(const std::string& tableName, Logic::Object& config,
                              std::string& primaryKey) = 0;
};

}  // namespace ZurStrategy
