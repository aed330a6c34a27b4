#pragma once
// TEMP stub (not committed)
#include <functional>
#include "engine/behaviour.h"
#include "play/top/i_top_view.h"
namespace Corvane::GamePlayer::View::CorePlay::Top {
class TopView : public engine::Behaviour, public ITopView {
public:
    void SetCoin(std::int32_t, const Corvane::Data::TileDataPtr&, std::function<void()> f) override { if (f) f(); }
    void OnTilesCollected(std::int32_t) override {}
    void AutoLayout() {}
    void Init(bool, std::function<void()>) {}
    void StartGame() {}
    void PlayNextPartAnimation(bool) {}
    std::int32_t GetCoin() const { return 0; }
    void PlayHideAnimation(std::function<void()> cb) { if (cb) cb(); }
    void Release() {}
};
}
