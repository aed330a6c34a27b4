/*
 * Looks up the numeric code of a request path and converts between Logic values and nlohmann JSON
 * nodes. RequestTypecasting stores the request's code for Code() and lays its members over a base
 * object; ResponseTypecasting goes the other way through FromJsonNode, which rebuilds nested
 * objects and arrays by recursion. The code lives in the object between those calls, so
 * RequestTypecasting must run before Code() is read, and building another request replaces it.
 */
#include "net/gs/gs_rn_net_request.h"

#include <limits>
#include <utility>

#include "core/logic/logic_exception.h"
#include "core/logic/value.h"

namespace Logic::Gs {

const std::map<std::string, std::int32_t>& GsRnNetRequest::CodeSet() {
    // Built once, on the first call, and only read afterwards. A versioned path is an entry of its
    // own: "/game/infinite_level/entry" is 10028, while "/game/infinite_level/entry/v2" is 10032.
    static const std::map<std::string, std::int32_t> codes{
        {"/game/login/checkin", 1000},
        {"/game/login/checkout", 1001},
        {"/game/test_cmd/do_command", 1002},
        {"/game/test_cmd/help", 1003},
        {"/game/user/upload_events", 10001},
        {"/game/assets/download/info", 10002},
        {"/game/user/modify_name", 10004},
        {"/game/clan/create", 10005},
        {"/game/clan/update_info", 10006},
        {"/game/clan/info", 10007},
        {"/game/clan/list", 10008},
        {"/game/clan/members", 10009},
        {"/game/clan/join", 10010},
        {"/game/clan/quit", 10011},
        {"/game/clan/adjust_job", 10012},
        {"/game/clan/join_list", 10013},
        {"/game/clan/approve", 10014},
        {"/game/clan/kick_out", 10015},
        {"/game/clan/user_clan_info", 10016},
        {"/game/clan/send_message", 10017},
        {"/game/clan/message", 10018},
        {"/game/clan/request", 10019},
        {"/game/clan/reply", 10020},
        {"/game/clan/reply_list", 10021},
        {"/game/clan/claim_item", 10022},
        {"/game/clan/clan_status", 10023},
        {"/game/user/basic_info", 10024},
        {"/game/assets/config/info", 10025},
        {"/game/login/current_time", 10026},
        {"/game/system_open/config", 10027},
        {"/game/infinite_level/entry", 10028},
        {"/game/infinite_level/update", 10029},
        {"/game/infinite_level/query", 10030},
        {"/game/level/report", 10031},
        {"/game/infinite_level/entry/v2", 10032},
        {"/game/infinite_level/update/v2", 10033},
        {"/game/infinite_level/query/v2", 10034},
        {"/game/rank/user", 10035},
        {"/game/rank/clan", 10036},
        {"/game/rank/friend", 10037},
        {"/game/user/social_info", 10038},
        {"/game/user/bind", 10039},
        {"/game/clan/share/claim", 10040},
        {"/game/purchase/report", 10041},
        {"/game/clan/gve/clan_config", 10042},
        {"/game/clan/gve/report_progress", 10043},
        {"/game/clan/gve/treasure/progress", 10044},
        {"/game/clan/gve/treasure/claim", 10045},
        {"/game/progress/report", 10046},
        {"/game/progress/sync", 10047},
        {"/game/user/social/link_or_login", 10048},
        {"/game/user/social/reauth", 10049},
        {"/game/clan/gvg/clan_config", 10050},
        {"/game/clan/gvg/report", 10051},
        {"/game/clan/gvg/rank", 10052},
        {"/game/clan/gvg/team_info", 10053},
        {"/game/clan/gvg/rank_change", 10054},
        {"/game/clan/online_num", 10055},
        {"/game/infinite_level/levels", 10056},
        {"/game/map/report", 10057},
        {"/game/attack/proactive", 10058},
        {"/game/attack/proactive/card", 10059},
        {"/game/attack/revenge/list", 10060},
        {"/game/attack/friend/list", 10061},
        {"/game/attack/revenge", 10062},
        {"/game/card/list", 10063},
        {"/game/card/report", 10064},
        {"/game/user/af_install_ad", 10065},
        {"/game/card/unlock/report", 10066},
        {"/game/iap/create_order", 10096},
    };
    return codes;
}

std::int32_t GsRnNetRequest::GetCode(const std::string& path) {
    const auto& codes = CodeSet();
    // The whole path must match; a trailing slash or a query part makes it an unsupported path.
    if (auto it = codes.find(path); it != codes.end()) return it->second;
    std::string message = "not support request path: ";
    message += path;
    throw LogicException(message, ErrnoNotSupportRequest);
}

// Plain scalars become nodes directly, which keeps large 64-bit integers exact and signed apart
// from unsigned. Everything else takes a round trip through JSON text.
nlohmann::json GsRnNetRequest::ToJsonNode(const Object& value) {
    if (value.IsNull()) return nullptr;
    if (const auto* text = value.As<std::string>()) return *text;
    if (const auto* b = value.As<bool>()) return *b;
    if (const auto* n = value.As<std::int32_t>()) return *n;
    if (const auto* n = value.As<std::int64_t>()) return *n;
    if (const auto* n = value.As<std::uint32_t>()) return *n;
    if (const auto* n = value.As<std::uint64_t>()) return *n;
    // The node stores a double, so a float shows its widened value: 0.1f is written as
    // 0.10000000149011612.
    if (const auto* n = value.As<float>()) return *n;
    if (const auto* n = value.As<double>()) return *n;
    // Exceptions are off here, so text that does not parse gives a discarded node instead of a
    // throw.
    return nlohmann::json::parse(Value::ToJson(value), nullptr, false);
}

Object GsRnNetRequest::FromJsonNode(const nlohmann::json& node) {
    switch (node.type()) {
        case nlohmann::json::value_t::object: {
            Dictionary dictionary;
            dictionary.Reserve(node.size());
            // nlohmann::json keeps an object's members sorted by key, so the dictionary is filled
            // in that order and not in the order of the answer's text.
            for (auto it = node.begin(); it != node.end(); ++it)
                dictionary.Set(it.key(), FromJsonNode(it.value()));
            return Object(std::move(dictionary));
        }
        case nlohmann::json::value_t::array: {
            List list;
            list.reserve(node.size());
            for (const auto& item : node) list.push_back(FromJsonNode(item));
            return Object(std::move(list));
        }
        case nlohmann::json::value_t::number_integer:
            return Object(node.get<std::int64_t>());
        // The parser stores non-negative integers as unsigned, so 5 arrives here while -5 takes
        // the case above. Both become int64, which lets callers expect one type; only a number
        // above 9223372036854775807 stays uint64.
        case nlohmann::json::value_t::number_unsigned: {
            const auto n = node.get<std::uint64_t>();
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return Object(static_cast<std::int64_t>(n));
            return Object(n);
        }
        case nlohmann::json::value_t::number_float:
            return Object(node.get<double>());
        case nlohmann::json::value_t::string:
            return Object(node.get<std::string>());
        case nlohmann::json::value_t::boolean:
            return Object(node.get<bool>());
        case nlohmann::json::value_t::null:
        // Text that failed to parse is thus read the same way as a JSON null.
        case nlohmann::json::value_t::discarded:
            return Object();
        default:
            // Only binary nodes are left, which JSON text cannot produce. They are kept as dumped
            // text, with invalid UTF-8 replaced, as the default handler would throw.
            return Object(node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

nlohmann::json GsRnNetRequest::RequestTypecasting(const GsNetRequest& request,
                                                  const nlohmann::json& preData) {
    // A base that is not an object is ignored, since setting a member by key on an array or a
    // scalar would throw.
    nlohmann::json json = preData.is_object() ? preData : nlohmann::json::object();
    code_ = request.Code;
    // The request's members win over the base's: a base of a=1, b=2 with data a=3 goes out as a=3,
    // b=2.
    for (const auto& entry : request.Data) json[entry.key] = ToJsonNode(entry.value);
    return json;
}

std::shared_ptr<Dictionary> GsRnNetRequest::ResponseTypecasting(const nlohmann::json& json) {
    Object value = FromJsonNode(json);
    // The shared pointer keeps the dictionary alive after the local value is gone.
    return value.Share<Dictionary>();
}

}  // namespace Logic::Gs
