#include "modules/app/zur_config.h"

#include <string>
#include <utility>
#include <vector>

#include "core/logic/convert.h"
#include "modules/app/zur_convert.h"

namespace Zur {

void ZurConfig::Fill(const Logic::Object& record, const std::type_info& type, const Logic::Object& data) {
    const Logic::Type* descriptor = Logic::FindType(type);
    if (!descriptor || descriptor->Kind() != Logic::TypeKind::Record)
        throw std::logic_error("ZurConfig.Set: " + std::string(type.name()) + " has no field table");
    Logic::Object dictionary = RuvelConvert::Convert::GetDictionary(data);
    const Logic::Dictionary* entries = dictionary.As<Logic::Dictionary>();
    if (!entries) return;

    // Every value is converted before any is stored, so a bad one leaves the config as it was.
    std::vector<std::pair<const Logic::Field*, Logic::Object>> values;
    for (const Logic::Field& field : descriptor->Fields()) {
        if (!field.CanWrite()) continue;
        std::string key = RuvelConvert::Convert::GetMemberKey(field);
        const Logic::Object* value = entries->Find(key);
        if (!value) continue;
        values.emplace_back(&field, ZurConvert::GetValue(*value, field.FieldType(), key));
    }
    for (auto& [field, value] : values) field->Set(record, value);
}

}  // namespace Zur
