#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "core/logic/pb/context.h"
#include "core/logic/tag.h"

namespace Logic {

// Contexts live in shared_ptrs: As<T>() answers with the context itself only then.
class Context : public Tag, public virtual Pb::IContext, public std::enable_shared_from_this<Context> {
public:
    // A new id; the tags "session", "trace", "id", "name" and "ms" (milliseconds since now)
    // are set in that order.
    Context(std::string name, std::string trace, std::string session);

    // 32 lowercase hexadecimal digits, random. Any thread.
    static std::string NewID();

    const std::string& Id() const override { return id_; }
    const std::string& Name() const override { return name_; }
    const std::string& Trace() const override { return trace_; }
    const std::string& Session() const override { return session_; }
    // "[Logic] [trace:<trace>] <message>" to the engine's debug log.
    void Log(std::string_view message) const override;
    // Same trace and session, the new name and a new id.
    std::shared_ptr<Pb::IContext> NewContext(const std::string& name) override;

protected:
    std::shared_ptr<Pb::IContext> Self() override;
    std::shared_ptr<Pb::IRouteContext> ToRouteContext() override;

private:
    std::string id_, name_, trace_, session_;
    std::chrono::steady_clock::time_point created_;
};

}  // namespace Logic
