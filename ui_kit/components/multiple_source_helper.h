#pragma once
// Decides which of several prioritised sources may update a shown value (a reward flying in
// outranks the view's own refresh), and tells the owner who is in charge when one leaves.
#include <array>
#include <functional>

namespace Infrastructure::Component::MultipleSource {

enum class ChangeSource { Default = 0, View = 1, FlyAnim = 2, CommonReward = 3, MaxCount = 4 };

class MultipleSourceHelper {
public:
    explicit MultipleSourceHelper(std::function<void(ChangeSource)> onDeleteSource = {});

    void AddChangeSource(ChangeSource source);
    void DeleteChangeSource(ChangeSource source);
    bool CanUpdate(ChangeSource source) const;
    ChangeSource GetNowSource() const;

private:
    static constexpr int Count = static_cast<int>(ChangeSource::MaxCount);
    static bool Valid(ChangeSource source) {
        return static_cast<int>(source) >= 0 && static_cast<int>(source) < Count;
    }

    std::array<bool, Count> _changeSources{true, false, false, false};
    std::function<void(ChangeSource)> _onDeleteSource;
};

}  // namespace Infrastructure::Component::MultipleSource
