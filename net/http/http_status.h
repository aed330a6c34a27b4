#pragma once
// Symbolic names of HTTP status codes, for error texts.
#include <string>

namespace Logic::Http {

// "NotFound" for 404, "InternalServerError" for 500; a code without a name as its number.
std::string StatusName(int status);

}  // namespace Logic::Http
