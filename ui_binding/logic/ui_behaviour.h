#pragma once
// UiBehaviour: the base of view logic. Work handed to Defer runs one frame later, actions first
// and then routines one after another; routines stop with the component.
#include <deque>
#include <functional>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace Logic::Ui {

class UiBehaviour : public engine::Behaviour {
public:
    void Defer(std::function<void()> action);
    void Defer(engine::Routine routine);
    // Runs on this component, so it ends when the component is destroyed or disabled.
    void PostCoroutine(engine::Routine routine);

    bool Destroyed() const { return distoryed_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnLoad() {}

private:
    void StartPass();
    engine::Routine DeferPass();

    bool distoryed_ = false;
    bool isDefering_ = false;
    std::deque<std::function<void()>> deferActionQueue_;
    std::deque<engine::Routine> deferCoroutineQueue_;
};

}  // namespace Logic::Ui
