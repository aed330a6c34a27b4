/*
 * Keeps one flag per source and treats the enum's numeric order as the priority. Adding raises a
 * flag, a query looks for raised flags above the asker's, and deleting may hand control to the
 * highest one left.
 */
#include "ui_kit/components/multiple_source_helper.h"

namespace Infrastructure::Component::MultipleSource {

MultipleSourceHelper::MultipleSourceHelper(std::function<void(ChangeSource)> onDeleteSource)
    : _onDeleteSource(std::move(onDeleteSource)) {}

void MultipleSourceHelper::AddChangeSource(ChangeSource source) {
    if (Valid(source)) _changeSources[static_cast<int>(source)] = true;
}

bool MultipleSourceHelper::CanUpdate(ChangeSource source) const {
    if (!Valid(source)) return false;
    // With View and FlyAnim raised, View meets index 2 and is refused, while FlyAnim finds 3 clear
    // and may update.
    for (int higher = static_cast<int>(source) + 1; higher < Count; ++higher)
        if (_changeSources[higher]) return false;
    return _changeSources[static_cast<int>(source)];
}

ChangeSource MultipleSourceHelper::GetNowSource() const {
    for (int s = static_cast<int>(ChangeSource::CommonReward); s > static_cast<int>(ChangeSource::Default);
         --s)
        if (_changeSources[s]) return static_cast<ChangeSource>(s);
    return ChangeSource::Default;
}

void MultipleSourceHelper::DeleteChangeSource(ChangeSource source) {
    if (!Valid(source)) return;
    // Asked before the flag is cleared, because afterwards the answer is false even for the source
    // in charge. Deleting an outranked source notifies nobody.
    const bool couldUpdate = CanUpdate(source);
    _changeSources[static_cast<int>(source)] = false;
    if (couldUpdate && _onDeleteSource) _onDeleteSource(GetNowSource());
}

}  // namespace Infrastructure::Component::MultipleSource
