#pragma once
// Drains the "gs_event" queue to the game server: the oldest rows, at most 20 a request, with
// "/game/user/upload_events"; the rows the server acknowledges are deleted. With nothing to
// send, or after a failure, it looks again 6 seconds later. Runs on the main thread until
// stopped; only one request is in flight at a time.
//
//   auto uploader = std::make_unique<GsEventUploader>(client);
//   uploader->Start(ctx);   // posts the upload cycle on the published boot
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/logic/pb/route_context.h"
#include "engine/routine.h"
#include "net/gs/i_gs_client.h"

namespace Logic::Gs {

class GsEventUploader {
public:
    static constexpr const char* Path = "/game/user/upload_events";
    static constexpr int BatchSize = 20;
    static constexpr double PollSeconds = 6.0;

    // `client` is kept for as long as a cycle runs. A null client throws std::invalid_argument.
    explicit GsEventUploader(std::shared_ptr<IGsClient> client);
    // Stops the cycle.
    ~GsEventUploader();
    GsEventUploader(const GsEventUploader&) = delete;
    GsEventUploader& operator=(const GsEventUploader&) = delete;

    // Posts the upload cycle on the published boot, logging on `ctx`; a running cycle is left
    // as it is. No boot throws std::logic_error.
    void Start(std::shared_ptr<Pb::IRouteContext> ctx);
    // The cycle ends at its next step; no request is sent after this.
    void Stop();
    bool IsRunning() const;

    // The upload cycle itself, for a caller that runs it: repeats until Stop.
    engine::Routine StartEventUploader(std::shared_ptr<Pb::IRouteContext> ctx);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Logic::Gs
