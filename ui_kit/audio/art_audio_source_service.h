#pragma once
// The audio source table: numeric audio ids to the address and volume of their clips. The copy
// built into the game answers first (its "local/" rows); the remote copy's "remote/" rows join
// one by one once their clips have been downloaded ahead. The service is also the router of
// "audiosource://", whose "/list" route lists both copies.
//
//   co_yield IArtAudioSourceService::Instance()->Ready(ctx);
//   if (auto meta = IArtAudioSourceService::Instance()->Get({12, 7})) audio->Sound(meta->Uri, meta->Volume,
//   {});
//
// Failures are written to the log of the context given to Ready; nothing throws. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/pb/context.h"
#include "core/logic/router.h"
#include "engine/routine.h"
#include "ui_kit/audio/art_audio_source_config.h"

namespace ArtAudio {

// A playable entry of the table.
struct ArtAudioMeta {
    std::string Uri;
    float Volume = 1;
};

class IArtAudioSourceService {
public:
    static constexpr const char* Pattern = "audiosource://";

    virtual ~IArtAudioSourceService() = default;
    // Reads the local copy, fills the table and starts the remote update.
    virtual engine::Routine Ready(std::shared_ptr<Logic::Pb::IContext> ctx) = 0;
    // The local copy has been read.
    virtual bool IsReady() const = 0;
    // The entry of the first id, in order, that the table holds.
    virtual std::optional<ArtAudioMeta> Get(const std::vector<std::int32_t>& ids) const = 0;

    // The global service, an ArtAudioSourceService made at the first use.
    static std::shared_ptr<IArtAudioSourceService> Instance();
    // Tests: another service; null makes a fresh one at the next use.
    static void SetInstance(std::shared_ptr<IArtAudioSourceService> service);
    // The remote copy's version once it has been taken in.
    static std::optional<std::string> GetRemoteVersion();
};

class ArtAudioSourceService final : public Logic::Router, public IArtAudioSourceService {
public:
    static constexpr const char* LogPrefix = "[AudioSourceService.Ready] ";

    // Make it with std::make_shared (routers live in shared_ptrs).
    ArtAudioSourceService();
    ~ArtAudioSourceService() override;

    engine::Routine Ready(std::shared_ptr<Logic::Pb::IContext> ctx) override;
    bool IsReady() const override { return _localConfig != nullptr; }
    std::optional<ArtAudioMeta> Get(const std::vector<std::int32_t>& ids) const override;

    // The "/list" answer: "items" (local rows, then remote rows), "local" and "remote" versions.
    Logic::Object List() const;

private:
    static engine::Routine ReadySteps(std::shared_ptr<ArtAudioSourceService> self,
                                      std::shared_ptr<Logic::Pb::IContext> ctx);
    static engine::Routine OnUpdateRemote(std::shared_ptr<ArtAudioSourceService> self,
                                          std::shared_ptr<Logic::Pb::IContext> ctx);
    std::shared_ptr<ArtAudioSourceService> Self();

    std::shared_ptr<ArtAudioSourceConfig> _localConfig;
    std::shared_ptr<ArtAudioSourceConfig> _remoteConfig;
    std::map<std::int32_t, ArtAudioMeta> _audioMetas;
    std::shared_ptr<ArtAudioSourceService*> life_;
};

}  // namespace ArtAudio
