#pragma once
// Stands in for the shared act service while it lives and records every act reported, with its
// source component, in order.
#include <memory>
#include <string>
#include <vector>

#include "ui_binding/views/art_act_service.h"

namespace Corvane::UI::testing {

class ActRecorder {
public:
    struct Act {
        ArtCore::ActType type;
        engine::Component* source;
    };

    ActRecorder() : old_(ArtCore::IArtActService::Instance()) { ArtCore::IArtActService::Instance(service_); }
    ~ActRecorder() { ArtCore::IArtActService::Instance(old_); }
    ActRecorder(const ActRecorder&) = delete;
    ActRecorder& operator=(const ActRecorder&) = delete;

    const std::vector<Act>& Acts() const { return service_->acts; }
    // Also noted in `trace` as "act <type number>", to show the order among other notices.
    void TraceInto(std::vector<std::string>* trace) { service_->trace = trace; }

private:
    struct Service : ArtCore::IArtActService {
        using IArtActService::Act;
        void Act(const ArtCore::ContextPtr&, ArtCore::ActType type, const Logic::Object&,
                 const ArtCore::ActSource& source) override {
            acts.push_back({type, source.Component()});
            if (trace) trace->push_back("act " + std::to_string(static_cast<int>(type)));
        }
        std::shared_ptr<ArtCore::IArtActObserver> On(const std::vector<ArtCore::ActType>&) override {
            return nullptr;
        }
        std::shared_ptr<ArtCore::IArtActObserver> On() override { return nullptr; }
        std::vector<ActRecorder::Act> acts;
        std::vector<std::string>* trace = nullptr;
    };

    std::shared_ptr<ArtCore::IArtActService> old_;
    std::shared_ptr<Service> service_ = std::make_shared<Service>();
};

}  // namespace Corvane::UI::testing
