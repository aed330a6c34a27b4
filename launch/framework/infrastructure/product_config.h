#pragma once
// The product settings: the names of the game's top-level scenes and of the behaviour that
// enters levels from the home page.
#include <string>

namespace Basic::Infrastructure {

struct ProductConfig {
    std::string playerScene;
    std::string homeScene;
    std::string syncLoadingScene;
    std::string corePlayControllerName = "TileCorePlayController";

    bool operator==(const ProductConfig&) const = default;
};

}  // namespace Basic::Infrastructure
