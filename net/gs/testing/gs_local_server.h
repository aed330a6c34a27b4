#pragma once
// The local game server that `tools/game_server` runs for local play: one WsTestServer on loopback
// with every answer the game's requests have here (the check-in, the event uploads, the progress
// reports and syncs of the account sync), so that no request of the game waits for an answer
// that never comes. Safe from any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "net/gs/testing/gs_checkin_answers.h"
#include "net/gs/testing/gs_event_answers.h"
#include "net/ws/testing/ws_test_server.h"

namespace Logic::Gs::testing {

class GsLocalServer {
public:
    // Port 0: any free port on loopback.
    explicit GsLocalServer(std::uint16_t magic, std::uint16_t port = 0);

    std::string Url() const { return server_.Url(); }
    RuvelNet::testing::WsTestServer& Server() { return server_; }
    const GsCheckinAnswers& Checkin() const { return checkin_; }
    const GsEventAnswers& Events() const { return events_; }
    // To hold a player's progress as another device left it.
    GsEventAnswers& Events() { return events_; }

    // Whether requests of the code are answered here.
    static bool Serves(std::int32_t code);
    // The codes of the requests received that were not, in order.
    std::vector<std::int32_t> Unanswered() const;
    // One line: users made, check-ins, event uploads, progress reports and syncs, unanswered.
    std::string Summary() const;

private:
    RuvelNet::testing::WsTestServer server_;
    GsCheckinAnswers checkin_;
    GsEventAnswers events_;
};

}  // namespace Logic::Gs::testing
