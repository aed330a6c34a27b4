/*
 * Drains the event queue to the game server in a repeating cycle: read the oldest rows, pack as
 * many as fit one request, send them, then delete what the answer acknowledges. Rows are deleted
 * only after an acknowledgement, so a failed step leaves them for a later pass. Progress leads
 * straight to the next pass, while an empty queue or a failure leads to a pause. The uploader and
 * its cycle share a state object whose generation number tells a running cycle whether it is still
 * wanted; the cycle checks it after waiting for the query and for the upload.
 */
#include "net/gs/gs_event_uploader.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/logic/value.h"
#include "engine/exception_text.h"
#include "engine/time.h"
#include "engine/waits.h"
#include "net/gs/gs.h"
#include "net/gs/gs_event_table.h"

namespace Logic::Gs {

// Held by shared pointer from both the uploader and the cycle, so a cycle that resumes after the
// uploader is destroyed still finds valid state.
struct GsEventUploader::State {
    std::shared_ptr<IGsClient> client;
    // A cycle runs while the generation it started with is current; Stop moves it on.
    std::uint64_t generation = 0;
    bool running = false;

    bool Current(std::uint64_t cycle) const { return generation == cycle; }
};

namespace {

using State = GsEventUploader::State;

void LogFailure(const std::shared_ptr<Pb::IRouteContext>& ctx, const std::string& what) {
    std::string line = "GsEventUploader.StartEventUploader: ";
    line += what;
    ctx->Log(line);
}

void LogFailure(const std::shared_ptr<Pb::IRouteContext>& ctx, const std::exception_ptr& error) {
    LogFailure(ctx, engine::ExceptionMessage(error));
}

// `highest` is the id of the last row packed, which caps what an acknowledgement may delete.
struct Batch {
    Dictionary data;
    std::int64_t highest = 0;
};

Object EventData(const std::shared_ptr<Pb::IRouteContext>& ctx, const GsEventTable& row) {
    // Parsed so that it nests as JSON: a row holding {"a":1} goes out as an object, not as a
    // quoted string. Insert refuses text that is not JSON, so the fallback serves only rows whose
    // text did not come through that check unchanged.
    if (nlohmann::json::accept(row.Data)) return Value::FromJson(row.Data);
    // Sent as the text it is rather than lost or left to hold back the queue.
    std::string what = "event ";
    what += std::to_string(row.Id);
    what += " holds no JSON; sent as text";
    LogFailure(ctx, what);
    return Object(row.Data);
}

// The oldest rows that fit one request of the link; throws when not even the first one does.
Batch MakeBatch(const std::shared_ptr<Pb::IRouteContext>& ctx, const std::vector<GsEventTable>& rows) {
    // `rows` must not be empty and must be in ascending id order; Cycle checks the first and the
    // query's ORDER BY gives the second.
    List items;
    items.reserve(rows.size());
    for (const GsEventTable& row : rows)
        items.push_back(Object(Dictionary{{"type", row.Type},
                                          {"serial", static_cast<std::int64_t>(row.Id)},
                                          {"data", EventData(ctx, row)}}));
    const auto user = Gs::GetUserInfo();
    for (;;) {
        Dictionary data{{"data", items}};
        // Added before measuring, so the size compared with the limit includes the user id.
        if (user && !user->Id.empty()) data.Set("user_id", Object(user->Id));
        const std::size_t bytes = Value::ToJson(Object(data)).size();
        if (bytes <= GsEventTable::MaxUploadJsonBytes) {
            Batch batch;
            // Items are dropped only from the end, so item n still matches row n. With rows 7, 8
            // and 9 where only two fit, items.size() is 2 and the highest is rows[1], id 8.
            batch.highest = rows[items.size() - 1].Id;
            batch.data = std::move(data);
            return batch;
        }
        if (items.size() == 1) {
            std::string what = "event ";
            what += std::to_string(rows[0].Id);
            what += " needs an upload request of ";
            what += std::to_string(bytes);
            what += " bytes, over the ";
            what += std::to_string(GsEventTable::MaxUploadJsonBytes);
            what += " a frame carries; it stays queued";
            throw std::length_error(what);
        }
        // The newest goes first: the batch must stay an unbroken run from the oldest row, because
        // deletion removes everything up to a serial.
        items.pop_back();
    }
}

struct Found {
    std::vector<GsEventTable> rows;
    std::exception_ptr error;
};

// `answered` tells an upload that ended without calling back from one that called back with no
// data.
struct Answer {
    bool answered = false;
    std::shared_ptr<Dictionary> data;
    std::exception_ptr error;
};

struct Deleted {
    int rows = 0;
    std::exception_ptr error;
};

// The acknowledged serial; nullopt when the answer carries none.
std::optional<std::int64_t> AcknowledgedSerial(const Dictionary* answer) {
    if (!answer) return std::nullopt;
    const Object* serial = answer->Find("serial");
    if (!serial || serial->IsNull()) return std::nullopt;
    // A serial given as text is treated as missing rather than converted, so no rows are deleted
    // on the strength of it.
    if (serial->Is<std::string>()) return std::nullopt;
    return Value::LongValue(*serial);
}

// Clears the running mark when its cycle ends in any way, unless a newer cycle took over.
struct RunningMark {
    std::shared_ptr<State> state;
    std::uint64_t cycle;
    ~RunningMark() {
        if (state->Current(cycle)) state->running = false;
    }
};

engine::Routine Cycle(std::shared_ptr<State> state, std::uint64_t cycle,
                      std::shared_ptr<Pb::IRouteContext> ctx) {
    RunningMark mark{state, cycle};
    while (state->Current(cycle)) {
        // Stays true on every path except a deletion that removed rows, so failures and an empty
        // queue wait before the next try.
        bool pause = true;
        auto found = std::make_shared<Found>();
        engine::Routine query = GsEventTable::Oldest(
            ctx, GsEventUploader::BatchSize,
            [found](std::optional<std::vector<GsEventTable>> rows, std::exception_ptr ex) {
                if (rows) found->rows = std::move(*rows);
                found->error = std::move(ex);
            });
        try {
            co_yield std::move(query);
        } catch (...) {
            // Stored like an error from the callback, so a throwing query costs one pass and does
            // not end the cycle. C++ also forbids co_yield inside a handler, so the pause has to
            // come after it.
            found->error = std::current_exception();
        }
        // Stop may have been called while the query was waiting; nothing is sent for a cycle that
        // is no longer current.
        if (!state->Current(cycle)) break;

        std::optional<Batch> batch;
        if (found->error) {
            LogFailure(ctx, found->error);
        } else if (!found->rows.empty()) {
            try {
                batch = MakeBatch(ctx, found->rows);
            } catch (...) {
                // No batch is set, so the pass falls through to the pause and the rows remain
                // queued.
                LogFailure(ctx, std::current_exception());
            }
        }
        if (batch) {
            auto answer = std::make_shared<Answer>();
            try {
                engine::Routine sent =
                    state->client->Send(ctx, GsEventUploader::Path, std::move(batch->data),
                                        [answer](std::shared_ptr<Dictionary> data, std::exception_ptr error) {
                                            answer->answered = true;
                                            answer->data = std::move(data);
                                            answer->error = std::move(error);
                                        });
                co_yield std::move(sent);
            } catch (...) {
                answer->error = std::current_exception();
            }
            // If stopped while the request was out, the answer is dropped and nothing is deleted;
            // those rows are read again by the next cycle.
            if (!state->Current(cycle)) break;
            const std::optional<std::int64_t> serial =
                answer->error ? std::nullopt : AcknowledgedSerial(answer->data.get());
            if (answer->error) {
                LogFailure(ctx, answer->error);
            } else if (!answer->answered) {
                LogFailure(ctx, "the upload ended without an answer");
            } else if (!serial) {
                LogFailure(ctx, "the upload answer carries no serial");
            } else {
                // Rows queued while the request was out have higher ids and were not sent.
                std::int64_t upTo = *serial;
                // If 8 was the highest sent and the answer says 12, only rows up to 8 go. A lower
                // serial is taken as it is: 7 deletes up to 7, and row 8 leads the next batch.
                if (upTo > batch->highest) {
                    std::string what = "acknowledged serial ";
                    what += std::to_string(upTo);
                    what += " is beyond the highest sent, ";
                    what += std::to_string(batch->highest);
                    LogFailure(ctx, what);
                    upTo = batch->highest;
                }
                auto deleted = std::make_shared<Deleted>();
                engine::Routine removal =
                    GsEventTable::DeleteUpTo(ctx, upTo, [deleted](int rows, std::exception_ptr error) {
                        deleted->rows = rows;
                        deleted->error = std::move(error);
                    });
                try {
                    co_yield std::move(removal);
                } catch (...) {
                    deleted->error = std::current_exception();
                }
                if (deleted->error) {
                    LogFailure(ctx, deleted->error);
                } else if (deleted->rows == 0) {
                    // This happens when the serial lies below the oldest queued id, for example 4
                    // when the queue starts at 7.
                    std::string what = "serial ";
                    what += std::to_string(*serial);
                    what += " acknowledges none of the events sent";
                    LogFailure(ctx, what);
                }
                // With nothing acknowledged the same batch would go straight out again.
                pause = deleted->error || deleted->rows == 0;
            }
        }
        // Rows were removed, so the next batch goes out without delay and a backlog drains faster
        // than one batch per poll.
        if (!pause) continue;
        const double until = engine::Time::RealtimeSinceStartup() + GsEventUploader::PollSeconds;
        engine::WaitUntil wait([state, cycle, until] {
            // Testing the generation too lets a stopped cycle end without sitting out the rest of
            // the pause.
            return !state->Current(cycle) || engine::Time::RealtimeSinceStartup() >= until;
        });
        co_yield std::move(wait);
    }
}

}  // namespace

GsEventUploader::GsEventUploader(std::shared_ptr<IGsClient> client) : state_(std::make_shared<State>()) {
    // Refused here because the cycle uses the client without checking it.
    if (!client) throw std::invalid_argument("GsEventUploader: no game-server client");
    state_->client = std::move(client);
}

GsEventUploader::~GsEventUploader() {
    // The cycle owns a share of the state and would otherwise keep uploading after this object is
    // gone.
    Stop();
}

void GsEventUploader::Start(std::shared_ptr<Pb::IRouteContext> ctx) {
    auto boot = Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("GsEventUploader: no boot to run on");
    if (state_->running) return;
    // The argument is evaluated before Post is entered, so IsRunning is already true when Start
    // returns, and a null context throws from here.
    boot->Post(StartEventUploader(std::move(ctx)));
}

void GsEventUploader::Stop() {
    // This does not cancel a request in flight; the cycle notices at its next check. `running` is
    // cleared at once, so a new Start can follow immediately.
    ++state_->generation;
    state_->running = false;
}

bool GsEventUploader::IsRunning() const {
    return state_->running;
}

engine::Routine GsEventUploader::StartEventUploader(std::shared_ptr<Pb::IRouteContext> ctx) {
    // A second call during a cycle gets an empty routine, which keeps two cycles from sending the
    // same rows.
    if (state_->running) return {};
    if (!ctx) throw std::invalid_argument("GsEventUploader: no route context");
    state_->running = true;
    // Each start takes a new number. The first cycle is 1, Stop moves the generation to 2 and a
    // restart makes it 3, so when cycle 1 finally ends, its RunningMark sees 3 and leaves the new
    // cycle's mark alone.
    return Cycle(state_, ++state_->generation, std::move(ctx));
}

}  // namespace Logic::Gs
