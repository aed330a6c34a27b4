#pragma once
// The game's fields on every log-collector event: the player's level, purchases, coins, lives,
// boosters, user group, attribution and analytics ids, and the time left of every timed buff.
//
//   EsAppCommonFields::RegisterProvider(std::make_unique<CorvaneEsCommonFields>());
//
// The buff list is read from the server asset table when the provider is made. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "remote_config/server_logs/i_es_common_fields_provider.h"

namespace Corvane::KeyLog {

namespace CommonFields {

class ICommonField {
public:
    virtual ~ICommonField() = default;
    virtual void Append(Logic::Dictionary& dictionary) = 0;
};

// "buff_hold_time": every timed asset's id and seconds left, "810_0|801_0" when none runs.
class BuffHoldTime final : public ICommonField {
public:
    BuffHoldTime();
    void Append(Logic::Dictionary& dictionary) override;
    std::string BuffHoldTimeStr();

private:
    std::vector<std::int32_t> _buffIds;
    std::string _emptyBuffHoldTimeStr;
    std::string _sb;
};

}  // namespace CommonFields

class CorvaneEsCommonFields final : public Infrastructure::ServerLogs::Platforms::IEsCommonFieldsProvider {
public:
    CorvaneEsCommonFields();
    Logic::Dictionary EsCommonFields() override;

    // The in-level boosters' counts, "508_2|502_0|506_1|503_3".
    static std::string CorePlayItems();

private:
    std::vector<std::unique_ptr<CommonFields::ICommonField>> _commonFields;
};

}  // namespace Corvane::KeyLog
