/*
 * Stores events as rows of a storage table and reads or removes them from the low end of the id
 * order. Each operation is a coroutine that sends a storage request and stays alive until the
 * callback has reported, since the answer may come in a later frame. Insert does the gatekeeping:
 * it checks an event against the column and frame limits before anything is sent. Reading and
 * deleting are separate steps, so a row remains queued until DeleteUpTo covers its id.
 */
#include "net/gs/gs_event_table.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/value.h"
#include "engine/waits.h"
#include "net/ws/frame_codec.h"

namespace Logic::Gs {
namespace {

// The upload request's code: a tagged integer of 3 bytes; its text: a tag and a 2-byte length.
constexpr std::size_t kFrameOverhead = 3 + 3;
// Room for a user id stamped in after the batch was measured.
constexpr std::size_t kUserIdRoom = 512;
// {"data":[{"type":"","serial":2147483647,"data":}],"user_id":""} and a little more.
constexpr std::size_t kOneEventOverhead = 96;

// Shared by the waiting coroutine and the request's callback; `answered` is needed because a
// successful answer can carry neither a result nor an error.
struct Outcome {
    bool answered = false;
    Object result;
    std::exception_ptr error;
};

// A storage request and its answer, which the service sends from its queue in a later frame.
engine::Routine Ask(std::shared_ptr<Pb::IRouteContext> ctx, std::string uri, Object data,
                    std::shared_ptr<Outcome> outcome) {
    engine::Routine sent =
        ctx->Send(std::move(uri), std::move(data), [outcome](const Object& result, std::exception_ptr ex) {
            outcome->answered = true;
            outcome->result = result;
            outcome->error = std::move(ex);
        });
    co_yield std::move(sent);
    // The callback may already have run while the request was being sent; then there is nothing to
    // wait for.
    if (outcome->answered) co_return;
    engine::WaitUntil answered([outcome] { return outcome->answered; });
    co_yield std::move(answered);
}

}  // namespace

// With a payload limit of P bytes this leaves P - 518: 6 for the framing and 512 for the user id.
// Insert and the uploader's batching both measure against it.
const std::size_t GsEventTable::MaxUploadJsonBytes = RuvelNet::kMaxPayload - kFrameOverhead - kUserIdRoom;

const Storage::TableType& GsEventTable::Table() {
    using Storage::ColumnMark;
    // The storage service numbers the rows through AutoIncrement, so Insert leaves Id at 0, and
    // the ascending ids give the upload order.
    static const Storage::TableType type = Storage::TableType::Of<GsEventTable>(
        "gs_event", {{"id", &GsEventTable::Id, ColumnMark::PrimaryKey | ColumnMark::AutoIncrement},
                     {"data", &GsEventTable::Data, ColumnMark::None, MaxDataLength},
                     {"type", &GsEventTable::Type, ColumnMark::None, MaxTypeLength}});
    return type;
}

engine::Routine GsEventTable::CreateTable(std::shared_ptr<Pb::IRouteContext> ctx) {
    co_yield Storage::Storage::CreateTable(std::move(ctx), Table());
}

engine::Routine GsEventTable::Insert(std::shared_ptr<Pb::IRouteContext> ctx, std::string type,
                                     std::string json, Done done) {
    std::exception_ptr refused;
    try {
        // The limits are inclusive: a type of 2048 passes and one of 2049 is refused. size()
        // counts bytes, so a character encoded in several bytes counts several times.
        if (type.size() > static_cast<std::size_t>(MaxTypeLength))
            throw std::invalid_argument("gs event type of " + std::to_string(type.size()) +
                                        " characters is over " + std::to_string(MaxTypeLength));
        if (json.size() > static_cast<std::size_t>(MaxDataLength))
            throw std::invalid_argument("gs event data of " + std::to_string(json.size()) +
                                        " characters is over " + std::to_string(MaxDataLength));
        if (!nlohmann::json::accept(json)) throw std::invalid_argument("gs event data is not JSON text");
        // Kept anyway, such an event would hold back every later one: the queue goes out oldest first.
        const std::size_t request = type.size() + json.size() + kOneEventOverhead;
        // A 5-byte type with 100 bytes of data counts as 5 + 100 + 96 = 201. The JSON around a
        // single event takes 63 characters with the longest serial, so 96 leaves some slack.
        if (request > MaxUploadJsonBytes) {
            std::string what = "gs event \"";
            what += type;
            what += "\" of ";
            what += std::to_string(request);
            what += " bytes cannot go out in one upload request of at most ";
            what += std::to_string(MaxUploadJsonBytes);
            throw std::invalid_argument(what);
        }
    } catch (...) {
        // Kept for later so that `done` runs outside the try block; an exception thrown by `done`
        // itself is then not caught here and reported back to it.
        refused = std::current_exception();
    }
    if (refused) {
        if (done) done(refused);
        co_return;
    }
    GsEventTable row;
    row.Data = std::move(json);
    row.Type = std::move(type);
    auto outcome = std::make_shared<Outcome>();
    engine::Routine sent = Ask(std::move(ctx), Storage::Storage::Pattern + "/table/insert",
                               Object::Make<GsEventTable>(std::move(row)), outcome);
    co_yield std::move(sent);
    // The error is null when the row was stored, so `done` hears about success and failure through
    // the same argument.
    if (done) done(outcome->error);
}

engine::Routine GsEventTable::Oldest(std::shared_ptr<Pb::IRouteContext> ctx, int limit, Rows rows) {
    auto answered = std::make_shared<bool>(false);
    engine::Routine query = Storage::Storage::Query<GsEventTable>(
        std::move(ctx), "SELECT * FROM gs_event ORDER BY id ASC LIMIT ?", List{Object(limit)},
        [answered, rows](std::optional<std::vector<GsEventTable>> found, std::exception_ptr ex) {
            *answered = true;
            if (rows) rows(std::move(found), std::move(ex));
        });
    co_yield std::move(query);
    if (*answered) co_return;
    engine::WaitUntil wait([answered] { return *answered; });
    co_yield std::move(wait);
}

engine::Routine GsEventTable::DeleteUpTo(std::shared_ptr<Pb::IRouteContext> ctx, std::int64_t serial,
                                         Count deleted) {
    auto outcome = std::make_shared<Outcome>();
    engine::Routine exec =
        Ask(std::move(ctx), Storage::Storage::Pattern + "/table/exec",
            Object(Dictionary{{"sql", "DELETE FROM gs_event WHERE id <= ?"}, {"args", List{Object(serial)}}}),
            outcome);
    co_yield std::move(exec);
    // The bound is inclusive and need not match a row: with ids 5, 7 and 9, a serial of 8 deletes
    // two rows and leaves 9. On failure the count is 0 beside the error, so callers must look at
    // the error first.
    if (deleted) deleted(outcome->error ? 0 : Value::IntValue(outcome->result), outcome->error);
}

}  // namespace Logic::Gs
