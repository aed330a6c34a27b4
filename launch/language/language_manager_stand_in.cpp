// The stand-in language texts (see language_manager.h).
#include "launch/language/language_manager.h"

namespace Corvane::Launch {

std::string LanguageManager::GetTextWithId(std::int32_t, const std::string& defaultValue) {
    return defaultValue;
}

}  // namespace Corvane::Launch
