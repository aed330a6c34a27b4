#pragma once
// The views' language service of the game: the views' text lookups answered by the game's
// LanguageManager. The common-manager launch module installs it.
#include <cstdint>
#include <string>

#include "ui_binding/views/i_art_language_service.h"

namespace Corvane::Launch {

class ArtLanguageService final : public ArtCore::IArtLanguageService {
public:
    std::string Get(std::int32_t key, const std::string& defaultValue) override;
};

}  // namespace Corvane::Launch
