/*
 * Decides whether a request body can be shown as text, matching "text" or "json" anywhere in the
 * lowercased media type, as in "application/problem+json".
 */
#include "net/http/http_content.h"

#include <algorithm>
#include <cctype>

namespace Logic::Http {

bool HttpContent::IsText() const {
    std::string type = MediaType;
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type.find("text") != std::string::npos || type.find("json") != std::string::npos;
}

}  // namespace Logic::Http
