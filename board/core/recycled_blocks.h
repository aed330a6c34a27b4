#pragma once
// Memory for the results of taps and booster uses: blocks of a few small sizes that the thread
// which frees them keeps and hands out again, so that a tap in a running game asks the heap for
// nothing (the result's list and its models are freed a tap later, when the next one needs them).
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Corvane::GamePlayer::Data::ActionModels {

namespace RecycledBlocks {
// At least `bytes`, aligned as operator new aligns.
void* Take(std::size_t bytes);
// A block of `bytes` from Take, on any thread.
void Give(void* block, std::size_t bytes) noexcept;
// Blocks this thread keeps, of every size.
std::size_t KeptCount();
}  // namespace RecycledBlocks

template <class T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() noexcept = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(RecycledBlocks::Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { RecycledBlocks::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

// A model of a tap's result, in recycled memory.
template <class T, class... Args>
std::shared_ptr<T> MakeModel(Args&&... args) {
    return std::allocate_shared<T>(RecycledAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace Corvane::GamePlayer::Data::ActionModels
