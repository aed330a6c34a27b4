/*
 * Answers check-ins from an in-memory table of user ids and secrets, and records how it treated
 * them. One function takes a request from its text to the reply; the public methods set its fault
 * switches or copy out what it recorded, all under the one mutex in State. The handler registered
 * on the server shares State with the object, so check-ins are still answered after the object is
 * gone. Faults are looked at before the user id, silence ahead of rejection, so neither of them
 * makes a user.
 */
#include "net/gs/testing/gs_checkin_answers.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "core/json/json_read.h"

namespace Logic::Gs::testing {

struct GsCheckinAnswers::State {
    mutable std::mutex lock;
    std::map<std::string, std::string> secrets;  // user id to session secret
    std::vector<Checkin> checkins;
    // Counts the users made so far. Forget does not lower it, so an id such as u-2 is not given
    // out twice.
    int made = 0;
    bool rejectAll = false;
    int unanswered = 0;
    std::string rawConfig;
};

namespace {

// Turns 16 random bytes into 32 hex digits, high half first: the byte 0xA7 becomes "a7". Throws
// when the generator fails, so no secret is made from unset bytes.
std::string NewSecret() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("GsCheckinAnswers: no random bytes");
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
// sides.
bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

RuvelNet::testing::WsTestServer::Reply Rejected() {
    return {GsCheckinAnswers::ErrnoInvalidUserId, R"({"message":"invalid user id"})"};
}

std::optional<RuvelNet::testing::WsTestServer::Reply> Answer(
    GsCheckinAnswers::State& s, const RuvelNet::testing::WsTestServer::Request& r) {
    const auto request = core::TryReadJson(r.content);
    GsCheckinAnswers::Checkin seen;
    std::string secret;
    // Content that is no JSON object, or a user_id that is no string, leaves userId empty and so
    // counts as a first install.
    if (request.is_object()) {
        if (auto it = request.find("user_id"); it != request.end() && it->is_string()) seen.userId = *it;
        if (auto it = request.find("session_secret"); it != request.end() && it->is_string()) secret = *it;
    }
    seen.carriedSecret = !secret.empty();

    std::lock_guard guard(s.lock);
    // A check-in left unanswered is still recorded, with result -1, so a test can see that it
    // arrived.
    if (s.unanswered > 0) {
        --s.unanswered;
        seen.result = -1;
        s.checkins.push_back(seen);
        return std::nullopt;
    }
    nlohmann::json data{{"config", nlohmann::json::object()},
                        {"time", NowSeconds()},
                        {"region", "US"},
                        {"first_region", "US"},
                        {"en_fc", false}};
    if (s.rejectAll) {
        seen.result = GsCheckinAnswers::ErrnoInvalidUserId;
        s.checkins.push_back(seen);
        return Rejected();
    }
    if (seen.userId.empty()) {
        const std::string id = "u-" + std::to_string(++s.made);
        const std::string issued = NewSecret();
        s.secrets[id] = issued;
        data["user_id"] = id;
        data["session_secret"] = issued;
        seen.answeredId = id;
        seen.newUser = true;
    } else {
        auto known = s.secrets.find(seen.userId);
        // A missing secret is an empty string here and fails the size check against the 32 digits
        // held.
        if (known == s.secrets.end() || !SameSecret(known->second, secret)) {
            seen.result = GsCheckinAnswers::ErrnoInvalidUserId;
            s.checkins.push_back(seen);
            return Rejected();
        }
        // A known user gets the id back without the secret, which went out once, when the user was
        // made.
        data["user_id"] = seen.userId;
        seen.answeredId = seen.userId;
    }
    // Recorded before the reply is built, so the first check-in's request_id is "checkin-1".
    s.checkins.push_back(seen);
    nlohmann::json reply{{"data", std::move(data)},
                         {"request_id", "checkin-" + std::to_string(s.checkins.size())},
                         {"message", "ok"}};
    std::string text = reply.dump();
    // The raw text is pasted into the finished reply because parsing it would rewrite it. dump()
    // puts no spaces between tokens and escapes quotes inside strings, so the search finds the
    // empty config member itself.
    if (!s.rawConfig.empty()) {
        const std::string empty = R"("config":{})";
        text.replace(text.find(empty), empty.size(), R"("config":)" + s.rawConfig);
    }
    return RuvelNet::testing::WsTestServer::Reply{0, std::move(text)};
}

}  // namespace

GsCheckinAnswers::GsCheckinAnswers(RuvelNet::testing::WsTestServer& server)
    : state_(std::make_shared<State>()) {
    server.Answer(CheckinCode, [state = state_](const RuvelNet::testing::WsTestServer::Request& request) {
        return Answer(*state, request);
    });
}

std::vector<GsCheckinAnswers::Checkin> GsCheckinAnswers::Checkins() const {
    std::lock_guard guard(state_->lock);
    return state_->checkins;
}

int GsCheckinAnswers::UsersMade() const {
    std::lock_guard guard(state_->lock);
    return state_->made;
}

bool GsCheckinAnswers::Knows(const std::string& userId) const {
    std::lock_guard guard(state_->lock);
    return state_->secrets.contains(userId);
}

void GsCheckinAnswers::RejectAll(bool reject) {
    std::lock_guard guard(state_->lock);
    state_->rejectAll = reject;
}

// Replaces what is left of an earlier count; 0 turns the fault off.
void GsCheckinAnswers::LeaveUnanswered(int count) {
    std::lock_guard guard(state_->lock);
    state_->unanswered = count;
}

void GsCheckinAnswers::AnswerConfigWith(std::string json) {
    std::lock_guard guard(state_->lock);
    state_->rawConfig = std::move(json);
}

void GsCheckinAnswers::Forget(const std::string& userId) {
    std::lock_guard guard(state_->lock);
    state_->secrets.erase(userId);
}

}  // namespace Logic::Gs::testing
