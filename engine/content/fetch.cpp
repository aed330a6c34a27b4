/*
 * Gets the content of an address and reports it as one Fetched, holding either a body or an error
 * text. StartFetch splits on the address: a file is read whole in a background job, while an http
 * address goes to WebRequests with a FetchReceiver, which gathers the body chunk by chunk and
 * builds the outcome in OnFinished. Fetch wraps StartFetch and passes the answer on to the main
 * thread.
 */
#include "engine/content/fetch.h"

#include <vector>

#include "engine/content/catalog_format.h"
#include "engine/content/work_queue.h"
#include "engine/platform/web_request.h"
#include "engine/read_file.h"

namespace engine::catalog::detail {

namespace {

// Keeps the body up to a limit and hands the outcome on from the web worker's thread.
class FetchReceiver final : public WebReceiver {
public:
    FetchReceiver(std::string address, std::int64_t limit,
                  std::shared_ptr<std::atomic<std::int64_t>> received, std::function<void(Fetched)> done)
        : address_(std::move(address)),
          limit_(limit),
          received_(std::move(received)),
          done_(std::move(done)) {}
    void OnResponse(long status, const std::vector<WebHeader>&, std::int64_t) override { status_ = status; }
    bool OnData(const char* data, std::size_t size) override {
        // Checked before the append, so a body of exactly limit_ bytes passes: with a limit of 10,
        // chunks of 6 and 4 are kept, while after 6 a chunk of 5 is refused and not stored.
        if (static_cast<std::int64_t>(body_.size() + size) > limit_) {
            refused_ = true;
            return false;
        }
        body_.append(data, size);
        if (received_) received_->store(static_cast<std::int64_t>(body_.size()));
        return true;
    }
    std::string Error() const override { return "more than " + std::to_string(limit_) + " bytes"; }
    void OnFinished(WebResult result, bool aborted) override {
        Fetched out;
        if (result == WebResult::Success) {
            out.ok = true;
            out.body = std::move(body_);
        } else if (refused_) {
            // Tested ahead of the other failures, so a body cut off at the limit reports the limit
            // and not a broken connection.
            out.error = address_ + ": " + Error();
        } else if (result == WebResult::ProtocolError) {
            out.error = address_ + ": HTTP " + std::to_string(status_);
        } else {
            out.error = address_ + (aborted ? ": aborted" : ": connection failed or timed out");
        }
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(std::move(out));
        // Last, so the job still counts as running while the callback queues its follow-up work.
        JobEnded();
    }

private:
    std::string address_;
    std::int64_t limit_;
    std::shared_ptr<std::atomic<std::int64_t>> received_;
    std::function<void(Fetched)> done_;
    std::string body_;
    long status_ = 0;
    bool refused_ = false;
};

}  // namespace

void StartFetch(const std::string& address, std::int64_t limit, double timeout,
                std::shared_ptr<std::atomic<std::int64_t>> received, std::function<void(Fetched)> onWorker) {
    if (!IsHttpAddress(address)) {
        InBackground([address, limit, received = std::move(received), onWorker = std::move(onWorker)] {
            Fetched out;
            auto bytes = ReadWholeFile(FilePathOfAddress(address));
            if (!bytes) {
                out.error = "cannot read " + address;
            } else if (static_cast<std::int64_t>(bytes->size()) > limit) {
                out.error = address + " is larger than " + std::to_string(limit) + " bytes";
            } else {
                if (received) received->store(static_cast<std::int64_t>(bytes->size()));
                out.ok = true;
                out.body = std::move(*bytes);
            }
            onWorker(std::move(out));
        });
        return;
    }
    WebRequestSpec spec;
    spec.url = address;
    spec.timeoutSeconds = timeout;
    spec.connectTimeoutSeconds = 30;
    // Counted before the send, because OnFinished may reach JobEnded on the worker before Send
    // returns.
    JobStarted();
    WebRequests::Send(
        spec, std::make_shared<FetchReceiver>(address, limit, std::move(received), std::move(onWorker)));
}

void Fetch(std::string address, std::int64_t limit, double timeout,
           std::shared_ptr<std::atomic<std::int64_t>> received, std::function<void(Fetched)> onMain) {
    // Taken when the fetch starts, so an answer that arrives after a reset still carries the old
    // generation.
    int generation = Generation();
    StartFetch(address, limit, timeout, std::move(received),
               [onMain = std::move(onMain), generation](Fetched fetched) {
                   // Copying the queued lambda then copies a pointer and not the body, and the
                   // body can still be moved out when the lambda runs.
                   auto shared = std::make_shared<Fetched>(std::move(fetched));
                   ToMain([onMain, shared] { onMain(std::move(*shared)); }, generation);
               });
}

}  // namespace engine::catalog::detail
