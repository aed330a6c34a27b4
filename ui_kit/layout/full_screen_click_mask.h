#pragma once
// A full-screen input blocker driven by a counter: each Show needs its own Hide, so overlapping
// users (a popup opening while a row is deleted) never free each other's block.
#include <functional>

#include "core/pattern/mono_singleton.h"
#include "engine/ref.h"

namespace Infrastructure::Layout {

class FullScreenClickMask final : public QxLib::Basic::Pattern::MonoSingleton<FullScreenClickMask> {
public:
    // The mask's canvas sorts above every page.
    static constexpr int MaskSortingOrder = 30000;

    void Show();
    // Never below zero; the mask goes when the count reaches zero.
    void Hide();
    // One Show; the returned action does one Hide, and the same Hide runs by itself after
    // maxSeconds when the action has not run. Each call has its own timer.
    std::function<void()> ShowAutoHideMask(float maxSeconds);

    int Count() const { return count_; }
    bool IsShown() const;

protected:
    void OnCreate() override;

private:
    void EnsureMask();

    int count_ = 0;
    engine::Ref<engine::GameObject> mask_;
};

}  // namespace Infrastructure::Layout
