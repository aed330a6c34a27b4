// The descriptors of the records in zur_sdkzelt_interface.h, made once here.
#include "modules/app/sdkzelt/zur_sdkzelt_interface.h"

namespace ZurSdkZeltInterface::Gen {
LOGIC_REGISTER(Role);
LOGIC_REGISTER(ZurSdkZeltInterfaceData);
LOGIC_REGISTER(PayResult);
LOGIC_REGISTER(User);
}  // namespace ZurSdkZeltInterface::Gen

namespace ZurSdkZeltInterface {
LOGIC_REGISTER(PayType);
LOGIC_REGISTER(ZurSdkZeltInterfaceConfig);
}  // namespace ZurSdkZeltInterface
