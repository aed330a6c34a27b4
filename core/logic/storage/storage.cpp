#include "core/logic/storage/storage.h"

namespace Logic::Storage {

engine::Routine Storage::Send(std::shared_ptr<Pb::IRouteContext> ctx, std::string uri, Object data,
                              Pb::ResultCallback onResult) {
    co_yield ctx->Send(std::move(uri), std::move(data), std::move(onResult));
}

engine::Routine Storage::Get(std::shared_ptr<Pb::IRouteContext> ctx, std::string keyPath,
                             Pb::ResultCallback onResult) {
    return Send(std::move(ctx), Pattern + "/get/" + keyPath, nullptr, std::move(onResult));
}

engine::Routine Storage::Set(std::shared_ptr<Pb::IRouteContext> ctx, std::string keyPath, Object value) {
    return Send(std::move(ctx), Pattern + "/set/" + keyPath, std::move(value), Pb::IRouter::Done);
}

engine::Routine Storage::CreateTable(std::shared_ptr<Pb::IRouteContext> ctx, TableType table) {
    return Send(std::move(ctx), Pattern + "/table/create", Object::Make<TableType>(std::move(table)),
                Pb::IRouter::Done);
}

engine::Routine Storage::Insert(std::shared_ptr<Pb::IRouteContext> ctx, Object data) {
    return Send(std::move(ctx), Pattern + "/table/insert", std::move(data), Pb::IRouter::Done);
}

engine::Routine Storage::Delete(std::shared_ptr<Pb::IRouteContext> ctx, Object data) {
    return Send(std::move(ctx), Pattern + "/table/delete", std::move(data), Pb::IRouter::Done);
}

engine::Routine Storage::Update(std::shared_ptr<Pb::IRouteContext> ctx, Object data) {
    return Send(std::move(ctx), Pattern + "/table/update", std::move(data), Pb::IRouter::Done);
}

engine::Routine Storage::Exec(std::shared_ptr<Pb::IRouteContext> ctx, std::string sql, List args,
                              Pb::ResultCallback onResult) {
    Object data(Dictionary{{"sql", std::move(sql)}, {"args", std::move(args)}});
    return Send(std::move(ctx), Pattern + "/table/exec", std::move(data), std::move(onResult));
}

}  // namespace Logic::Storage
