#pragma once
// Game-server tasks: objects sent as the data of a "gs://" request. A task type names its request
// path and the common request keys it wants filled with two static members:
//
//   struct GsClanInfoTask {
//       static constexpr const char* GsPathProperty = "/game/clan/info";
//       static const std::vector<std::string>& GsCommonPropertys();   // {"user_id"}
//       std::string ClanId;                                           // with a LOGIC_FIELDS table
//   };
//
// It may derive from IGsTask to change its path or add to the request data last. The "gs://"
// service finds a boxed task's type in GsTaskTypes, where Gs::SendTask enters it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/logic/object.h"

namespace Logic::Gs {

class GsService;

class IGsTask {
public:
    virtual ~IGsTask() = default;
    // The path to use, given the type's own.
    virtual std::string GetPath(const std::string& path) { return path; }
    // Last additions to the request data; `service` is null once the service is gone.
    virtual void OnData(Dictionary& data, GsService* service) {
        (void)data;
        (void)service;
    }
};

// What the service knows of a task type.
struct GsTaskType {
    std::optional<std::string> Path;                 // GsPathProperty
    std::optional<std::vector<std::string>> KeySet;  // GsCommonPropertys
    std::function<IGsTask*(const Object&)> AsTask;   // the boxed task as an IGsTask, or null
};

class GsTaskTypes {
public:
    template <class T>
    static void Register() {
        GsTaskType type;
        if constexpr (requires { T::GsPathProperty; }) type.Path = std::string(T::GsPathProperty);
        if constexpr (requires { T::GsCommonPropertys(); }) type.KeySet = T::GsCommonPropertys();
        if constexpr (std::is_base_of_v<IGsTask, T>)
            type.AsTask = [](const Object& boxed) -> IGsTask* { return boxed.As<T>(); };
        Add(typeid(T), std::move(type));
    }
    // Null for a type never registered.
    static std::shared_ptr<const GsTaskType> Find(const std::type_info& type);

private:
    static void Add(const std::type_info& type, GsTaskType entry);
};

// The check-in: the device facts, and the held user id when there is one.
class GsLoginCheckinTask : public IGsTask {
public:
    static constexpr const char* GsPathProperty = "/game/login/checkin";
    static const std::vector<std::string>& GsCommonPropertys();

    void OnData(Dictionary& data, GsService* service) override;
};

// Any path with the caller's own data, plus the user id.
class GsTask : public IGsTask {
public:
    // The path is the task's own.
    static constexpr const char* GsPathProperty = "";
    static const std::vector<std::string>& GsCommonPropertys();

    GsTask(std::string path, Dictionary data) : path_(std::move(path)), data_(std::move(data)) {}

    std::string GetPath(const std::string& path) override;
    void OnData(Dictionary& data, GsService* service) override;

private:
    std::string path_;
    Dictionary data_;
};

}  // namespace Logic::Gs
