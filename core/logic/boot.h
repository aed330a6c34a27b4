#pragma once
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/logic/pb/boot.h"
#include "core/logic/router.h"
#include "core/logic/tag.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace Logic {

// Hosts the boot's routines; nothing of its own.
class BootBehaviour final : public engine::Behaviour {};

// The root router and emitter, the holder of process-wide tags and the main-thread queue.
class Boot final : public Router, public virtual Pb::IBoot {
    struct Key {};

public:
    // Once, on the main thread with the engine running, before anything routes or posts:
    // builds the boot, publishes it and starts its pump. A second call throws std::logic_error.
    static void OnInit();
    // Made once per process; the session of every context a router makes.
    static const std::string& Session();
    // Tests only: unpublishes the boot so that the next OnInit builds a fresh one.
    static void ResetForTests();

    explicit Boot(Key);

    engine::GameObject* HostObject() const override { return host_.Get(); }
    engine::Behaviour* HostBehaviour() const override { return behaviour_.Get(); }

    // An empty routine throws std::invalid_argument.
    void Post(engine::Routine runnable) override;
    // An empty onResult throws std::invalid_argument.
    void Post(Pb::ResultCallback onResult, Object data, std::exception_ptr ex) override;

    // The boot's own tags; SetTag returns the boot.
    Pb::ITag& SetTag(const std::string& key, TagValue value) override;
    void EachTag(const TagVisitor& cb) const override { tag_.EachTag(cb); }
    std::string GetTag(const std::string& key) const override { return tag_.GetTag(key); }
    bool HasTag(const std::string& key) const override { return tag_.HasTag(key); }

private:
    // Each frame, starts every queued routine in posting order, then waits for the next frame.
    static engine::Routine OnStart(std::weak_ptr<Boot> boot);
    static engine::Routine SetResult(Pb::ResultCallback onResult, Object data, std::exception_ptr ex);
    void Start(engine::Routine routine);
    engine::Routine Take();

    std::mutex queueLock_;
    std::deque<engine::Routine> queue_;
    std::thread::id mainThread_;
    engine::Ref<engine::GameObject> host_;
    engine::Ref<BootBehaviour> behaviour_;
    Tag tag_;
};

}  // namespace Logic
