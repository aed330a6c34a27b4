// The descriptors of the records in currency_info.h, made once here.
#include "home/currency/currency_info.h"

namespace ArtCurrency::Def {
LOGIC_REGISTER(CurrencyInfo);
}  // namespace ArtCurrency::Def
