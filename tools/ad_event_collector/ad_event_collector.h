#pragma once
// A local ad-event collector on loopback: takes "POST /api/v1/g_event?gdpr=0" whose body is one
// ad-event record, checks it (event type and meta present, API version 3, consent status "0",
// the stored-row marker "IsDbData" set) and answers 200, writing the record as one JSON line to
// its file. A bad request gets 400 and a text saying why; nothing of it is written. Modes for
// tests: a status per event name, every answer after a delay (30 s stands for a collector that
// never answers in time), or slowly. cpp-httplib stays out of this header.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/events/g_event.pb.h"

namespace corvane::tools {

class AdEventCollector {
public:
    static constexpr const char* kPath = "/api/v1/g_event";
    static constexpr std::int64_t kLateMs = 30000;

    struct Options {
        std::filesystem::path file;  // empty: keep the records in memory only
        int port = 0;                // 0: any free one
        // Event name ("*" for any) to the status to answer in place of 200.
        std::map<std::string, int> statusByEvent;
        std::int64_t delayMs = 0;  // before each answer
    };

    // One POST as it arrived.
    struct Post {
        std::string eventName;  // empty when the body was no record
        int answered = 0;
    };

    explicit AdEventCollector(Options options);
    ~AdEventCollector();  // stops at once: delayed answers are cut off
    AdEventCollector(const AdEventCollector&) = delete;
    AdEventCollector& operator=(const AdEventCollector&) = delete;

    int Port() const;
    // "http://127.0.0.1:PORT", the base the game's CORVANE_AD_EVENT_URL takes.
    std::string BaseUrl() const;

    void SetStatus(const std::string& eventName, int status);
    void SetDelayMs(std::int64_t ms);

    std::vector<Post> Posts() const;
    // The records answered 200, in arrival order.
    std::vector<EventV1::GEvent> Accepted() const;
    // Waits (at most `limit`) until `count` POSTs have arrived; false when they did not.
    bool WaitForPosts(std::size_t count, std::chrono::milliseconds limit) const;

    // Why a record is refused; empty when it is good.
    static std::string Check(const EventV1::GEvent& event, const std::string& gdprQuery);
    // The JSON line the file gets.
    static std::string ToJsonLine(const EventV1::GEvent& event);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace corvane::tools
