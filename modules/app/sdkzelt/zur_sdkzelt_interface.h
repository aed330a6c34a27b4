#pragma once
// The publisher pay interface "zur.sdkzelt.interface": what the game needs of a publisher's
// payment and account SDK. A build that carries the publisher's module puts its services under
// the bootstrap root; the purchase flow pays through IPayService when the server configuration
// routes purchases to it, and through the store otherwise.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/logic/fields.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "modules/app/interface_app.h"
#include "modules/app/zur_app.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_service.h"
#include "modules/context/zur_context.h"

namespace ZurSdkZeltInterface {

namespace Gen {

class IZurSdkZeltInterfaceConfig {
public:
    virtual ~IZurSdkZeltInterfaceConfig() = default;
    virtual std::string Appid() const = 0;
    virtual std::string ServerId() const = 0;
    virtual std::string RoleId() const = 0;
    virtual std::string RoleName() const = 0;
    virtual std::int32_t RoleLevel() const = 0;
    virtual std::int32_t VipLevel() const = 0;
    virtual std::string FastPayRemark() const = 0;
    virtual std::string FastCpOrderId() const = 0;
};

struct Role {
    std::string Uid;
    std::string RoleId;
    std::string RoleName;
};
LOGIC_FIELDS(Role, {"Uid", &Role::Uid}, {"RoleId", &Role::RoleId}, {"RoleName", &Role::RoleName});

struct ZurSdkZeltInterfaceData {
    std::map<std::string, Role> RoleSet;
};
LOGIC_FIELDS(ZurSdkZeltInterfaceData, {"RoleSet", &ZurSdkZeltInterfaceData::RoleSet});

// What proves a payment: the purchase is granted with the receipt and the transaction id.
struct PayResult {
    std::string TransactionId;
    std::string Receipt;
    std::string ProductId;
};
LOGIC_FIELDS(PayResult, {"TransactionId", &PayResult::TransactionId}, {"Receipt", &PayResult::Receipt},
             {"ProductId", &PayResult::ProductId});

struct User {
    std::string Id;
};
LOGIC_FIELDS(User, {"Id", &User::Id});

}  // namespace Gen

enum class PayType : std::int32_t { Normal = 0, Fast = 1 };
LOGIC_ENUM(PayType, {"Normal", PayType::Normal}, {"Fast", PayType::Fast});

// The default config; the values are set outside the program.
class ZurSdkZeltInterfaceConfig : public engine::Component, public Gen::IZurSdkZeltInterfaceConfig {
public:
    std::string appid;
    std::string serverId;
    std::string roleId;
    std::string roleName;
    std::int32_t roleLevel = 0;
    std::int32_t vipLevel = 0;
    std::string fastPayRemark;
    std::string fastCpOrderId;

    std::string Appid() const override { return appid; }
    std::string ServerId() const override { return serverId; }
    std::string RoleId() const override { return roleId; }
    std::string RoleName() const override { return roleName; }
    std::int32_t RoleLevel() const override { return roleLevel; }
    std::int32_t VipLevel() const override { return vipLevel; }
    std::string FastPayRemark() const override { return fastPayRemark; }
    std::string FastCpOrderId() const override { return fastCpOrderId; }
};
LOGIC_FIELDS(ZurSdkZeltInterfaceConfig, {"appid", &ZurSdkZeltInterfaceConfig::appid},
             {"serverId", &ZurSdkZeltInterfaceConfig::serverId},
             {"roleId", &ZurSdkZeltInterfaceConfig::roleId},
             {"roleName", &ZurSdkZeltInterfaceConfig::roleName},
             {"roleLevel", &ZurSdkZeltInterfaceConfig::roleLevel},
             {"vipLevel", &ZurSdkZeltInterfaceConfig::vipLevel},
             {"fastPayRemark", &ZurSdkZeltInterfaceConfig::fastPayRemark},
             {"fastCpOrderId", &ZurSdkZeltInterfaceConfig::fastCpOrderId});

inline constexpr char ModuleName[] = "zur.sdkzelt.interface";
// Made at the first call, kept for the whole process.
using App = Zur::InterfaceApp<Gen::IZurSdkZeltInterfaceConfig, ZurSdkZeltInterfaceConfig, ModuleName>;

namespace Gen {

// Ends by calling cb exactly once: with null and a PayResult that proves the payment, or with
// the error that failed it.
class IPayService : public virtual Zur::IZurAppService<App> {
public:
    virtual engine::Routine Pay(Zur::ZurResultCallback<PayResult> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                std::string productId, PayType payType) = 0;
};

class ISdkService : public virtual Zur::IZurAppService<App> {
public:
    virtual engine::Routine Init(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx) = 0;
};

class IUpEventService : public virtual Zur::IZurAppService<App> {
public:
    virtual engine::Routine Up(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                               std::string eventType, std::string eventName, std::string eventValue) = 0;
};

class IUserService : public virtual Zur::IZurAppService<App> {
public:
    virtual engine::Routine Get(Zur::ZurResultCallback<User> cb, std::shared_ptr<Zur::IZurContext> ctx) = 0;
    virtual engine::Routine AutoLogin(Zur::ZurResultCallback<User> cb,
                                      std::shared_ptr<Zur::IZurContext> ctx) = 0;
    virtual engine::Routine GetUser(Zur::ZurResultCallback<User> cb,
                                    std::shared_ptr<Zur::IZurContext> ctx) = 0;
};

}  // namespace Gen

}  // namespace ZurSdkZeltInterface
