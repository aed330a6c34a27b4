// Feeds arbitrary text to the reader of the conservative override file, as a download leaves it in
// ConservativeCsv. The reader answers none (JSON null), a model, or throws a std::exception; a
// model written again reads back the same. Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "remote_config/ab/conservative_mgr.h"

namespace {

using Infrastructure::Brindex::ArchCode::Conservative::ConservativeModel;
using Infrastructure::Brindex::ArchCode::Conservative::ConservativeModelFromText;

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<ConservativeModel> model;
    try {
        model = ConservativeModelFromText(text);
    } catch (const std::exception&) {
        return 0;
    }
    if (!model) return 0;
    nlohmann::json again = nlohmann::json::object();
    again["HasInfo"] = model->HasInfo;
    if (model->Info) again["Info"] = *model->Info;
    // The reader takes only UTF-8 texts, so the info always writes.
    const std::optional<ConservativeModel> back = ConservativeModelFromText(again.dump());
    Check(back && back->HasInfo == model->HasInfo && back->Info == model->Info);
    return 0;
}
