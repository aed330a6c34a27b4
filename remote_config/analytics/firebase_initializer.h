#pragma once
// The analytics and crash-report SDK's start-up: once its dependencies check out, both
// collections are on under the customer user id and the app-instance id is asked for. When the
// id arrives (on the main thread) it is kept and "GEConfigIdChange" is emitted on the root
// event emitter with {"firebaseInstanceId": id}.
//
//   FirebaseInitializer::InitFirebase();           // by the basic launch module
//   if (FirebaseInitializer::FirebaseAvailable()) ...
//
// Any thread may ask; the dependency answer may arrive on any thread.
#include <string>

namespace Infrastructure::FirebaseRelated {

class FirebaseInitializer {
public:
    static constexpr const char* EventConfigIdChange = "GEConfigIdChange";

    static void InitFirebase();
    static bool FirebaseAvailable();
    // Empty until the SDK has answered in this run.
    static std::string GetAppInstanceID();

    // Tests only: not available, no id.
    static void ResetForTests();

    FirebaseInitializer() = delete;
};

}  // namespace Infrastructure::FirebaseRelated
