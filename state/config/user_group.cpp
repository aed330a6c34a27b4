// The descriptors of the records in user_group.h, made once here.
#include "state/config/user_group.h"

namespace Corvane::ServerData::Actions {
LOGIC_REGISTER(UserGroupEnum);
}  // namespace Corvane::ServerData::Actions
