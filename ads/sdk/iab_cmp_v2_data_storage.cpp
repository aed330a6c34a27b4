/*
 * Gives the stored consent text afresh on each call, from a replacement reader if one is set.
 */
#include "ads/sdk/iab_cmp_v2_data_storage.h"

#include "engine/platform/preferences.h"

namespace QxSdk::CMP {

namespace {
std::function<std::string()>& Reader() {
    // Built on first use, so it is ready whatever the order of static initialisation; while empty,
    // the engine's store is read.
    static std::function<std::string()> reader;
    return reader;
}
}  // namespace

std::string IabCmpV2DataStorage::getPurposesString() {
    if (Reader()) return Reader()();
    try {
        return engine::Preferences::EngineStore().GetString(kPurposeConsentsKey, "");
    } catch (const engine::PreferenceTypeError&) {
        return {};  // a value of another type is no purpose text
    }
}

void IabCmpV2DataStorage::SetReaderForTests(std::function<std::string()> reader) {
    Reader() = std::move(reader);
}

}  // namespace QxSdk::CMP
