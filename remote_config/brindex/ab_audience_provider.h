#pragma once
// The custom audience values the AB-test client sends with its requests; the game supplies the
// provider when the remote configuration starts.
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class IAbAudienceProvider {
public:
    virtual ~IAbAudienceProvider() = default;
    // Name and value pairs, in the order they are sent.
    virtual std::vector<std::pair<std::string, Logic::Object>> GetCustomAudience() = 0;
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
