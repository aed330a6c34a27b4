/*
 * Holds the one shared language service and ties it to the data formats. The holder's constructor
 * adds the converter, so the first access through either accessor does it, and later ones don't
 * repeat it.
 */
#include "ui_binding/views/i_art_language_service.h"

#include <utility>
#include <vector>

#include "core/logic/value.h"
#include "ui_binding/data/data_format.h"

namespace ArtCore {
namespace {

struct Shared {
    Shared() {
        Logic::Data::DataFormat::AddConverter(
            IArtLanguageService::ConverterName,
            [](const Logic::Object& value, const std::vector<std::string>& args) -> Logic::Object {
                std::string fallback = args.empty() ? std::string() : args.front();
                // Looked up at each conversion, so installing or removing a service takes effect
                // at once; without one, "{item.name:lang(Unknown item)}" yields "Unknown item".
                IArtLanguageService* service = IArtLanguageService::Instance();
                if (!service) return fallback;
                return service->Get(Logic::Value::IntValue(value), fallback);
            });
    }
    std::shared_ptr<IArtLanguageService> instance;
};

// Made, and the converter added, at the first use of the class.
Shared& TheShared() {
    static Shared shared;
    return shared;
}

}  // namespace

IArtLanguageService* IArtLanguageService::Instance() {
    return TheShared().instance.get();
}

void IArtLanguageService::SetInstance(std::shared_ptr<IArtLanguageService> service) {
    TheShared().instance = std::move(service);
}

}  // namespace ArtCore
