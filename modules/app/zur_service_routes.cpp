/*
 * Builds the patterns that routes are matched by and turns request data into typed arguments,
 * reporting an unusable argument as a bad request that names the route.
 */
#include "modules/app/zur_service_routes.h"

namespace Zur::detail {

namespace {

// The name as a literal inside a pattern.
std::string Quoted(const std::string& name) {
    std::string out;
    for (char c : name) {
        // An unescaped dot would match any character; "zur.level" becomes "zur\.level".
        if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::shared_ptr<IZurContext> ModuleContext(const std::shared_ptr<RouterCore::IRouterContext>& ctx) {
    if (!ctx) return std::make_shared<ZurContext>();
    if (auto module = ctx->As<IZurContext>()) return module;
    return std::make_shared<ZurContext>(ctx);
}

std::string RoutePattern(const std::string& module, const std::string& interfaceName,
                         const std::string& method) {
    std::string pattern = "^zur://" + Quoted(module) + "/" + Quoted(interfaceName) + "/";
    // The lookahead keeps "Get" from matching ".../GetAll" while ".../Get?x" still matches. An
    // empty method leaves the bare prefix, which matches every method, so that route has to be
    // added last.
    if (!method.empty()) pattern += Quoted(method) + "(?![A-Za-z0-9_])";
    return pattern;
}

Logic::Object ReadArgument(const Logic::Object& data, const std::string& name, const Logic::Type& type,
                           const std::string& route) {
    Logic::Object value;
    try {
        value = RuvelConvert::Convert::Get(data, name);
    } catch (const std::exception&) {
        // A failed read is treated like a null value, and both are answered as missing.
        value = Logic::Object();
    }
    if (value.IsNull())
        throw Logic::LogicException(route + ": missing argument \"" + name + "\"",
                                    Logic::LogicException::ErrnoBadRequest);
    try {
        return ZurConvert::GetValue(value, type, name);
    } catch (const ZurConvertException& ex) {
        throw Logic::LogicException(route + ": bad argument " + ex.what(),
                                    Logic::LogicException::ErrnoBadRequest);
    }
}

}  // namespace Zur::detail
