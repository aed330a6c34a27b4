#pragma once
// The device's safe-area insets, in device pixels divided by 100.
namespace Infrastructure::Layout {

struct SafeAreaMeta {
    SafeAreaMeta() = default;
    SafeAreaMeta(float top, float bottom, float left, float right)
        : Top(top), Bottom(bottom), Left(left), Right(right) {}
    float Top = 0;
    float Bottom = 0;
    float Left = 0;
    float Right = 0;
};

}  // namespace Infrastructure::Layout
