#pragma once
// What the game server answers to event uploads ("/game/user/upload_events", 10001) and to
// progress reports and syncs ("/game/progress/report" 10046, "/game/progress/sync" 10047),
// registered on a local test server, with hooks for the answers that go wrong. Answers run on
// the server's thread; every call is safe from the test's thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/ws/testing/ws_test_server.h"

namespace Logic::Gs::testing {

class GsEventAnswers {
public:
    static constexpr std::int32_t CodeUploadEvents = 10001;
    static constexpr std::int32_t CodeProgressReport = 10046;
    static constexpr std::int32_t CodeProgressSync = 10047;
    // The result of a request without a user id.
    static constexpr std::int32_t ResultInvalidUser = 20001;

    struct Upload {
        std::string userId;
        std::vector<std::int64_t> serials;
        std::vector<std::string> types;
        // Each event's "receipt_id" (the purchase reports'), empty when it has none.
        std::vector<std::string> receiptIds;
    };

    // Answers the three codes on `server` from now on; keep this alive as long as the server.
    explicit GsEventAnswers(RuvelNet::testing::WsTestServer& server);

    // Uploads go unanswered while set.
    void Withhold(bool withhold);
    // Uploads are answered with this result code (0: acknowledged).
    void FailUploads(std::int32_t result);
    // The serial acknowledged: the highest received plus `beyond` (default 0) ...
    void AcknowledgeBeyond(std::int64_t beyond);
    // ... or this one, whatever was received.
    void AcknowledgeAt(std::optional<std::int64_t> serial);

    // Every upload request received, in order (withheld and failed ones too).
    std::vector<Upload> Uploads() const;
    // The JSON text of the progress last reported for the user.
    std::optional<std::string> Progress(const std::string& userId) const;
    void SetProgress(const std::string& userId, std::string json);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace Logic::Gs::testing
