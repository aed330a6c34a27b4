#pragma once
// The queue of events bound for the game server: the "gs_event" table of the storage service,
// oldest first, drained by the event uploader.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage.h"
#include "core/logic/storage/table_type.h"
#include "engine/routine.h"

namespace Logic::Gs {

struct GsEventTable {
    std::int32_t Id = 0;  // the serial; ascending is upload order
    std::string Data;     // the event's data as JSON text
    std::string Type;     // the path after "/event/"

    static constexpr int MaxDataLength = 204800;
    static constexpr int MaxTypeLength = 2048;
    // The largest upload request, as JSON text, that one frame of the link carries, with room
    // for the user id the client may stamp into it.
    static const std::size_t MaxUploadJsonBytes;

    static const Storage::TableType& Table();

    using Done = std::function<void(std::exception_ptr error)>;
    using Rows = Storage::QueryCallback<GsEventTable>;
    using Count = std::function<void(int rows, std::exception_ptr error)>;

    // Registers the table with the storage service (and creates it when missing).
    static engine::Routine CreateTable(std::shared_ptr<Pb::IRouteContext> ctx);
    // Queues one event; ends once the storage service has answered. Data that is not JSON text,
    // texts over the column limits and an event no single upload request could carry are refused
    // with an std::invalid_argument, and nothing is stored.
    static engine::Routine Insert(std::shared_ptr<Pb::IRouteContext> ctx, std::string type, std::string json,
                                  Done done);
    // At most `limit` rows, oldest first.
    static engine::Routine Oldest(std::shared_ptr<Pb::IRouteContext> ctx, int limit, Rows rows);
    // Deletes the rows whose id is at most `serial`; reports how many went.
    static engine::Routine DeleteUpTo(std::shared_ptr<Pb::IRouteContext> ctx, std::int64_t serial,
                                      Count deleted);
};

}  // namespace Logic::Gs
