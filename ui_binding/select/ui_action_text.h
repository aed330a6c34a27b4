#pragma once
// The action text of an animator play: a name, then optionally "?" and "&"-joined pairs of a key,
// "=" and a URL-encoded format string.
//
//   ParseUiActionText("show,pulse?title=%7Bname%7D&scale=2")
//     // name "show,pulse", formats title -> "{name}", scale -> "2"
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui_binding/data/data_format.h"

namespace Logic::Ui {

struct UiActionText {
    std::string Name;
    // In the order the keys first appear; a repeated key keeps its place and takes the later
    // format.
    std::vector<std::pair<std::string, Data::DataFormat>> Formats;
};

// Pairs without "=" are dropped, pieces after a second "=" ignored. Never throws.
UiActionText ParseUiActionText(std::string_view text);

}  // namespace Logic::Ui
