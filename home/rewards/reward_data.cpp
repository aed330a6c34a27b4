/*
 * Turns the opener's loose values into typed records for the popups. Both readers fetch fields
 * through Member, so either spelling of a key works, and both treat a null value as nothing to
 * read.
 */
#include "home/rewards/reward_data.h"

#include <memory>

#include "core/logic/value.h"

namespace ArtReward::Def {

namespace {

// The key as the view names it, or capitalised as a record's field.
Logic::Object Member(const Logic::Object& value, const std::string& key) {
    Logic::Object found = Logic::Value::Get(value, key);
    if (!found.IsNull()) return found;
    std::string upper = key;
    // Plain ASCII arithmetic: the key has to be non-empty and start with a to z, as in
    // "maxProgress" to "MaxProgress".
    upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
    return Logic::Value::Get(value, upper);
}

}  // namespace

std::vector<RewardData> ReadRewardList(const Logic::Object& value) {
    std::vector<RewardData> list;
    if (value.IsNull()) return list;
    const int count = Logic::Value::ArrayLength(value);
    for (int i = 0; i < count; ++i) {
        const Logic::Object item = Logic::Value::Get(value, std::to_string(i));
        const Logic::Object type = Member(item, "type");
        // Skipping closes the gap: if entry 1 of 3 has no type, entry 2 becomes list[1].
        if (type.IsNull()) continue;
        RewardData data;
        data.Type = Logic::Value::IntValue(type);
        // Created even when "info" is missing, so a listed record has a non-null Info, then with
        // CurrencyInfo's defaults.
        auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
        const Logic::Object raw = Member(item, "info");
        if (!raw.IsNull()) {
            info->Count = Logic::Value::IntValue(Member(raw, "count"));
            info->Progress = Logic::Value::IntValue(Member(raw, "progress"));
            info->MaxProgress = Logic::Value::IntValue(Member(raw, "maxProgress"));
        }
        data.Info = std::move(info);
        list.push_back(std::move(data));
    }
    return list;
}

std::optional<Point> ReadPoint(const Logic::Object& value) {
    if (value.IsNull()) return std::nullopt;
    return Point{Logic::Value::FloatValue(Member(value, "x")), Logic::Value::FloatValue(Member(value, "y")),
                 Logic::Value::FloatValue(Member(value, "z"))};
}

}  // namespace ArtReward::Def
