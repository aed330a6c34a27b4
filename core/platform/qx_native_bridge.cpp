/*
 * Answers Java-style class, method and field calls from a process-wide table of C++ functions. The
 * table is keyed by class name and then by member name, and the desktop answers go in at its first
 * use. A call checks the thread, copies its binding out under the lock and runs the copy with the
 * lock released. An object's class name selects the entry for the next call, so the chain
 * currentActivity, getPackageManager, getPackageInfo, versionCode walks from one class entry to
 * another. Unknown names surface as QxJavaException with the matching Java error name in the text.
 */
#include "core/platform/qx_native_bridge.h"

#include <map>
#include <mutex>

#include "engine/lifecycle.h"
#include "engine/main_thread.h"
#include "engine/platform/device_info.h"

namespace QxFramework {
namespace {

// The four kinds are looked up separately, so one name may be both a static and a member, or both
// a function and a field, without clashing.
struct ClassBinding {
    std::map<std::string, QxNativeBridge::StaticFunc> staticFuncs;
    std::map<std::string, QxNativeBridge::StaticField> staticFields;
    std::map<std::string, QxNativeBridge::MemberFunc> funcs;
    std::map<std::string, QxNativeBridge::MemberField> fields;
};

// The mutex guards both the classes and the filled flag, which turns true only once the desktop
// answers are in.
struct Table {
    std::mutex mutex;
    std::map<std::string, ClassBinding> classes;
    bool filled = false;
};

Table& Bindings() {
    static Table t;
    return t;
}

constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kContext = "android.content.Context";
constexpr const char* kPackageManager = "android.content.pm.PackageManager";
constexpr const char* kPackageInfo = "android.content.pm.PackageInfo";
constexpr const char* kBaseApplication = "com.qxlib.base.BaseApplication";
constexpr const char* kSystemInfo = "com.qxframework.nativebridge.SystemInfo";
constexpr const char* kAndroidUtils = "com.qxframework.nativebridge.AndroidUtils";

// The desktop answers to the calls the game makes, from the engine's facts.
void FillDesktop(std::map<std::string, ClassBinding>& classes) {
    using engine::DeviceInfo;
    // The generic lambda takes any arguments, so the same helper fits a static field (none), a
    // static function (the arguments) and a member function (the object and the arguments). It
    // keeps only the pointer, so cls must be a string that lives as long as the table, as the
    // constants above do.
    auto object = [](const char* cls) {
        return [cls](auto&&...) -> QxJavaValue { return QxJavaObject(cls); };
    };

    classes[QxNativeBridge::PlayerClassName].staticFields["currentActivity"] = object(kActivity);

    // Lookups go by exact class name and know no inheritance. An Activity is a Context in Android,
    // but here each class needs its own entries for the shared methods.
    for (const char* context : {kActivity, kContext}) {
        auto& c = classes[context];
        c.funcs["getApplicationContext"] = object(kContext);
        c.funcs["getPackageManager"] = object(kPackageManager);
        c.funcs["getPackageName"] = [](const QxJavaObject&, const QxJavaArgs&) -> QxJavaValue {
            return DeviceInfo::PackageName();
        };
    }
    classes[kPackageManager].funcs["getPackageInfo"] = [](const QxJavaObject&,
                                                          const QxJavaArgs& args) -> QxJavaValue {
        // The name stays null when there are no arguments or the first is not a string. Exactly
        // two arguments are required, but the second is not examined: a name with 0 passes, while
        // a name alone ends in NoSuchMethodError.
        const std::string* name = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        if (!name || args.size() != 2)
            throw QxJavaException("java.lang.NoSuchMethodError: getPackageInfo takes a name and flags");
        // Only the game's own package is known; another name fails as it would for an app that is
        // not installed.
        if (*name != DeviceInfo::PackageName())
            throw QxJavaException("android.content.pm.PackageManager$NameNotFoundException: " + *name);
        return QxJavaObject(kPackageInfo);
    };
    // Fields are bound as functions too, so each read asks DeviceInfo again instead of returning a
    // value stored when the table was filled.
    auto& info = classes[kPackageInfo].fields;
    info["versionCode"] = [](const QxJavaObject&) -> QxJavaValue { return DeviceInfo::VersionCode(); };
    info["versionName"] = [](const QxJavaObject&) -> QxJavaValue { return DeviceInfo::AppVersion(); };
    info["packageName"] = [](const QxJavaObject&) -> QxJavaValue { return DeviceInfo::PackageName(); };

    auto& app = classes[kBaseApplication].staticFuncs;
    app["getContext"] = object(kContext);
    app["isOnForeground"] = [](const QxJavaArgs&) -> QxJavaValue {
        return engine::Lifecycle::IsApplicationInForeground();
    };
    app["isMainActivityShowing"] = [](const QxJavaArgs&) -> QxJavaValue {
        return engine::Lifecycle::IsPlayerRunning();
    };

    auto& system = classes[kSystemInfo].staticFuncs;
    system["getSimCountryCode"] = [](const QxJavaArgs&) -> QxJavaValue {
        return DeviceInfo::SimCountryCode();
    };
    system["getSettingCountryCode"] = [](const QxJavaArgs&) -> QxJavaValue {
        return DeviceInfo::SettingsCountryCode();
    };
    system["getStoreCountryCode"] = [](const QxJavaArgs&) -> QxJavaValue {
        return DeviceInfo::StoreCountryCode();
    };
    system["getFontScale"] = [](const QxJavaArgs&) -> QxJavaValue { return DeviceInfo::FontScale(); };

    classes[kAndroidUtils].staticFuncs["GetAndroidVersion"] = [](const QxJavaArgs&) -> QxJavaValue {
        return DeviceInfo::ApiLevel();
    };
}

// Runs `use` on the binding table under its lock (filled on first use).
template <class F>
auto WithTable(F&& use) {
    // The mutex is not recursive, so the function passed in must not call back into the bridge; it
    // should only read or change the table.
    auto& t = Bindings();
    std::lock_guard lock(t.mutex);
    // Filling comes before the caller's function runs, so even a registration that is the first
    // use of the table lands after the desktop answers and replaces one of the same name.
    if (!t.filled) {
        FillDesktop(t.classes);
        t.filled = true;
    }
    return use(t.classes);
}

// A copy of one binding, taken under the lock so that it runs outside it (a binding may call
// the bridge again).
template <class Fn>
Fn Lookup(const std::string& className, const std::string& name,
          std::map<std::string, Fn> ClassBinding::*kind, const char* missing) {
    return WithTable([&](std::map<std::string, ClassBinding>& classes) {
        auto c = classes.find(className);
        if (c == classes.end()) throw QxJavaException("java.lang.ClassNotFoundException: " + className);
        auto& members = c->second.*kind;
        auto m = members.find(name);
        // The caller's prefix tells the kinds apart: a static field foo missing from
        // android.app.Activity gives "java.lang.NoSuchFieldError: android.app.Activity.foo". The
        // lock is released as the exception leaves WithTable.
        if (m == members.end()) throw QxJavaException(std::string(missing) + className + "." + name);
        return m->second;
    });
}

// Runs before the table lookup, so that a null object is reported as a NullPointerException and
// not as an unknown class or member.
void CheckNotNull(const QxJavaObject& self, const std::string& name) {
    if (self.IsNull()) throw QxJavaException("java.lang.NullPointerException: " + name + " on a null object");
}

}  // namespace

// The building, calling and field-reading functions run this first, so a call on the wrong thread
// throws before the table is touched. The Register functions and ResetForTests do not check the
// thread and rely on the mutex alone.
void QxNativeBridge::CheckMainThread(const char* operation, const std::string& name) {
    if (engine::MainThread::IsCurrent()) return;
    throw QxThreadException(std::string("[线程错误] ") + operation + " Name = " + name +
                            " : must be called on the main thread");
}

QxJavaClass QxNativeBridge::BuildAndroidJavaClass(const std::string& name) {
    CheckMainThread("BuildAndroidJavaClass", name);
    WithTable([&](std::map<std::string, ClassBinding>& classes) {
        // Only the class entry has to exist; its members are checked when they are used.
        if (!classes.count(name)) throw QxJavaException("java.lang.ClassNotFoundException: " + name);
        return 0;
    });
    return QxJavaClass(name);
}

QxJavaObject QxNativeBridge::BuildAndroidJavaObject(const std::string& className,
                                                    const std::string& activityName) {
    CheckMainThread("BuildAndroidJavaObject", className + "::" + activityName);
    // The second name is looked up as a static field: the player class with "currentActivity"
    // yields an android.app.Activity object.
    auto field = Lookup(className, activityName, &ClassBinding::staticFields, "java.lang.NoSuchFieldError: ");
    return As<QxJavaObject>(field(), className + "::" + activityName);
}

void QxNativeBridge::CallAndroidJavaStaticFunc(const std::string& className, const std::string& funcName,
                                               const QxJavaArgs& args) {
    CheckMainThread("CallAndroidJavaStaticFunc", className + "::" + funcName);
    InvokeStatic(className, funcName, args);
}

void QxNativeBridge::CallAndroidJavaFunc(const std::string& className, const std::string& activityName,
                                         const std::string& funcName, const QxJavaArgs& args) {
    // Checked here although the calls below check again: otherwise a wrong thread would be
    // reported by BuildAndroidJavaObject, under its own name and without the function's name.
    CheckMainThread("CallAndroidJavaFunc", className + "::" + activityName + "::" + funcName);
    InvokeMember(BuildAndroidJavaObject(className, activityName), funcName, args);
}

QxJavaValue QxNativeBridge::InvokeStatic(const std::string& className, const std::string& funcName,
                                         const QxJavaArgs& args) {
    CheckMainThread("CallAndroidJavaStaticFunc", className + "::" + funcName);
    auto func = Lookup(className, funcName, &ClassBinding::staticFuncs, "java.lang.NoSuchMethodError: ");
    return func(args);
}

QxJavaValue QxNativeBridge::InvokeMember(const QxJavaObject& self, const std::string& funcName,
                                         const QxJavaArgs& args) {
    // The message names CallAndroidJavaFunc even when the call came through QxJavaObject::Call.
    CheckMainThread("CallAndroidJavaFunc", self.ClassName() + "::" + funcName);
    CheckNotNull(self, funcName);
    auto func = Lookup(self.ClassName(), funcName, &ClassBinding::funcs, "java.lang.NoSuchMethodError: ");
    return func(self, args);
}

QxJavaValue QxNativeBridge::ReadMemberField(const QxJavaObject& self, const std::string& fieldName) {
    CheckMainThread("GetField", self.ClassName() + "::" + fieldName);
    CheckNotNull(self, fieldName);
    auto field = Lookup(self.ClassName(), fieldName, &ClassBinding::fields, "java.lang.NoSuchFieldError: ");
    return field(self);
}

void QxJavaObject::Call(const std::string& funcName, const QxJavaArgs& args) const {
    QxNativeBridge::InvokeMember(*this, funcName, args);
}

void QxNativeBridge::RegisterStaticFunc(const std::string& className, const std::string& funcName,
                                        StaticFunc func) {
    // The comma makes the lambda return 0; without it WithTable, which returns by value, would
    // copy the function just stored. Indexing creates a class entry that does not exist yet, so
    // registering one member is enough for BuildAndroidJavaClass to accept the class. Registering
    // the same name again replaces the earlier function.
    WithTable([&](auto& classes) { return classes[className].staticFuncs[funcName] = std::move(func), 0; });
}
void QxNativeBridge::RegisterStaticField(const std::string& className, const std::string& fieldName,
                                         StaticField field) {
    WithTable(
        [&](auto& classes) { return classes[className].staticFields[fieldName] = std::move(field), 0; });
}
void QxNativeBridge::RegisterFunc(const std::string& className, const std::string& funcName,
                                  MemberFunc func) {
    WithTable([&](auto& classes) { return classes[className].funcs[funcName] = std::move(func), 0; });
}
void QxNativeBridge::RegisterField(const std::string& className, const std::string& fieldName,
                                   MemberField field) {
    WithTable([&](auto& classes) { return classes[className].fields[fieldName] = std::move(field), 0; });
}

void QxNativeBridge::ResetForTests() {
    auto& t = Bindings();
    // Locks directly, since WithTable would first fill an unfilled table. Clearing the flag drops
    // all registered bindings and lets the next use put the desktop answers back.
    std::lock_guard lock(t.mutex);
    t.classes.clear();
    t.filled = false;
}

std::string QxNativeBridge::TypeNameOf(const QxJavaValue& value) {
    // Indexed by the variant's active alternative, so the order must follow that of QxJavaValue,
    // and a new alternative needs a name at the same position.
    static constexpr const char* kNames[] = {"null",  "boolean", "int",    "long",
                                             "float", "double",  "String", "Object"};
    // A non-null object gives its own class name, such as "android.content.Context"; a null one
    // falls through to the table's general name.
    if (auto* o = std::get_if<QxJavaObject>(&value); o && !o->IsNull()) return o->ClassName();
    return kNames[value.index()];
}

}  // namespace QxFramework
