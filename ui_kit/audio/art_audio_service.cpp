/*
 * Plays clips on engine sources under string play keys, and gates sound effects, music and haptics
 * by the settings record in the data tree. A request by address marks its key, goes through the
 * clip cache or a shared load, and ends in OnPlay, which adds the source, or in ReleaseKey, which
 * frees the key. With storage in use, calls that depend on settings queue in Ready until
 * UseStorage has filled the tree. Routines hold life_, a shared cell that the destructor nulls, so
 * they must read it again after a suspension before touching the service.
 */
#include "ui_kit/audio/art_audio_service.h"

#include <string_view>
#include <utility>

#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/logic/storage/storage.h"
#include "core/logic/value.h"
#include "core/platform/coroutine_util.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/haptics.h"
#include "engine/uuid.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_kit/audio/art_audio_app.h"

namespace ArtAudio {
namespace {

using engine::audio::AudioSource;

const ArtCore::IArtKey<>& SettingsKey() {
    return Def::AppScheme::Instance().audioSettings;
}

// Without a boot a standalone context is made, so a load can still log its error.
std::shared_ptr<Logic::Pb::IContext> NewContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

// On the boot's main-thread queue (its first step runs at once), else on the shared host.
void Post(engine::Routine routine) {
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(std::move(routine));
    else
        QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
}

// The coroutine host serves when there is no boot or the boot has no object. OnPlay still checks
// the result for null.
engine::GameObject* SourceHost() {
    auto boot = Logic::Pb::IBoot::GetInstance();
    engine::GameObject* host = boot ? boot->HostObject() : nullptr;
    return host ? host : QxFramework::CoroutineUtil::HostObject();
}

void DestroySource(AudioSource* source) {
    if (!source) return;
    source->Stop();
    engine::Object::Destroy(source);
}

}  // namespace

// Post may run the first step of UseStorage inside this constructor, so everything that routine
// touches must be set up before the call.
ArtAudioService::ArtAudioService(bool useStorage)
    : useStorage_(useStorage), life_(std::make_shared<ArtAudioService*>(this)) {
    auto data = Gen::App::Instance()->Data();
    data_ = data;
    settingsKeys_ = SettingsKey().Keys();
    if (data) SettingsKey().On(*data, Logic::Data::OnDataObserver(this, &ArtAudioService::OnSettingsChanged));
    if (!useStorage) {
        // Nothing has to be fetched, so settings-bound calls run at once; they do nothing while
        // the tree holds no record.
        _readyed = true;
        return;
    }
    Post(UseStorage(life_));
}

// Nulls the shared cell first, so routines and callbacks that still hold it find no service. The
// sources sit on a host object the service does not own, so they must be destroyed here or they
// would outlive it.
ArtAudioService::~ArtAudioService() {
    *life_ = nullptr;
    if (auto data = data_.lock()) {
        try {
            data->Off(settingsKeys_, Logic::Data::OnDataObserver(this, &ArtAudioService::OnSettingsChanged));
        } catch (const std::exception&) {
            // The tree was emptied meanwhile: nothing is subscribed any more.
        }
    }
    // Both are unset unless UseStorage got as far as subscribing.
    if (auto boot = storageBoot_.lock(); boot && storageListener_)
        boot->Off(Logic::Storage::Storage::EventDataChanged, storageListener_);
    for (auto& [key, source] : _playingSourceSet) DestroySource(source.Get());
}

// The arguments are ignored and the record is read anew from the tree, so a missing record changes
// nothing.
void ArtAudioService::OnSettingsChanged(const ArtCore::ContextPtr&, Logic::Data::IDataObserver&,
                                        const Logic::Data::KeyPath&) {
    if (auto settings = CurrentSettings()) OnAudioSettings(*settings);
}

// Empty when the tree or the record is missing. The record is read on each call, so a changed
// sound volume applies from the next sound effect on.
std::optional<AudioSettings> ArtAudioService::CurrentSettings() const {
    auto data = Gen::App::Instance()->Data();
    if (!data) return std::nullopt;
    Logic::Object stored = data->Get(SettingsKey().Keys());
    if (stored.IsNull()) return std::nullopt;
    return Logic::Value::GetValue<AudioSettings>(stored);
}

// Applies the music switch to running playback. Switching off saves the source's position in
// _musicItem before the source is destroyed, and switching on plays the item from there: music cut
// at 12.5 seconds starts again at 12.5. The item itself is kept, unlike in Stop.
void ArtAudioService::OnAudioSettings(const AudioSettings& settings) {
    if (!_readyed || !_musicItem) return;
    if (settings.Music) {
        // IsPlay is already true while the music loads, so a change to another setting does not
        // restart the track.
        if (!IsPlay(KeyMusic)) Play(_musicItem->Src, KeyMusic, true, _musicItem->Volume, _musicItem->Time);
        return;
    }
    if (AudioSource* source = Source(KeyMusic)) {
        _musicItem->Time = static_cast<float>(source->Time());
        StopSource(KeyMusic);
        _playingKeySet.erase(KeyMusic);
    }
}

// An empty function is dropped here, so TurnReady can call what it pops without a check.
void ArtAudioService::Ready(std::function<void()> action) {
    if (!action) return;
    if (_readyed) {
        action();
        return;
    }
    _readyCallbacks.push_back(std::move(action));
}

// The flag is set first, so an action that calls Ready again has its inner action run at once,
// ahead of those still queued. Each action leaves the queue before it runs, so the queue may
// change meanwhile.
void ArtAudioService::TurnReady() {
    _readyed = true;
    while (!_readyCallbacks.empty()) {
        auto action = std::move(_readyCallbacks.front());
        _readyCallbacks.pop_front();
        action();
    }
}

// Starts the load now with an empty callback, so a later Play of the name can find the clip
// cached. Binding a name again changes only later plays.
IArtAudioService& ArtAudioService::Use(const std::string& name, const std::string& uri) {
    _uriByNames[name] = uri;
    GetAudioClip(uri, nullptr);
    return *this;
}

// The old source stops at once, while the key is marked before the clip arrives, so IsPlay and
// Wait already count the request. A src that was never given to Use is taken as the address
// itself.
IArtAudioService& ArtAudioService::Play(const std::string& src, const std::string& playKey, bool loop,
                                        float volume, float time) {
    StopSource(playKey);
    _playingKeySet.insert(playKey);
    const std::uint64_t request = ++lastRequest_;
    requestOfKey_[playKey] = request;
    auto named = _uriByNames.find(src);
    const std::string uri = named == _uriByNames.end() ? src : named->second;
    Life life = life_;
    // For a cached clip this callback runs before Play returns; otherwise Loading calls it later.
    // A null clip means nothing could be loaded.
    GetAudioClip(uri, [life, playKey, loop, volume, time, request](AudioClipPtr clip, std::exception_ptr) {
        ArtAudioService* self = *life;
        if (!self) return;
        if (clip)
            self->OnPlay(playKey, clip, loop, volume, time);
        else
            self->ReleaseKey(playKey, request);
    });
    return *this;
}

// No load is needed, so the source is added before this returns. A null clip takes the same way
// out as a failed load.
IArtAudioService& ArtAudioService::Play(AudioClipPtr clip, const std::string& playKey, bool loop,
                                        float volume, float time) {
    StopSource(playKey);
    _playingKeySet.insert(playKey);
    requestOfKey_[playKey] = ++lastRequest_;
    if (clip)
        OnPlay(playKey, clip, loop, volume, time);
    else
        ReleaseKey(playKey, lastRequest_);
    return *this;
}

// No source will ever start for a request whose clip did not come: its key is free again, unless
// a later request took it over.
void ArtAudioService::ReleaseKey(const std::string& playKey, std::uint64_t request) {
    // If request 1 fails after request 2 took the key, the stored number is 2 and the key stays
    // marked.
    auto latest = requestOfKey_.find(playKey);
    if (latest == requestOfKey_.end() || latest->second != request) return;
    // A key that has a source is not freed here but by that source's end or by Stop.
    if (_playingSourceSet.contains(playKey)) return;
    _playingKeySet.erase(playKey);
    requestOfKey_.erase(latest);
}

// Answers inline from the cache, joins the waiters of a running load, or starts a load as its
// first waiter. Failures are not cached, so a request made after one loads again.
void ArtAudioService::GetAudioClip(const std::string& uri, ClipResult onResult) {
    if (auto cached = _audioClips.find(uri); cached != _audioClips.end()) {
        if (onResult) onResult(cached->second, nullptr);
        return;
    }
    if (auto loading = _loadingSet.find(uri); loading != _loadingSet.end()) {
        loading->second.push_back(std::move(onResult));
        return;
    }
    // The waiter list must exist before the post: the first step of Loading can run inside Post,
    // and with no asset service it answers the waiters right there.
    _loadingSet[uri].push_back(std::move(onResult));
    Post(Loading(life_, uri));
}

// The parameters are taken by value because the coroutine frame must keep them across suspensions,
// where references could dangle. Without an asset service the waiters get a null clip and a null
// error.
engine::Routine ArtAudioService::Loading(Life self, std::string uri) {
    AudioClipPtr clip;
    std::exception_ptr error;
    if (auto assets = ArtCore::IArtAssetsService::Instance()) {
        auto ctx = NewContext("ArtAudioService.OnLoading");
        auto got = std::make_shared<std::pair<AudioClipPtr, std::exception_ptr>>();
        engine::Routine load = assets->Get<engine::audio::AudioClip>(
            ctx, uri,
            [got](std::shared_ptr<engine::audio::AudioClip> loaded, std::exception_ptr e) {
                got->first = std::move(loaded);
                got->second = std::move(e);
            },
            nullptr);
        co_yield std::move(load);
        error = got->second;
        if (error) ctx->Log(engine::ExceptionMessage(error));
        clip = got->first;
    }
    // Read only after the load, since the service may have been destroyed while this routine was
    // suspended.
    ArtAudioService* service = *self;
    if (!service) co_return;
    if (clip) service->_audioClips[uri] = clip;
    // The list is moved out and erased before the callbacks run. A callback that asks for the same
    // address after a failure then starts a new load, instead of joining a list that nobody will
    // answer.
    auto waiting = std::move(service->_loadingSet[uri]);
    service->_loadingSet.erase(uri);
    for (auto& callback : waiting)
        if (callback) callback(clip, error);
}

// Stop erases the key, so a clip that arrives after it finds no key and stays silent. A key that
// already has a source is left as it is.
void ArtAudioService::OnPlay(const std::string& playKey, const AudioClipPtr& clip, bool loop, float volume,
                             float time) {
    if (!_playingKeySet.contains(playKey) || _playingSourceSet.contains(playKey)) return;
    engine::GameObject* host = SourceHost();
    if (!host) return;
    auto* source = host->AddComponent<AudioSource>();
    // The source is to start only by the Play call below, once clip, time, loop and volume are
    // set.
    source->SetPlayOnAwake(false);
    source->SetPitch(1);
    // The engine's clips are immutable once loaded; sources share them.
    source->SetClip(std::const_pointer_cast<engine::audio::AudioClip>(clip));
    source->SetTime(time);
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->Play();
    _playingSourceSet[playKey] = engine::Ref<AudioSource>(source);
    // A looping source has no end to watch for. A single play gets a routine that removes the
    // source and frees its key.
    if (!loop) Post(StopAudioSource(life_, playKey, engine::Ref<AudioSource>(source), clip->Length()));
}

// Checks the playback position each frame rather than counting time: at pitch 1, a 2 second clip
// started at 0.5 is watched for about 1.5 seconds. The Ref turns empty if the source is destroyed
// first, and the routine then ends with nothing to clear.
engine::Routine ArtAudioService::StopAudioSource(Life self, std::string playKey,
                                                 engine::Ref<AudioSource> source, double length) {
    while (source && source->Time() < length) co_yield engine::NextFrame;
    if (!source) co_return;
    ArtAudioService* service = *self;
    if (!service) co_return;
    auto playing = service->_playingSourceSet.find(playKey);
    // A newer play may own the key by now. Only the source this routine was started for may clear
    // the entry.
    if (playing == service->_playingSourceSet.end() || playing->second.Get() != source.Get()) co_return;
    DestroySource(source.Get());
    service->_playingSourceSet.erase(playing);
    service->_playingKeySet.erase(playKey);
    service->requestOfKey_.erase(playKey);
}

// Ends the source but leaves the key marked, so Play can replace a sound under the same key.
// Callers that want the key free must erase it themselves.
void ArtAudioService::StopSource(const std::string& playKey) {
    auto playing = _playingSourceSet.find(playKey);
    if (playing == _playingSourceSet.end()) return;
    DestroySource(playing->second.Get());
    _playingSourceSet.erase(playing);
}

// Null also for a key whose clip is still loading, although IsPlay is true for it.
engine::audio::AudioSource* ArtAudioService::Source(const std::string& playKey) const {
    auto playing = _playingSourceSet.find(playKey);
    return playing == _playingSourceSet.end() ? nullptr : playing->second.Get();
}

// Freeing the key also cancels a play whose clip is still loading; the load itself goes on and
// fills the cache. Stopping the music channel forgets the item, so switching music on later does
// not bring it back.
IArtAudioService& ArtAudioService::Stop(const std::string& playKey) {
    StopSource(playKey);
    _playingKeySet.erase(playKey);
    requestOfKey_.erase(playKey);
    if (playKey == KeyMusic) _musicItem.reset();
    return *this;
}

// Acts only on a source that exists: a key still loading is not held back and plays when its clip
// comes. The key stays marked, so Wait goes on waiting.
IArtAudioService& ArtAudioService::Pause(const std::string& playKey) {
    if (AudioSource* source = Source(playKey)) source->Pause();
    return *this;
}

IArtAudioService& ArtAudioService::Resume(const std::string& playKey) {
    if (AudioSource* source = Source(playKey)) source->Resume();
    return *this;
}

bool ArtAudioService::IsPlay(const std::string& playKey) const {
    return _playingKeySet.contains(playKey);
}

// Passes a copy of life_ instead of this, so the returned routine may outlive the service. Get
// does the same.
engine::Routine ArtAudioService::Wait(std::string playKey) {
    return WaitSteps(life_, std::move(playKey));
}

// The key is checked before the first yield, so waiting on an idle key costs no frame. A looping
// key keeps the routine waiting until it is freed.
engine::Routine ArtAudioService::WaitSteps(Life self, std::string playKey) {
    for (;;) {
        ArtAudioService* service = *self;
        if (!service || !service->IsPlay(playKey)) co_return;
        co_yield engine::WaitForEndOfFrame();
    }
}

engine::Routine ArtAudioService::Get(std::string uri, ClipResult onResult) {
    return GetSteps(life_, std::move(uri), std::move(onResult));
}

// Polls an answer shared with the callback, which stays valid if this routine is dropped early. A
// cached clip is there before the loop, so no frame passes. If the service goes before the answer
// comes, onResult is not called.
engine::Routine ArtAudioService::GetSteps(Life self, std::string uri, ClipResult onResult) {
    ArtAudioService* service = *self;
    if (!service) co_return;
    struct Answer {
        bool done = false;
        AudioClipPtr clip;
        std::exception_ptr error;
    };
    auto answer = std::make_shared<Answer>();
    service->GetAudioClip(uri, [answer](AudioClipPtr clip, std::exception_ptr error) {
        answer->done = true;
        answer->clip = std::move(clip);
        answer->error = std::move(error);
    });
    while (!answer->done) {
        if (!*self) co_return;
        co_yield engine::NextFrame;
    }
    if (onResult) onResult(answer->clip, answer->error);
}

// The settings are checked when the action runs, not when Sound is called. The volumes multiply:
// 0.5 in the settings and 0.8 here play at 0.4. Without a play key each sound gets a new uuid and
// can overlap others; a repeated key cuts off its earlier sound.
IArtAudioService& ArtAudioService::Sound(const std::string& src, float volume,
                                         const std::optional<std::string>& playKey) {
    Life life = life_;
    Ready([life, src, volume, playKey] {
        ArtAudioService* self = *life;
        if (!self) return;
        auto settings = self->CurrentSettings();
        if (!settings || !settings->Sound) return;
        self->Play(src, playKey.value_or(engine::NewUuid()), false, settings->SoundVolume * volume, 0);
    });
    return *this;
}

// The queued action shares ownership of the clip, which keeps it alive until the service is ready.
IArtAudioService& ArtAudioService::Sound(AudioClipPtr clip, float volume,
                                         const std::optional<std::string>& playKey) {
    Life life = life_;
    Ready([life, clip = std::move(clip), volume, playKey] {
        ArtAudioService* self = *life;
        if (!self) return;
        auto settings = self->CurrentSettings();
        if (!settings || !settings->Sound) return;
        self->Play(clip, playKey.value_or(engine::NewUuid()), false, settings->SoundVolume * volume, 0);
    });
    return *this;
}

// The item is stored even when music is switched off, so OnAudioSettings can start it once the
// player switches it on. Its Volume is already the product with MusicVolume, so a resume must not
// multiply again.
IArtAudioService& ArtAudioService::Music(const std::string& src, float volume) {
    Life life = life_;
    Ready([life, src, volume] {
        ArtAudioService* self = *life;
        if (!self) return;
        auto settings = self->CurrentSettings();
        if (!settings) return;
        self->_musicItem = MusicItem{src, volume * settings->MusicVolume, 0};
        if (settings->Music) self->Play(src, KeyMusic, true, self->_musicItem->Volume, 0);
    });
    return *this;
}

IArtAudioService& ArtAudioService::Vibration(ArtVibrationType type) {
    Life life = life_;
    Ready([life, type] {
        ArtAudioService* self = *life;
        if (!self) return;
        auto settings = self->CurrentSettings();
        if (!settings || !settings->Vibration) return;
        // Any type other than Heavy takes the light pattern.
        OnVibration(type == ArtVibrationType::Heavy ? settings->HeavyVibrationType
                                                    : settings->LightVibrationType);
    });
    return *this;
}

void ArtAudioService::OnVibration(std::int32_t pattern) {
    if (pattern >= -1 && pattern <= 8)
        engine::Haptics::PlayPreset(pattern);
    else if (pattern == 9)
        engine::Haptics::PlayEmphasis(0.45f, 0.95f);
    else if (pattern == 10)
        engine::Haptics::PlayEmphasis(0.22f, 0.95f);
}

// The key list may come as a Logic::List or as a vector of strings. Only its first entry is
// compared, with the first part of the settings path; an empty or unknown list leaves first unset,
// which matches nothing.
void ArtAudioService::OnStorageChanged(Life self, const std::shared_ptr<Logic::Pb::IContext>& ctx,
                                       const Logic::Object& data) {
    const Logic::Object keys = Logic::Value::Get(data, "keys");
    const auto* list = keys.As<Logic::List>();
    const auto* array = keys.As<std::vector<std::string>>();
    std::optional<std::string> first;
    if (array && !array->empty()) first = array->front();
    if (list && !list->empty()) first = Logic::Value::StringValue(list->front());
    if (first != std::optional<std::string>(SettingsKey().Keys().front())) return;
    auto route = ctx ? ctx->As<Logic::Pb::IRouteContext>() : nullptr;
    if (!route) return;
    // Refreshed from the store: the event only says that the record changed.
    Post(Logic::Storage::Storage::Get(route, "audioSettings",
                                      [self, ctx](const Logic::Object& value, std::exception_ptr) {
                                          // A null value leaves the tree's record as it was.
                                          if (!*self || value.IsNull()) return;
                                          if (auto tree = Gen::App::Instance()->Data())
                                              SettingsKey().Set(ctx, *tree, value);
                                      }));
}

// Brings the stored settings into the tree and then turns the service ready. With no boot or no
// tree it never suspends, so the service can be ready before its constructor returns.
engine::Routine ArtAudioService::UseStorage(Life self) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    ArtAudioService* service = *self;
    if (!service) co_return;
    auto tree = Gen::App::Instance()->Data();
    if (!boot || !tree) {
        // No key-path store to read: the defaults stand in for the stored record.
        if (tree)
            SettingsKey().Set(nullptr, *tree, Logic::Object::Make<AudioSettings>(AudioSettings::Defaults()));
        service->TurnReady();
        co_return;
    }
    service->storageListener_ =
        Logic::Pb::EventCallback([self](const std::shared_ptr<Logic::Pb::IContext>& ctx, const std::string&,
                                        const Logic::Object& data) { OnStorageChanged(self, ctx, data); });
    // Subscribed before the read starts, so a change made while the read runs is not missed.
    boot->On(Logic::Storage::Storage::EventDataChanged, service->storageListener_);
    service->storageBoot_ = boot;
    std::shared_ptr<Logic::Pb::IRouteContext> ctx = boot->NewContext("ArtAudioService.UseStorage");
    auto stored = std::make_shared<Logic::Object>();
    engine::Routine read = Logic::Storage::Storage::Get(
        ctx, "audioSettings", [stored](const Logic::Object& value, std::exception_ptr) { *stored = value; });
    co_yield std::move(read);
    // Nothing was stored yet: the defaults are written back, so a later read can find a record.
    if (stored->IsNull()) {
        Logic::Object defaults = Logic::Object::Make<AudioSettings>(AudioSettings::Defaults());
        engine::Routine write = Logic::Storage::Storage::Set(ctx, "audioSettings", defaults);
        co_yield std::move(write);
        *stored = defaults;
    }
    // The service may have gone during the yields above, so the earlier pointer must not be
    // reused.
    service = *self;
    if (!service) co_return;
    // The store may hand back plain members; the tree holds the record.
    SettingsKey().Set(ctx, *tree,
                      Logic::Object::Make<AudioSettings>(Logic::Value::GetValue<AudioSettings>(*stored)));
    // Comes after the record is set, so the queued Sound and Music calls find their settings.
    service->TurnReady();
}

}  // namespace ArtAudio
