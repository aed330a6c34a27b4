/*
 * Splits an animation's key paths once, at construction; empty paths keep their slot, so later
 * ones stay aligned with their parameters.
 */
#include "ui_binding/select/ui_animation.h"

namespace Logic::Ui {

UiAnimationAttribute::UiAnimationAttribute(std::string name, const std::vector<std::string>& keyPaths)
    : name_(std::move(name)) {
    keys_.reserve(keyPaths.size());
    for (const auto& path : keyPaths) keys_.push_back(path.empty() ? Data::KeyPath{} : Data::SplitKeys(path));
}

}  // namespace Logic::Ui
