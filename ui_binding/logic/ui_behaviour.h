#pragma once
// UiBehaviour: the base of view logic. Work handed to Defer runs one frame later, actions first
// and then routines one after another; routines stop with the component.
#include <deque>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Logic::Ui {

class UiBehaviour : public engine::Behaviour {
public:
    void Defer(std::function<void()> action);
    void Defer(engine::Routine routine);
    // Runs on this component, so it ends when the component is destroyed or disabled. On a
    // component that is not active and enabled yet it starts once the component is (nothing once
    // it is gone).
    void PostCoroutine(engine::Routine routine);

    bool Destroyed() const { return distoryed_; }
    // Destroyed, or going at the end of this frame with its object or an ancestor.
    bool Gone() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnLoad() {}

private:
    void StartPass();
    engine::Routine DeferPass();
    static engine::Routine StartWhenActive(engine::Ref<UiBehaviour> self, engine::Routine routine);

    bool distoryed_ = false;
    bool isDefering_ = false;
    std::deque<std::function<void()>> deferActionQueue_;
    std::deque<engine::Routine> deferCoroutineQueue_;
};

}  // namespace Logic::Ui
