/*
 * Reads the audio source table and its version text from either the local or the remote location
 * and answers with both as one object. Get looks up the two assets, loads the two texts and parses
 * the rows, one step after another. Each step fills a shared holder that Get reads only after
 * yielding to that step. The first failure is passed to onResult and ends the routine.
 */
#include "ui_kit/audio/art_audio_source_config.h"

#include <stdexcept>
#include <utility>

#include "core/config/table.h"
#include "core/config/type_resolver.h"
#include "engine/content/catalog_types.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"

namespace ArtAudio {
namespace {

using Corvane::Assets::SnapAddressable;
using Corvane::Assets::SnapAssetInfo;
using engine::catalog::TextAsset;

std::exception_ptr Error(const std::string& message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

const char* NameOf(ConfigType type) {
    return type == ConfigType::Local ? "Local" : "Remote";
}

// Shared between the routine and its callback, so it lives as long as either needs it. Both fields
// may stay null, which Get reports as not found.
struct Looked {
    std::shared_ptr<SnapAssetInfo<TextAsset>> info;
    std::exception_ptr error;
};

// The holder may be read only after this routine has run to its end.
engine::Routine Lookup(std::string key, std::shared_ptr<Looked> out) {
    engine::Routine lookup = SnapAddressable::GetAssetInfo<TextAsset>(
        std::move(key), [out](std::shared_ptr<SnapAssetInfo<TextAsset>> info, std::exception_ptr error) {
            out->info = std::move(info);
            out->error = std::move(error);
        });
    co_yield std::move(lookup);
}

// A null text without an error is refused for the table but counts as an empty version.
struct Loaded {
    std::shared_ptr<TextAsset> text;
    std::exception_ptr error;
};

// The load callback takes the error first, while the lookup callback takes it last.
engine::Routine LoadText(engine::catalog::LocationPtr location, std::shared_ptr<Loaded> out) {
    engine::Routine load = SnapAddressable::LoadAssetAsync<TextAsset>(
        std::move(location), [out](std::exception_ptr error, std::shared_ptr<TextAsset> text) {
            out->text = std::move(text);
            out->error = std::move(error);
        });
    co_yield std::move(load);
}

// Get checks the result for null, so an asset may lack a copy of the wanted type.
engine::catalog::LocationPtr LocationOf(const SnapAssetInfo<TextAsset>& info, ConfigType type) {
    return type == ConfigType::Local ? info.Location() : info.RemoteLocation();
}

// Cuts blanks and line ends on both sides: in " 1.2\r\n" the first kept index is 1 and the last is
// 3, so three characters remain, "1.2". The early return for blank text keeps npos out of substr,
// which would throw.
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::vector<ArtAudioSourceMetaItem> ArtAudioSourceConfig::Parse(const std::string& text,
                                                                const std::string& location) {
    // Rows are taken in file order and a later row of an id replaces an earlier one, so the
    // table is read unkeyed: a repeated id must not reject every other row.
    using RuvelConfig::Impl::Table;
    auto table =
        Table::ParseCsv(text, RuvelConfig::Impl::TypeResolver::Default(), location, Table::KeyColumn::None);
    if (!table) throw std::runtime_error(location + " table is null");
    return table->As<ArtAudioSourceMetaItem>();
}

// onResult is called without a check, so it must not be empty.
engine::Routine ArtAudioSourceConfig::Get(std::shared_ptr<Logic::Pb::IContext>, ConfigType configType,
                                          Result onResult) {
    // Remote locations are looked up only after the content catalogs have loaded; a local read
    // does not wait for them.
    if (configType == ConfigType::Remote) {
        engine::Routine catalogs = SnapAddressable::WaitForLoadContentCatalog();
        co_yield std::move(catalogs);
    }
    auto version = std::make_shared<Looked>();
    engine::Routine versionLookup = Lookup(AudioSourceVersionPath, version);
    co_yield std::move(versionLookup);
    if (version->error) {
        onResult(nullptr, version->error);
        co_return;
    }
    auto table = std::make_shared<Looked>();
    engine::Routine tableLookup = Lookup(AudioSourceConfigPath, table);
    co_yield std::move(tableLookup);
    if (table->error) {
        onResult(nullptr, table->error);
        co_return;
    }
    auto versionAt = version->info ? LocationOf(*version->info, configType) : nullptr;
    auto tableAt = table->info ? LocationOf(*table->info, configType) : nullptr;
    if (!versionAt) {
        onResult(nullptr, Error(std::string("not found ArtAudioSource Config ") + NameOf(configType)));
        co_return;
    }
    auto versionText = std::make_shared<Loaded>();
    engine::Routine versionLoad = LoadText(versionAt, versionText);
    co_yield std::move(versionLoad);
    if (versionText->error) {
        onResult(nullptr, versionText->error);
        co_return;
    }
    // Checked only after the version text has loaded, so when both assets have a problem here, the
    // version's error is the one reported.
    if (!tableAt) {
        onResult(nullptr, Error(std::string("not found ArtAudioSource Config ") + NameOf(configType)));
        co_return;
    }
    auto tableText = std::make_shared<Loaded>();
    engine::Routine tableLoad = LoadText(tableAt, tableText);
    co_yield std::move(tableLoad);
    if (tableText->error) {
        onResult(nullptr, tableText->error);
        co_return;
    }
    std::vector<ArtAudioSourceMetaItem> items;
    // The null check and Parse both throw. Caught here, the exception becomes the one answer to
    // the caller; uncaught, it would end the routine before onResult was called.
    try {
        if (!tableText->text) throw std::runtime_error(tableAt->InternalId() + " table is null");
        items = Parse(tableText->text->Text(), tableAt->InternalId());
    } catch (...) {
        onResult(nullptr, std::current_exception());
        co_return;
    }
    onResult(std::make_shared<ArtAudioSourceConfig>(
                 std::move(items), Trimmed(versionText->text ? versionText->text->Text() : "")),
             nullptr);
}

LOGIC_REGISTER(ArtAudioSourceMetaItem);

}  // namespace ArtAudio
