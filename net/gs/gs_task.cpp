/*
 * Keeps a process-wide table of task types and implements the two built-in tasks. The table maps a
 * C++ type to an immutable entry behind a shared pointer, and one mutex guards both adding and
 * finding. The tasks name the common keys they want filled, then put their own values into the
 * request data in OnData.
 */
#include "net/gs/gs_task.h"

#include <map>
#include <mutex>
#include <utility>

#include "net/gs/gs.h"

namespace Logic::Gs {
namespace {

struct Types {
    std::mutex lock;
    std::map<std::type_index, std::shared_ptr<const GsTaskType>> byType;
};

Types& TheTypes() {
    static Types types;
    return types;
}

}  // namespace

void GsTaskTypes::Add(const std::type_info& type, GsTaskType entry) {
    Types& types = TheTypes();
    std::lock_guard guard(types.lock);
    auto& slot = types.byType[std::type_index(type)];
    // The first registration wins: a repeated Add for the same type leaves the entry as it was.
    if (!slot) slot = std::make_shared<const GsTaskType>(std::move(entry));
}

std::shared_ptr<const GsTaskType> GsTaskTypes::Find(const std::type_info& type) {
    Types& types = TheTypes();
    std::lock_guard guard(types.lock);
    auto it = types.byType.find(std::type_index(type));
    // The shared pointer is copied while the lock is held, so the caller may use the entry after
    // it is released.
    return it == types.byType.end() ? nullptr : it->second;
}

const std::vector<std::string>& GsLoginCheckinTask::GsCommonPropertys() {
    static const std::vector<std::string> keys{
        "app_id",    "device", "v",     "region", "model",        "os_v",
        "source",    "uuid",   "en_fs", "ts",     "cuid",         "cuid_type",
        "gaid",      "idfa",   "idfv",  "afid",   "language",     "app_instance_id",
        "time_zone", "font",   "sim",   "locale", "cpu_max_freq", "cpu_cores",
        "mem_size"};
    return keys;
}

void GsLoginCheckinTask::OnData(Dictionary& data, GsService*) {
    // Without a held user this task sets no user_id.
    if (auto held = Gs::GetUserInfo()) data.Set("user_id", held->Id);
}

const std::vector<std::string>& GsTask::GsCommonPropertys() {
    static const std::vector<std::string> keys{"user_id"};
    return keys;
}

std::string GsTask::GetPath(const std::string&) {
    return path_;
}

void GsTask::OnData(Dictionary& data, GsService*) {
    for (const auto& entry : data_) data.Set(entry.key, entry.value);
}

}  // namespace Logic::Gs
