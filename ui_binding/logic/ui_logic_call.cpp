/*
 * Splits each dotted argument path into keys, keeping an empty path as an empty entry so later
 * paths stay aligned with their parameters.
 */
#include "ui_binding/logic/ui_logic_call.h"

namespace Logic::Ui {

UiLogicCallAttribute::UiLogicCallAttribute(UiLogicCallFlags flags, std::string name,
                                           const std::vector<std::string>& keyPaths)
    : flags_(flags), name_(std::move(name)) {
    keys_.reserve(keyPaths.size());
    for (const auto& path : keyPaths) keys_.push_back(path.empty() ? Data::KeyPath{} : Data::SplitKeys(path));
}

}  // namespace Logic::Ui
