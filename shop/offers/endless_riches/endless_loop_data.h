#pragma once
// A circular window over a chain: the window starting at any position, wrapping past the end, so
// the chain never runs out. A chain shorter than the window shows each entry once.
//
//   EndlessLoopData<int> data(6);
//   data.RawData = {1, 2, 3, 4, 5, 6, 7, 8};
//   data.Get(7);    // 8 1 2 3 4 5
//   data.Last(7);   // 5
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace ZurActivityEndlessRiches {

template <class T>
class EndlessLoopData {
public:
    explicit EndlessLoopData(std::int32_t maxCount) : MaxCount(maxCount) {}

    // Entries in the window: MaxCount, or the whole chain when it is shorter.
    std::size_t WindowSize() const {
        const auto max = static_cast<std::size_t>(MaxCount > 0 ? MaxCount : 0);
        return RawData.size() < max ? RawData.size() : max;
    }

    // The window starting at `index`; empty for an empty chain.
    std::vector<T> Get(std::int64_t index) const {
        std::vector<T> window;
        for (std::size_t k = 0; k < WindowSize(); ++k)
            window.push_back(At(index + static_cast<std::int64_t>(k)));
        return window;
    }
    const T& First(std::int64_t index) const { return At(index); }
    const T& Last(std::int64_t index) const {
        return At(index + static_cast<std::int64_t>(WindowSize()) - 1);
    }

    std::int32_t MaxCount;
    std::vector<T> RawData;

private:
    const T& At(std::int64_t index) const {
        if (RawData.empty()) throw std::out_of_range("EndlessLoopData: empty chain");
        const auto n = static_cast<std::int64_t>(RawData.size());
        return RawData[static_cast<std::size_t>(((index % n) + n) % n)];
    }
};

}  // namespace ZurActivityEndlessRiches
