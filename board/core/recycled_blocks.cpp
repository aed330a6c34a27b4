#include "board/core/recycled_blocks.h"

#include <sanitizer/asan_interface.h>

#include <new>
#include <utility>

namespace Corvane::GamePlayer::Data::ActionModels::RecycledBlocks {

namespace {

constexpr std::size_t kSmallest = 32;
constexpr int kSizes = 5;  // 32 to 512 bytes; larger blocks go to the heap and back
// Enough for the results a play screen keeps replaying; more are given back to the heap.
constexpr std::size_t kKeptPerSize = 64;

struct FreeBlock {
    FreeBlock* next;
};

thread_local bool t_closed = false;  // set when the thread's cache is gone

struct Cache {
    FreeBlock* heads[kSizes]{};
    std::size_t counts[kSizes]{};
    ~Cache() {
        t_closed = true;
        for (int i = 0; i < kSizes; ++i)
            while (FreeBlock* head = heads[i]) {
                ASAN_UNPOISON_MEMORY_REGION(head, kSmallest << i);
                heads[i] = head->next;
                ::operator delete(head);
            }
    }
};
thread_local Cache t_cache;

int SizeOf(std::size_t bytes) {
    std::size_t size = kSmallest;
    for (int i = 0; i < kSizes; ++i, size *= 2)
        if (bytes <= size) return i;
    return -1;
}

}  // namespace

void* Take(std::size_t bytes) {
    const int i = SizeOf(bytes);
    if (i < 0) return ::operator new(bytes);
    if (!t_closed) {
        auto& cache = t_cache;
        if (FreeBlock* block = cache.heads[i]) {
            ASAN_UNPOISON_MEMORY_REGION(block, kSmallest << i);
            cache.heads[i] = block->next;
            --cache.counts[i];
            return block;
        }
    }
    return ::operator new(kSmallest << i);
}

void Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const int i = SizeOf(bytes);
    if (i < 0 || t_closed || t_cache.counts[i] >= kKeptPerSize) {
        ::operator delete(block);
        return;
    }
    auto& cache = t_cache;
    cache.heads[i] = ::new (block) FreeBlock{cache.heads[i]};
    ++cache.counts[i];
    // A kept block reads as freed to the sanitizer, so a use after its release is still caught.
    ASAN_POISON_MEMORY_REGION(block, kSmallest << i);
}

std::size_t KeptCount() {
    if (t_closed) return 0;
    std::size_t n = 0;
    for (auto count : t_cache.counts) n += count;
    return n;
}

}  // namespace Corvane::GamePlayer::Data::ActionModels::RecycledBlocks
