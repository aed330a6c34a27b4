#pragma once
// The strict reading of loose values that module configs and routed calls use: a value that
// does not have the target's shape is refused, where the loose readers would give 0, false or
// an empty value.
//
//   Object n = ZurConvert::GetValue(Object("3"), Logic::TypeOf<std::int32_t>());   // 3
//   ZurConvert::GetValue(Object("three"), Logic::TypeOf<std::int32_t>());          // throws
#include <stdexcept>
#include <string>

#include "core/logic/fields.h"
#include "core/logic/object.h"

namespace Zur {

class ZurConvertException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ZurConvert {
public:
    ZurConvert() = delete;

    // The value as `type`:
    // - bool: a bool, a number (not zero is true) or the text "true"/"false" in any case;
    // - integers: an integer or a whole float in range, or a decimal text in range;
    // - float, double: a number or a text that is one number;
    // - string: a text, or a number or bool as its text;
    // - enumerations: a member name (any case) or a member's number;
    // - date-times: an ISO 8601 text or a date-time;
    // - lists: a list or JSON array, each element converted; maps: an object-like value, each
    //   key and value converted; records: an object-like value, each member present converted;
    // - Object: anything.
    // JSON tokens are read as the values they hold. Null, and anything else, throws
    // ZurConvertException naming the value and the type; `path` (a member or element path)
    // leads the message when given.
    static Logic::Object GetValue(const Logic::Object& value, const Logic::Type& type,
                                  const std::string& path = {});

    // A short text of a value for error messages.
    static std::string Describe(const Logic::Object& value);
};

}  // namespace Zur
