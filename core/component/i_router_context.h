#pragma once
// The context that travels with a request of the component router.
#include "core/component/i_context.h"
#include "core/data/data_context.h"

namespace RouterCore {

class IRouterContext : public virtual ContextCore::IContext, public virtual RuvelData::IDataContext {};

}  // namespace RouterCore
