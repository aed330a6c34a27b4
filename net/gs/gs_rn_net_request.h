#pragma once
// The game server's request wrapper: a request path picks its code from the request table, the
// request's data goes out as a JSON object and the answer's "data" comes back as a dictionary.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/logic/object.h"
#include "net/ws/ruvel_net.h"

namespace Logic::Gs {

// One request: its code and its members.
struct GsNetRequest {
    std::int32_t Code = 0;
    Dictionary Data;
};

class GsRnNetRequest final
    : public RuvelNet::RnNetBase<GsRnNetRequest, GsNetRequest, std::shared_ptr<Dictionary>> {
public:
    using Request = GsNetRequest;

    static constexpr int ErrnoNotSupportRequest = 901;

    // The request table: path to request code.
    static const std::map<std::string, std::int32_t>& CodeSet();
    // Throws LogicException("not support request path: " + path, 901) for a path not in the table.
    static std::int32_t GetCode(const std::string& path);

    // The code of the request being built.
    std::int32_t Code() override { return code_; }
    nlohmann::json RequestTypecasting(const GsNetRequest& request, const nlohmann::json& preData) override;
    // Null when the answer's data is not an object.
    std::shared_ptr<Dictionary> ResponseTypecasting(const nlohmann::json& json) override;

    // A value as a JSON node: scalars as they are, anything else through the Logic JSON writer.
    static nlohmann::json ToJsonNode(const Object& value);
    // A JSON node as a loose value: objects as dictionaries, arrays as lists, integers as 64-bit.
    static Object FromJsonNode(const nlohmann::json& node);

private:
    std::int32_t code_ = 0;
};

}  // namespace Logic::Gs
