/*
 * Keeps a table from audio ids to clip addresses and volumes, and publishes the version of each
 * config copy in the app's data tree. Ready reads the local config, puts its rows in the table and
 * then posts a separate routine for the remote config, whose rows join one at a time as their
 * clips are preloaded. Both stages write to the same map, so a lookup sees whatever has arrived so
 * far. The routines hold a shared pointer to the service, while the "/list" handler holds only a
 * token that the destructor clears.
 */
#include "ui_kit/audio/art_audio_source_service.h"

#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "core/logic/pb/boot.h"
#include "core/logic/value.h"
#include "core/platform/coroutine_util.h"
#include "core/regex.h"
#include "engine/exception_text.h"
#include "engine/ui/audio/audio_clip.h"
#include "launch/framework/assets/snap_addressable.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/audio/art_audio_app.h"
#include "ui_kit/audio/i_art_audio_service.h"

namespace ArtAudio {
namespace {

// Only rows with the prefix of their own copy enter the table. A row with another prefix is left
// out of it but still shows up in the "/list" answer.
constexpr const char* LocalPrefix = "local/";
constexpr const char* RemotePrefix = "remote/";

std::shared_ptr<IArtAudioSourceService>& Slot() {
    static std::shared_ptr<IArtAudioSourceService> instance;
    return instance;
}

// The paths are function statics, so the returned reference stays valid after the call.
const Logic::Data::KeyPath& VersionKeys(ConfigType type) {
    static const Logic::Data::KeyPath local{"audioSource", "local"};
    static const Logic::Data::KeyPath remote{"audioSource", "remote"};
    return type == ConfigType::Local ? local : remote;
}

// The config stores volume in hundredths: a row with AudioVolume 80 becomes Volume 0.8.
ArtAudioMeta MetaOf(const ArtAudioSourceMetaItem& item) {
    return ArtAudioMeta{std::string(AudioSourceAssetsRoot) + item.AudioResource,
                        static_cast<float>(item.AudioVolume) * 0.01f};
}

void Log(const std::shared_ptr<Logic::Pb::IContext>& ctx, const std::string& line) {
    if (ctx) ctx->Log(line);
}

// One table read: the config, or the error that kept it from being read.
using ConfigRead = std::pair<std::shared_ptr<ArtAudioSourceConfig>, std::exception_ptr>;

// The callback shares ownership of read, so the pair outlives the suspension. Callers look at it
// only after this routine has ended: a null first means the read failed.
engine::Routine ReadConfig(std::shared_ptr<Logic::Pb::IContext> ctx, ConfigType type,
                           std::shared_ptr<ConfigRead> read) {
    return ArtAudioSourceConfig::Get(
        std::move(ctx), type, [read](std::shared_ptr<ArtAudioSourceConfig> config, std::exception_ptr error) {
            read->first = std::move(config);
            read->second = std::move(error);
        });
}

// Without a boot instance the routine is started directly, so the work still runs.
void Post(engine::Routine routine) {
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(std::move(routine));
    else
        QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
}

// With no data tree the version is simply not published; the table is unaffected.
void WriteVersion(const std::shared_ptr<Logic::Pb::IContext>& ctx, ConfigType type,
                  const std::string& version) {
    if (auto tree = Gen::App::Instance()->Data())
        tree->SetAndChange(ctx, VersionKeys(type), Logic::Object(version));
}

}  // namespace

// The slot is filled lazily, so calling SetInstance with null makes the next call here build a new
// service with an empty table.
std::shared_ptr<IArtAudioSourceService> IArtAudioSourceService::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<ArtAudioSourceService>();
    return slot;
}

void IArtAudioSourceService::SetInstance(std::shared_ptr<IArtAudioSourceService> service) {
    Slot() = std::move(service);
}

// Reads the value that OnUpdateRemote writes at its very end, so it stays unset while remote clips
// are still being preloaded.
std::optional<std::string> IArtAudioSourceService::GetRemoteVersion() {
    auto tree = Gen::App::Instance()->Data();
    if (!tree) return std::nullopt;
    return Logic::Value::StringValue(tree->Get(VersionKeys(ConfigType::Remote)));
}

namespace {
// Wraps an answer that is already built, since the route handler has to return a routine. Both
// parameters are taken by value so that they live in the routine itself.
engine::Routine Answer(Logic::Object list, Logic::Pb::ResultCallback done) {
    done(list, nullptr);
    co_return;
}
}  // namespace

ArtAudioSourceService::ArtAudioSourceService() : life_(std::make_shared<ArtAudioSourceService*>(this)) {
    // The handler may outlive the service inside a pending request: it holds the life token.
    Use(core::Regex("^/list"), [life = life_](std::shared_ptr<Logic::Pb::IContext>, const std::string&,
                                              const Logic::Object&, Logic::Pb::ResultCallback onResult) {
        // Null once the destructor has run; the request is then answered with a default object
        // instead of a list.
        ArtAudioSourceService* self = *life;
        return Answer(self ? self->List() : Logic::Object(), std::move(onResult));
    });
}

// The handler's copies of life_ point to the same cell, so clearing it here tells all of them that
// the service is gone.
ArtAudioSourceService::~ArtAudioSourceService() {
    *life_ = nullptr;
}

// Needs the service to be owned by a shared_ptr already, so it can't be called from the
// constructor.
std::shared_ptr<ArtAudioSourceService> ArtAudioSourceService::Self() {
    return std::static_pointer_cast<ArtAudioSourceService>(shared_from_this());
}

// Lists the raw config rows, not the table: an id present in both copies appears twice, and a
// remote row appears even before its clip is preloaded. A version is left out while its copy
// hasn't been read.
Logic::Object ArtAudioSourceService::List() const {
    Logic::List items;
    for (const auto* config : {_localConfig.get(), _remoteConfig.get()})
        if (config)
            for (const auto& item : config->MetaItems)
                items.push_back(Logic::Object::Make<ArtAudioSourceMetaItem>(item));
    Logic::Dictionary answer;
    answer.Set("items", Logic::Object(std::move(items)));
    if (_localConfig) answer.Set("local", Logic::Object(_localConfig->Version));
    if (_remoteConfig) answer.Set("remote", Logic::Object(_remoteConfig->Version));
    return Logic::Object(std::move(answer));
}

// With ids {12, 7} and only 7 in the table, the entry of 7 is returned. Nothing is returned if no
// id is known or the list is empty.
std::optional<ArtAudioMeta> ArtAudioSourceService::Get(const std::vector<std::int32_t>& ids) const {
    for (std::int32_t id : ids)
        if (auto found = _audioMetas.find(id); found != _audioMetas.end()) return found->second;
    return std::nullopt;
}

// Takes the shared pointer before the routine starts, so replacing the global service midway
// doesn't destroy this one under its own steps.
engine::Routine ArtAudioSourceService::Ready(std::shared_ptr<Logic::Pb::IContext> ctx) {
    return ReadySteps(Self(), std::move(ctx));
}

engine::Routine ArtAudioSourceService::ReadySteps(std::shared_ptr<ArtAudioSourceService> self,
                                                  std::shared_ptr<Logic::Pb::IContext> ctx) {
    auto read = std::make_shared<ConfigRead>();
    engine::Routine reading = ReadConfig(ctx, ConfigType::Local, read);
    co_yield std::move(reading);
    if (!read->first) {
        Log(ctx, LogPrefix + engine::ExceptionMessage(read->second));
        co_return;
    }
    // Set before the next check, so IsReady turns true even if that check ends the routine with no
    // rows added, no version written and no remote update.
    self->_localConfig = read->first;
    if (!IArtAudioService::Instance) {
        Log(ctx, std::string(LogPrefix) + "IArtAudioService.Instance == null");
        co_return;
    }
    // If two local rows share an id, the later one wins.
    for (const auto& item : self->_localConfig->MetaItems)
        if (item.AudioResource.starts_with(LocalPrefix)) self->_audioMetas[item.AudioId] = MetaOf(item);
    WriteVersion(ctx, ConfigType::Local, self->_localConfig->Version);
    // Posted rather than awaited, so Ready ends once the local rows are usable and doesn't wait
    // for remote downloads.
    Post(OnUpdateRemote(self, ctx));
}

engine::Routine ArtAudioSourceService::OnUpdateRemote(std::shared_ptr<ArtAudioSourceService> self,
                                                      std::shared_ptr<Logic::Pb::IContext> ctx) {
    // The remote rows need preloading through the asset system, so its readiness is awaited before
    // the remote config is even read.
    engine::Routine assetsReady = ArtCore::ArtAddressableAssetsService::WaitForReady();
    co_yield std::move(assetsReady);
    auto read = std::make_shared<ConfigRead>();
    engine::Routine reading = ReadConfig(ctx, ConfigType::Remote, read);
    co_yield std::move(reading);
    // On failure the table keeps its local rows and no remote version is written.
    if (!read->first) {
        Log(ctx, LogPrefix + engine::ExceptionMessage(read->second));
        co_return;
    }
    self->_remoteConfig = read->first;
    // A copy, because the loop suspends at each preload and another Ready call could replace
    // _remoteConfig meanwhile.
    const auto items = self->_remoteConfig->MetaItems;
    for (const auto& item : items) {
        if (!item.AudioResource.starts_with(RemotePrefix)) continue;
        const ArtAudioMeta meta = MetaOf(item);
        // A fresh holder for each row, so one failed clip doesn't mark the following ones as
        // failed.
        auto failure = std::make_shared<std::exception_ptr>();
        engine::Routine preload =
            Corvane::Assets::SnapAddressable::PreloadAssetAsync<engine::audio::AudioClip>(
                meta.Uri, [failure](std::exception_ptr error) { *failure = std::move(error); });
        // Clips are preloaded one after another. A row enters the table only after its own preload
        // succeeded, and it then replaces a local row with the same id; after a failure the
        // earlier entry stays.
        co_yield std::move(preload);
        if (*failure)
            Log(ctx, LogPrefix + engine::ExceptionMessage(*failure));
        else
            self->_audioMetas[item.AudioId] = meta;
    }
    // Reached after every row has been tried, including when some clips failed to preload.
    WriteVersion(ctx, ConfigType::Remote, self->_remoteConfig->Version);
}

}  // namespace ArtAudio
