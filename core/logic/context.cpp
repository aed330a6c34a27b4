/*
 * Gives a piece of work its id, name, trace and session, offers them as tags too, and derives
 * further contexts. NewContext and ToRouteContext pass the trace and session on, so related log
 * lines carry the same trace.
 */
#include "core/logic/context.h"

#include <cstdint>
#include <mutex>
#include <random>

#include "core/logic/pb/boot.h"
#include "core/logic/route_context.h"
#include "engine/log.h"

namespace Logic {

Context::Context(std::string name, std::string trace, std::string session)
    : id_(NewID()),
      name_(std::move(name)),
      trace_(std::move(trace)),
      session_(std::move(session)),
      created_(std::chrono::steady_clock::now()) {
    // Each function holds its own copy, not a pointer to this context; "ms" reads the clock when
    // it is called.
    SetTag("session", [v = session_] { return v; });
    SetTag("trace", [v = trace_] { return v; });
    SetTag("id", [v = id_] { return v; });
    SetTag("name", [v = name_] { return v; });
    SetTag("ms", [created = created_] {
        auto elapsed = std::chrono::steady_clock::now() - created;
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    });
}

std::string Context::NewID() {
    static std::mutex lock;
    // Seeded once, by the first caller. The draws below still need the lock, as the generator
    // changes with each one.
    static std::mt19937_64 random{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::uint64_t high, low;
    {
        std::lock_guard guard(lock);
        high = random();
        low = random();
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id(32, '0');
    for (int i = 0; i < 16; ++i) {
        // The lowest four bits go last: a high half of 0x1f puts 'f' at 15 and '1' at 14, with
        // zeros before them.
        id[15 - i] = kDigits[(high >> (4 * i)) & 0xf];
        id[31 - i] = kDigits[(low >> (4 * i)) & 0xf];
    }
    return id;
}

void Context::Log(std::string_view message) const {
    std::string line;
    line.reserve(18 + trace_.size() + message.size());
    line.append("[Logic] [trace:").append(trace_).append("] ").append(message);
    engine::Debug::Log(line);
}

std::shared_ptr<Pb::IContext> Context::NewContext(const std::string& name) {
    return std::make_shared<Context>(name, trace_, session_);
}

std::shared_ptr<Pb::IContext> Context::Self() {
    // Null if no shared_ptr owns the context, where shared_from_this would throw.
    return weak_from_this().lock();
}

std::shared_ptr<Pb::IRouteContext> Context::ToRouteContext() {
    auto boot = Pb::IBoot::GetInstance();
    // A route context is built on the boot, so there is none before the boot is published.
    if (!boot) return nullptr;
    return std::make_shared<RouteContext>(boot, name_, trace_, session_);
}

}  // namespace Logic
