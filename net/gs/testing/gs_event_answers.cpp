/*
 * Plays the server's side of event uploads and of progress kept per user. The constructor
 * registers three handlers, which parse a request before taking the lock, then read the fault
 * switches and store what they received in one shared block. The test's methods set or copy that
 * same block under the same lock, so a switch takes effect from the next request that reaches it.
 * The handlers hold the block weakly: once this object is destroyed, requests get no answer.
 */
#include "net/gs/testing/gs_event_answers.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/json/json_read.h"

namespace Logic::Gs::testing {

using RuvelNet::testing::WsTestServer;

struct GsEventAnswers::Shared {
    mutable std::mutex lock;
    bool withhold = false;
    std::int32_t uploadResult = 0;
    // Added to the highest serial received, and ignored while fixedSerial is set.
    std::int64_t beyond = 0;
    std::optional<std::int64_t> fixedSerial;
    std::vector<Upload> uploads;
    // User id to the JSON text of the last report; a new report replaces the old one.
    std::map<std::string, std::string> progress;
};

namespace {

// Wraps a successful body under "data" with result 0. A sync's body has a "data" member of its
// own, so its progress sits two levels deep.
WsTestServer::Reply Data(const nlohmann::json& data) {
    return WsTestServer::Reply{0, nlohmann::json{{"data", data}}.dump()};
}

WsTestServer::Reply Failure(std::int32_t result, const std::string& message) {
    return WsTestServer::Reply{result, nlohmann::json{{"message", message}}.dump()};
}

// A missing user_id and one that is no string both come back empty. The progress handlers refuse
// that with ResultInvalidUser; the upload handler records it as it is.
std::string UserOf(const nlohmann::json& request) {
    const auto it = request.find("user_id");
    return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

GsEventAnswers::GsEventAnswers(WsTestServer& server) : shared_(std::make_shared<Shared>()) {
    std::weak_ptr<Shared> weak = shared_;
    server.Answer(
        CodeUploadEvents, [weak](const WsTestServer::Request& r) -> std::optional<WsTestServer::Reply> {
            auto shared = weak.lock();
            if (!shared) return std::nullopt;
            const auto request = core::TryReadJson(r.content);
            if (!request.is_object()) return Failure(400, "upload_events: not a JSON object");
            Upload upload;
            upload.userId = UserOf(request);
            const auto events = request.find("data");
            if (events == request.end() || !events->is_array())
                return Failure(400, "upload_events: no data list");
            // One malformed event refuses the whole request, and the return comes before the
            // upload is recorded, so such a request does not show in Uploads().
            for (const auto& event : *events) {
                if (!event.is_object() || !event.contains("serial") || !event["serial"].is_number_integer())
                    return Failure(400, "upload_events: an event without a serial");
                upload.serials.push_back(event["serial"].get<std::int64_t>());
                upload.types.push_back(event.value("type", ""));
                std::string receipt;
                if (const auto data = event.find("data"); data != event.end() && data->is_object())
                    if (const auto id = data->find("receipt_id"); id != data->end() && id->is_string())
                        receipt = id->get<std::string>();
                // Pushed for events without a receipt too, so index i means the same event in
                // serials, types and receiptIds.
                upload.receiptIds.push_back(std::move(receipt));
            }
            std::lock_guard guard(shared->lock);
            // An empty list has no maximum to read, so it counts as 0.
            const std::int64_t highest =
                upload.serials.empty() ? 0 : *std::max_element(upload.serials.begin(), upload.serials.end());
            // Copied now because the next line moves the upload away, and the answer still needs
            // the id.
            const std::string user = upload.userId;
            shared->uploads.push_back(std::move(upload));
            // The upload is already recorded here, so a test can wait for its arrival even when no
            // answer follows. Withholding comes before a failure code when both are set.
            if (shared->withhold) return std::nullopt;
            if (shared->uploadResult != 0) return Failure(shared->uploadResult, "upload_events refused");
            // With serials 1 to 20 and beyond at 100 this acknowledges 120; a fixed serial
            // replaces the sum altogether.
            const std::int64_t serial = shared->fixedSerial.value_or(highest + shared->beyond);
            return Data({{"user_id", user}, {"serial", serial}});
        });
    server.Answer(CodeProgressReport,
                  [weak](const WsTestServer::Request& r) -> std::optional<WsTestServer::Reply> {
                      auto shared = weak.lock();
                      if (!shared) return std::nullopt;
                      const auto request = core::TryReadJson(r.content);
                      if (!request.is_object() || !request.contains("data"))
                          return Failure(400, "progress/report: no data");
                      const std::string user = UserOf(request);
                      if (user.empty()) return Failure(ResultInvalidUser, "invalid user id");
                      std::lock_guard guard(shared->lock);
                      // Kept as compact text, with object keys in the JSON library's sorted order,
                      // whatever spacing or order the report had.
                      shared->progress[user] = request["data"].dump();
                      return Data(nlohmann::json::object());
                  });
    server.Answer(CodeProgressSync,
                  [weak](const WsTestServer::Request& r) -> std::optional<WsTestServer::Reply> {
                      auto shared = weak.lock();
                      if (!shared) return std::nullopt;
                      // An empty body is read as an empty object; it then has no user id and is
                      // refused like any other anonymous sync.
                      const auto request = core::TryReadJson(r.content.empty() ? "{}" : r.content);
                      const std::string user = request.is_object() ? UserOf(request) : std::string();
                      if (user.empty()) return Failure(ResultInvalidUser, "invalid user id");
                      std::lock_guard guard(shared->lock);
                      const auto kept = shared->progress.find(user);
                      // A user without a report gets a success with an empty body, not an error,
                      // so the caller sees no "data" member.
                      if (kept == shared->progress.end()) return Data(nlohmann::json::object());
                      return Data({{"data", core::TryReadJson(kept->second)}});
                  });
}

void GsEventAnswers::Withhold(bool withhold) {
    std::lock_guard guard(shared_->lock);
    shared_->withhold = withhold;
}

void GsEventAnswers::FailUploads(std::int32_t result) {
    std::lock_guard guard(shared_->lock);
    shared_->uploadResult = result;
}

void GsEventAnswers::AcknowledgeBeyond(std::int64_t beyond) {
    std::lock_guard guard(shared_->lock);
    shared_->beyond = beyond;
}

void GsEventAnswers::AcknowledgeAt(std::optional<std::int64_t> serial) {
    std::lock_guard guard(shared_->lock);
    shared_->fixedSerial = serial;
}

std::vector<GsEventAnswers::Upload> GsEventAnswers::Uploads() const {
    std::lock_guard guard(shared_->lock);
    return shared_->uploads;
}

std::optional<std::string> GsEventAnswers::Progress(const std::string& userId) const {
    std::lock_guard guard(shared_->lock);
    const auto kept = shared_->progress.find(userId);
    if (kept == shared_->progress.end()) return std::nullopt;
    return kept->second;
}

// Stores the text unparsed; it is read as JSON when a sync asks for it.
void GsEventAnswers::SetProgress(const std::string& userId, std::string json) {
    std::lock_guard guard(shared_->lock);
    shared_->progress[userId] = std::move(json);
}

}  // namespace Logic::Gs::testing
