#pragma once
// The analytics and crash-report SDK's start-up. There is no such SDK on this platform, so
// there are no dependencies to check and it never becomes available.
namespace Infrastructure::FirebaseRelated {

class FirebaseInitializer {
public:
    static void InitFirebase() {}
    static bool FirebaseAvailable() { return false; }

    FirebaseInitializer() = delete;
};

}  // namespace Infrastructure::FirebaseRelated
