#pragma once
// The guarded way into the platform's Java side. On this desktop build no Java VM exists: the
// classes, fields and methods the game calls are answered from a table of bindings over the
// engine's device facts and lifecycle (engine::DeviceInfo, engine::Lifecycle), filled with the
// desktop answers on first use. Every call must come from the engine's main thread
// (engine::MainThread::IsCurrent()); any other caller gets QxThreadException and nothing is
// called. A class, field or method without a binding, or a result of another type than asked
// for, throws QxJavaException, as the Java side would.
//
//   auto activity = QxNativeBridge::BuildAndroidJavaObject(QxNativeBridge::PlayerClassName,
//                                                          "currentActivity");
//   std::string sim = QxNativeBridge::CallAndroidJavaStaticFunc<std::string>(
//       "com.qxframework.nativebridge.SystemInfo", "getSimCountryCode", {activity});
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace QxFramework {

// Thrown when a bridge call comes from a thread other than the main thread.
class QxThreadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure on the Java side: no such class, field or method, or a result of another type.
class QxJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QxJavaObject;
// A Java value: null, boolean, int, long, float, double, string or object.
using QxJavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, QxJavaObject>;
using QxJavaArgs = std::vector<QxJavaValue>;

// A handle of a Java object: its class name (null when empty). Calls on it go through the
// bridge and its main-thread check.
class QxJavaObject {
public:
    QxJavaObject() = default;
    explicit QxJavaObject(std::string className) : className_(std::move(className)) {}

    const std::string& ClassName() const { return className_; }
    bool IsNull() const { return className_.empty(); }

    void Call(const std::string& funcName, const QxJavaArgs& args = {}) const;
    template <class T>
    T Call(const std::string& funcName, const QxJavaArgs& args = {}) const;
    template <class T>
    T Get(const std::string& fieldName) const;

    bool operator==(const QxJavaObject&) const = default;

private:
    std::string className_;
};

// A handle of a Java class.
class QxJavaClass {
public:
    explicit QxJavaClass(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

class QxNativeBridge {
public:
    // The engine's player class, whose static field "currentActivity" holds the activity.
    static constexpr const char* PlayerClassName = "com.corvane.engine.Player";

    static QxJavaClass BuildAndroidJavaClass(const std::string& name);
    static QxJavaObject BuildAndroidJavaObject(const std::string& className, const std::string& activityName);
    static void CallAndroidJavaStaticFunc(const std::string& className, const std::string& funcName,
                                          const QxJavaArgs& args = {});
    template <class T>
    static T CallAndroidJavaStaticFunc(const std::string& className, const std::string& funcName,
                                       const QxJavaArgs& args = {});
    static void CallAndroidJavaFunc(const std::string& className, const std::string& activityName,
                                    const std::string& funcName, const QxJavaArgs& args = {});
    template <class T>
    static T CallAndroidJavaFunc(const std::string& className, const std::string& activityName,
                                 const std::string& funcName, const QxJavaArgs& args = {});

    // The binding table. A later registration of the same class and name replaces the earlier.
    using StaticFunc = std::function<QxJavaValue(const QxJavaArgs& args)>;
    using StaticField = std::function<QxJavaValue()>;
    using MemberFunc = std::function<QxJavaValue(const QxJavaObject& self, const QxJavaArgs& args)>;
    using MemberField = std::function<QxJavaValue(const QxJavaObject& self)>;
    static void RegisterStaticFunc(const std::string& className, const std::string& funcName,
                                   StaticFunc func);
    static void RegisterStaticField(const std::string& className, const std::string& fieldName,
                                    StaticField field);
    static void RegisterFunc(const std::string& className, const std::string& funcName, MemberFunc func);
    static void RegisterField(const std::string& className, const std::string& fieldName, MemberField field);
    // Tests only: back to the desktop bindings alone.
    static void ResetForTests();

    // Untyped forms of the calls above (the typed ones convert their result).
    static QxJavaValue InvokeStatic(const std::string& className, const std::string& funcName,
                                    const QxJavaArgs& args);
    static QxJavaValue InvokeMember(const QxJavaObject& self, const std::string& funcName,
                                    const QxJavaArgs& args);
    static QxJavaValue ReadMemberField(const QxJavaObject& self, const std::string& fieldName);

    // Throws QxThreadException off the main thread: "[线程错误] <operation> Name = <name> ...",
    // `name` being the class name followed by "::" and the field and/or method name.
    static void CheckMainThread(const char* operation, const std::string& name);

    // The value as a T (bool, std::int32_t, std::int64_t, float, double, std::string or
    // QxJavaObject; an object result may be null); QxJavaException naming `what` otherwise.
    template <class T>
    static T As(const QxJavaValue& value, const std::string& what);

private:
    static std::string TypeNameOf(const QxJavaValue& value);
};

template <class T>
T QxNativeBridge::As(const QxJavaValue& value, const std::string& what) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    if constexpr (std::is_same_v<T, QxJavaObject>) {
        if (std::holds_alternative<std::monostate>(value)) return QxJavaObject();
    }
    throw QxJavaException("java.lang.ClassCastException: " + what + " returned " + TypeNameOf(value));
}

template <class T>
T QxNativeBridge::CallAndroidJavaStaticFunc(const std::string& className, const std::string& funcName,
                                            const QxJavaArgs& args) {
    CheckMainThread("CallAndroidJavaStaticFunc", className + "::" + funcName);
    return As<T>(InvokeStatic(className, funcName, args), className + "::" + funcName);
}

template <class T>
T QxNativeBridge::CallAndroidJavaFunc(const std::string& className, const std::string& activityName,
                                      const std::string& funcName, const QxJavaArgs& args) {
    CheckMainThread("CallAndroidJavaFunc", className + "::" + activityName + "::" + funcName);
    QxJavaObject self = BuildAndroidJavaObject(className, activityName);
    return As<T>(InvokeMember(self, funcName, args), className + "::" + activityName + "::" + funcName);
}

template <class T>
T QxJavaObject::Call(const std::string& funcName, const QxJavaArgs& args) const {
    return QxNativeBridge::As<T>(QxNativeBridge::InvokeMember(*this, funcName, args),
                                 className_ + "::" + funcName);
}

template <class T>
T QxJavaObject::Get(const std::string& fieldName) const {
    return QxNativeBridge::As<T>(QxNativeBridge::ReadMemberField(*this, fieldName),
                                 className_ + "::" + fieldName);
}

}  // namespace QxFramework
