#pragma once
// One-line helpers for the "storage://" routes, each a routine that sends the request through
// the route context and ends with it.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/pb/router.h"
#include "core/logic/storage/table_type.h"
#include "engine/routine.h"

namespace Logic::Storage {

// Rows of a query as records, or nullopt with the failure.
template <class T>
using QueryCallback = std::function<void(std::optional<std::vector<T>> rows, std::exception_ptr ex)>;

class Storage {
public:
    static inline const std::string Pattern = "storage://";
    static inline const std::string EventDataChanged = "storage.dataChanged";
    static inline const std::string EventDataReady = "storage.dataReady";

    static engine::Routine Get(std::shared_ptr<Pb::IRouteContext> ctx, std::string keyPath,
                               Pb::ResultCallback onResult);
    static engine::Routine Set(std::shared_ptr<Pb::IRouteContext> ctx, std::string keyPath, Object value);
    static engine::Routine CreateTable(std::shared_ptr<Pb::IRouteContext> ctx, TableType table);
    static engine::Routine Insert(std::shared_ptr<Pb::IRouteContext> ctx, Object data);
    static engine::Routine Delete(std::shared_ptr<Pb::IRouteContext> ctx, Object data);
    static engine::Routine Update(std::shared_ptr<Pb::IRouteContext> ctx, Object data);
    static engine::Routine Exec(std::shared_ptr<Pb::IRouteContext> ctx, std::string sql, List args,
                                Pb::ResultCallback onResult);

    // T declares its table with a static T::Table() (see StorageTable).
    template <class T>
    static engine::Routine Query(std::shared_ptr<Pb::IRouteContext> ctx, std::string sql, List args,
                                 QueryCallback<T> onResult) {
        Object data(Dictionary{{"table", Object::Make<TableType>(T::Table())},
                               {"sql", std::move(sql)},
                               {"args", std::move(args)}});
        return Send(std::move(ctx), "storage:///table/query", std::move(data),
                    [onResult = std::move(onResult)](const Object& result, std::exception_ptr ex) {
                        if (ex) {
                            onResult(std::nullopt, ex);
                            return;
                        }
                        std::vector<T> rows;
                        if (const List* list = result.As<List>()) {
                            rows.reserve(list->size());
                            for (const Object& row : *list)
                                if (const T* record = row.As<T>()) rows.push_back(*record);
                        }
                        onResult(std::move(rows), nullptr);
                    });
    }

private:
    static engine::Routine Send(std::shared_ptr<Pb::IRouteContext> ctx, std::string uri, Object data,
                                Pb::ResultCallback onResult);
};

}  // namespace Logic::Storage
