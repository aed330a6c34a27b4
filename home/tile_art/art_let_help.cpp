/*
 * Opens the coin offer's popup through the shared prefab opener and registers the view class that
 * its asset is built with.
 */
#include "home/tile_art/art_let_help.h"

#include <utility>

namespace ArtLetHelp::Art {

engine::Routine Open::LetHelpCoinPopupUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                         LetHelpCoinPopupUIResult cb) {
    return ArtCore::IArtPrefab::Open<Gen::ILetHelpCoinPopupUIPrefab>(
        std::move(ctx), LetHelpCoinPopupUIAddress, std::move(data),
        [cb = std::move(cb)](Gen::ILetHelpCoinPopupUIPrefab* view, std::exception_ptr error) {
            // The caller may pass an empty callback; calling an empty std::function would throw.
            if (cb) cb(view, std::move(error));
        });
}

void RegisterArtLetHelp() {
    Gen::LetHelpCoinPopupUIPrefab::Register<ArtLetHelpCoinPopupUIPrefab>();
}

}  // namespace ArtLetHelp::Art
