#pragma once
// Opening a view from a routine that waits for it: the open's answer is kept for the routine to
// read once the open has run.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtCore {

// What an open answered: the view while its object lives, or the error.
template <class T>
struct OpenedView {
    engine::Ref<T> view;
    std::exception_ptr error;
};

// Opens a T as `IArtPrefab::Open` does and keeps the answer in `opened`; the caller yields the
// returned routine, then reads `opened`.
template <class T>
engine::Routine OpenInto(std::shared_ptr<OpenedView<T>> opened, std::shared_ptr<IArtOpenContext> ctx,
                         std::string uri, Logic::Object data = {}, engine::GameObject* gameObject = nullptr) {
    return IArtPrefab::Open<T>(
        std::move(ctx), std::move(uri), std::move(data),
        [opened = std::move(opened)](T* view, std::exception_ptr error) {
            opened->view = engine::Ref<T>(view);
            opened->error = std::move(error);
        },
        gameObject);
}

}  // namespace ArtCore
