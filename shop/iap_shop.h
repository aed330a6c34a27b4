#pragma once
// The class of the shop popup. The home counters hold their numbers while it is open with the
// purchase-effect switch on, and the coin layer behind it closes it. Its view and cells come with
// the shop; until then no shop opens, so nothing is ever held by it in the game.
#include "home/popup/popup_base.h"

namespace Corvane::Shop {

class IAPShop : public Home::Popup::PopupBaseV2<Home::Popup::PopupNoneParam> {};

}  // namespace Corvane::Shop
