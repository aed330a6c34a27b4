// The descriptors of the records in zur_shop_interface.h, made once here.
#include "modules/strategy/zur_shop_interface.h"

namespace ZurShopInterface::Gen {
LOGIC_REGISTER(UpEventData);
LOGIC_REGISTER(Product);
LOGIC_REGISTER(PayResult);
}  // namespace ZurShopInterface::Gen
