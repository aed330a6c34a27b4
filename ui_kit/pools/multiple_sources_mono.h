#pragma once
// A shown value fed by several prioritised sources: while a higher source is active (a reward
// flying in), updates of lower ones are kept but not shown; when the source in charge leaves,
// the one now in charge shows its last value. Subclasses show the value in
// ForceUpdateIgnoreSource.
//
//   class CoinCounter : public MultipleSourcesMono<std::int64_t> {
//       void ForceUpdateIgnoreSource(const std::int64_t& coins) override { label->SetText(...); }
//   };
//   counter->AddChangeSource(ChangeSource::FlyAnim);
//   counter->UpdateFromSource(newCoins, ChangeSource::Default);  // kept, not shown
//   counter->DeleteChangeSource(ChangeSource::FlyAnim);          // shows newCoins
//
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "ui_kit/components/multiple_source_helper.h"

namespace Infrastructure::Component {

template <class T>
class MultipleSourcesMono : public engine::Behaviour {
public:
    using ChangeSource = MultipleSource::ChangeSource;

    std::string prefix;

    void AddChangeSource(ChangeSource source) {
        if (_sources) _sources->AddChangeSource(source);
    }

    void DeleteChangeSource(ChangeSource source) {
        if (!_sources) return;
        // The arbiter tells the source now in charge, when the deleted one was shown.
        _sources->DeleteChangeSource(source);
        _historyInfo.erase(source);
    }

    void UpdateFromSource(const T& updateInfo, ChangeSource source) {
        if (!_sources) {
            ForceUpdateIgnoreSource(updateInfo);
            return;
        }
        _historyInfo.insert_or_assign(source, updateInfo);
        if (!_sources->CanUpdate(source)) return;
        ForceUpdateIgnoreSource(updateInfo);
    }

    virtual void ForceUpdateIgnoreSource(const T& /*updateInfo*/) {}

    T GetNowChangeSourceValue() const {
        if (!_sources) return T{};
        auto found = _historyInfo.find(_sources->GetNowSource());
        return found == _historyInfo.end() ? T{} : found->second;
    }

protected:
    void Start() override {
        _sources = std::make_unique<MultipleSource::MultipleSourceHelper>(
            [this](ChangeSource now) { OnDeleteSource(now); });
        _historyInfo.clear();
    }

    void OnDestroy() override {
        _sources.reset();
        _historyInfo.clear();
    }

private:
    void OnDeleteSource(ChangeSource now) {
        auto found = _historyInfo.find(now);
        if (found == _historyInfo.end()) return;
        const T value = found->second;
        ForceUpdateIgnoreSource(value);
    }

    std::unique_ptr<MultipleSource::MultipleSourceHelper> _sources;
    std::map<ChangeSource, T> _historyInfo;
};

}  // namespace Infrastructure::Component
