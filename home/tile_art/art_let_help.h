#pragma once
// The let-help coin offer's view package: the buy button's text and the two actions
// "actionOnBuyClick" and "actionOnCloseBtnClick". The offer opens it, writes the text, waits for
// the actions and does the buying; the view only shows and reports.
//
//   co_yield ArtLetHelp::Art::Open::LetHelpCoinPopupUI(ctx, {}, [](auto* view, std::exception_ptr e) {...});
//
// Main thread only.
#include <exception>
#include <functional>
#include <memory>

#include "content/Catalog/Packages/art.lethelp/Assets/Art/art_let_help_coin_popup_uiprefab_prefab.h"
#include "engine/routine.h"

namespace ArtLetHelp::Art {

class ArtLetHelpCoinPopupUIPrefab : public Gen::LetHelpCoinPopupUIPrefab {};

inline constexpr const char* LetHelpCoinPopupUIAddress =
    "Packages/art.lethelp/Assets/Art/ArtLetHelpCoinPopupUIPrefab.prefab";

namespace Open {

using LetHelpCoinPopupUIResult = std::function<void(Gen::ILetHelpCoinPopupUIPrefab*, std::exception_ptr)>;

// Opens the view with no parent and the screen click mask while it loads; `cb` gets the view or
// the exception.
engine::Routine LetHelpCoinPopupUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                   LetHelpCoinPopupUIResult cb);

}  // namespace Open

// The package's view class, for its view asset. Once, at start-up.
void RegisterArtLetHelp();

}  // namespace ArtLetHelp::Art
