// Feeds arbitrary text to the AB-test client's readers: the service's answer and the feature file
// it keeps. A text that does not read is refused with std::runtime_error (a text nested deeper
// than the limit among them, before anything copies it); the features an answer carries, kept as
// a feature file, read back the same. Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "remote_config/ab/ab_models.h"

namespace {

namespace AB = Infrastructure::Brindex::ArchCode::ABTest;

void Check(bool holds) {
    if (!holds) std::abort();
}

void KeptAsAFile(const AB::FeatureMap& features) {
    const std::string text = AB::FeatureMapToText(features);
    const std::optional<AB::FeatureMap> again = AB::FeatureMapFromText(text);
    Check(again && again->Size() == features.Size() && AB::FeatureMapToText(*again) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        if (const auto answer = AB::ResponseFromText(text); answer && answer->Features) {
            AB::FeatureMap features;
            for (const auto& feature : *answer->Features) features.Put(feature.FeatureId, feature);
            KeptAsAFile(features);
        }
    } catch (const std::runtime_error&) {
    }
    try {
        if (const auto file = AB::FeatureMapFromText(text)) KeptAsAFile(*file);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
