#pragma once
// Filling a module's config component from open data, member by member, through the field
// table the config type registers next to itself (LOGIC_FIELDS, core/logic/fields.h):
//
//   class ZurShopConfig : public engine::Component, public IZurShopConfig {
//   public:
//       std::int32_t count = 0;
//   };
//   LOGIC_FIELDS(ZurShopConfig, {"count", &ZurShopConfig::count});
//
//   ZurConfig::Set(config, Logic::Dictionary{{"count", "3"}});   // count == 3
#include <stdexcept>
#include <typeinfo>

#include "core/logic/fields.h"
#include "core/logic/object.h"

namespace Zur {

class ZurConfig {
public:
    ZurConfig() = delete;

    // Every writable member of the run-time type of `dst` whose member key the data has takes
    // the data's value; the others keep theirs. Data that gives no dictionary changes nothing.
    // A value that does not fit its member throws ZurConvertException naming the member, and
    // then no member has changed. A type without a field table throws std::logic_error.
    // Returns `dst`; a null `dst` is returned as it is.
    template <class T>
    static T* Set(T* dst, const Logic::Object& data) {
        if (!dst) return dst;
        Fill(Logic::InPlace(*dst), typeid(*dst), data);
        return dst;
    }

private:
    static void Fill(const Logic::Object& record, const std::type_info& type, const Logic::Object& data);
};

}  // namespace Zur
