/*
 * Runs an HTTP server on its own thread and judges the records posted to it. The constructor opens
 * the output file, binds the port and starts the thread. Handle parses a body, asks Check about
 * it, picks a status and stores the outcome under one lock, then answers, after a delay if one is
 * set. The destructor wakes delayed answers before it joins the thread.
 */
#include "tools/ad_event_collector/ad_event_collector.h"

#include <google/protobuf/util/json_util.h>
#include <httplib.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace corvane::tools {

struct AdEventCollector::Impl {
    Options options;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Guards posts, accepted, out, stopping and the options the setters change, which handlers and
    // callers share.
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<Post> posts;
    std::vector<EventV1::GEvent> accepted;
    std::ofstream out;
    bool stopping = false;

    // An exact name wins over "*": with "*" at 503 and "click" at 200, "click" gets 200 and other
    // names 503. Call it with the lock held, since SetStatus changes the map.
    int StatusFor(const std::string& name) {
        if (auto it = options.statusByEvent.find(name); it != options.statusByEvent.end()) return it->second;
        if (auto it = options.statusByEvent.find("*"); it != options.statusByEvent.end()) return it->second;
        return 200;
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        EventV1::GEvent event;
        std::string refusal;
        if (!event.ParseFromString(req.body))
            refusal = "the body is no ad-event record";
        else
            refusal =
                Check(event, req.has_param("gdpr") ? req.get_param_value("gdpr") : std::string("(none)"));
        int status = 400;
        std::int64_t delay = 0;
        {
            std::lock_guard guard(lock);
            if (refusal.empty()) status = StatusFor(event.event_name());
            // Copied under the lock, so a later SetDelayMs does not alter an answer already
            // waiting.
            delay = options.delayMs;
            // Only 200 keeps the record. Any other configured status, even 204, leaves it out of
            // the list and the file.
            if (refusal.empty() && status == 200) {
                accepted.push_back(event);
                if (out.is_open()) {
                    out << ToJsonLine(event) << '\n';
                    out.flush();
                }
            }
            // Noted before the delay, so WaitForPosts can return while the sender still waits for
            // its answer. A record Check refused is noted without its name.
            posts.push_back({refusal.empty() ? event.event_name() : std::string(), status});
        }
        changed.notify_all();
        if (delay > 0) {
            std::unique_lock guard(lock);
            // New posts notify this variable too. The predicate looks at stopping alone, so they
            // do not cut the delay short.
            changed.wait_for(guard, std::chrono::milliseconds(delay), [this] { return stopping; });
        }
        res.status = status;
        res.set_content(
            refusal.empty() ? (status == 200 ? "ok" : "refused by the collector's mode") : refusal,
            "text/plain");
    }
};

AdEventCollector::AdEventCollector(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    if (!impl_->options.file.empty()) {
        impl_->out.open(impl_->options.file, std::ios::app);
        if (!impl_->out) throw std::runtime_error("cannot write " + impl_->options.file.string());
    }
    // The handler holds a plain pointer, which stays valid because the destructor joins the server
    // thread before impl_ is freed.
    impl_->server.Post(kPath, [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Handle(req, res);
    });
    // 1 << 20 is 1048576 bytes, or 1 MiB.
    impl_->server.set_payload_max_length(1 << 20);
    // Bound here and not on the thread, so the port is known and a failure can throw before there
    // is a thread to join.
    impl_->port =
        impl_->options.port > 0
            ? (impl_->server.bind_to_port("127.0.0.1", impl_->options.port) ? impl_->options.port : -1)
            : impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
    // Bound sockets already queue connections; this only waits for the accept loop.
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

AdEventCollector::~AdEventCollector() {
    {
        std::lock_guard guard(impl_->lock);
        impl_->stopping = true;
    }
    // Comes before the join, which would otherwise sit out the delays still running, 30 s with
    // kLateMs.
    impl_->changed.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int AdEventCollector::Port() const {
    return impl_->port;
}

std::string AdEventCollector::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void AdEventCollector::SetStatus(const std::string& eventName, int status) {
    std::lock_guard guard(impl_->lock);
    impl_->options.statusByEvent[eventName] = status;
}

void AdEventCollector::SetDelayMs(std::int64_t ms) {
    std::lock_guard guard(impl_->lock);
    impl_->options.delayMs = ms;
}

std::vector<AdEventCollector::Post> AdEventCollector::Posts() const {
    std::lock_guard guard(impl_->lock);
    return impl_->posts;
}

std::vector<EventV1::GEvent> AdEventCollector::Accepted() const {
    std::lock_guard guard(impl_->lock);
    return impl_->accepted;
}

bool AdEventCollector::WaitForPosts(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock guard(impl_->lock);
    return impl_->changed.wait_for(guard, limit, [&] { return impl_->posts.size() >= count; });
}

std::string AdEventCollector::Check(const EventV1::GEvent& event, const std::string& gdprQuery) {
    // The first rule broken gives the text. Handle passes "(none)" for an absent parameter, which
    // fails here.
    if (gdprQuery != "0") return "the query must be gdpr=0";
    if (!event.has_event_type()) return "event_type is missing";
    if (!event.has_event_meta()) return "event_meta is missing";
    if (event.apiv() != 3) return "apiv must be 3";
    if (event.gdpr_status() != "0") return "gdpr_status must be \"0\"";
    const auto& extra = event.event_meta().extra();
    auto it = extra.find("IsDbData");
    if (it == extra.end() || (it->second != "false" && it->second != "true"))
        return "the meta's IsDbData must be \"false\" (or \"true\" for a stored row)";
    return {};
}

std::string AdEventCollector::ToJsonLine(const EventV1::GEvent& event) {
    google::protobuf::util::JsonPrintOptions options;
    // Keeps names as the schema spells them, event_name and not eventName.
    options.preserve_proto_field_names = true;
    std::string line;
    // A record that cannot be printed still takes one line, so lines and accepted records stay in
    // step.
    if (!google::protobuf::util::MessageToJsonString(event, &line, options).ok()) return "{}";
    return line;
}

}  // namespace corvane::tools
