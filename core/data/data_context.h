#pragma once
// Who or what made a data change. Passed through writes to the change callbacks and never
// read by the data library itself; contexts of other libraries implement it.
#include <memory>

namespace RuvelData {

class IDataContext {
public:
    virtual ~IDataContext() = default;
};

// A context made for writes outside any other context.
class DataContext : public IDataContext {};

// Shared, since a change event may be read frames after the change. May be null.
using DataContextPtr = std::shared_ptr<IDataContext>;

}  // namespace RuvelData
