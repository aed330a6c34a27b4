#pragma once
// The game server's check-in (request code 1000) on a local WsTestServer: a check-in without a
// user id makes a new user with a session secret of its own; a known user id with its secret is
// recognised; an unknown id, or a known one with a missing or wrong secret, is rejected with
// 20001 "invalid user id". Users are kept in memory. Safe from any thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ws/testing/ws_test_server.h"

namespace Logic::Gs::testing {

class GsCheckinAnswers {
public:
    static constexpr std::int32_t CheckinCode = 1000;
    static constexpr std::int32_t ErrnoInvalidUserId = 20001;

    // What one check-in carried and how it was answered.
    struct Checkin {
        std::string userId;  // empty: none sent
        bool carriedSecret = false;
        std::int32_t result = 0;  // 0: accepted
        std::string answeredId;   // the user id answered with
        bool newUser = false;
    };

    // Registers the answers on `server` (which must outlive the answers' use).
    explicit GsCheckinAnswers(RuvelNet::testing::WsTestServer& server);

    std::vector<Checkin> Checkins() const;
    int UsersMade() const;
    bool Knows(const std::string& userId) const;

    // Faults: reject every check-in with 20001; leave the next `count` check-ins unanswered
    // (the test then drops the link); forget a user, as a server whose data was reset does.
    void RejectAll(bool reject);
    void LeaveUnanswered(int count);
    void Forget(const std::string& userId);
    // The "config" member of the answers as this JSON text, written as it stands (empty: an
    // empty object), for answers no JSON writer of ours would make.
    void AnswerConfigWith(std::string json);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Logic::Gs::testing
