#include "launch/modules/art_language_service.h"

#include "launch/language/language_manager.h"

namespace Corvane::Launch {

std::string ArtLanguageService::Get(std::int32_t key, const std::string& defaultValue) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(key, defaultValue);
}

}  // namespace Corvane::Launch
