/*
 * Wraps a std::vector so that several threads can use it, with bad positions reported as
 * std::out_of_range. Each call is atomic by itself, but nothing holds the lock between two calls:
 * an index worked out from Count() may be stale by the time Get or RemoveAt uses it.
 */
#pragma once
// A list whose every operation holds one private lock; an error of the inner list leaves after
// the lock is released.
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace com::plovra::helper {

template <class T>
class ThreadSafeList {
public:
    // Returns a copy, because a reference into the vector could dangle as soon as the lock is
    // released.
    T Get(std::size_t index) const {
        std::lock_guard guard(lock_);
        return list_.at(index);
    }
    void Set(std::size_t index, T item) {
        std::lock_guard guard(lock_);
        list_.at(index) = std::move(item);
    }
    void Insert(std::size_t index, T item) {
        std::lock_guard guard(lock_);
        // An index equal to the size is allowed and appends. Anything larger must be stopped here,
        // since an iterator past end() is undefined behaviour.
        if (index > list_.size()) throw std::out_of_range("ThreadSafeList::Insert");
        list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    }
    void RemoveAt(std::size_t index) {
        std::lock_guard guard(lock_);
        if (index >= list_.size()) throw std::out_of_range("ThreadSafeList::RemoveAt");
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Add(T item) {
        std::lock_guard guard(lock_);
        list_.push_back(std::move(item));
    }
    // Takes out only the first equal item: removing 3 from 3, 3 leaves one 3 and returns true.
    bool Remove(const T& item) {
        std::lock_guard guard(lock_);
        auto it = std::find(list_.begin(), list_.end(), item);
        if (it == list_.end()) return false;
        list_.erase(it);
        return true;
    }
    std::size_t Count() const {
        std::lock_guard guard(lock_);
        return list_.size();
    }
    bool Contains(const T& item) const {
        std::lock_guard guard(lock_);
        return std::find(list_.begin(), list_.end(), item) != list_.end();
    }

private:
    std::vector<T> list_;
    // Mutable so the const readers can lock it. It is not recursive, so no method may call another
    // one of the same list while holding it.
    mutable std::mutex lock_;
};

}  // namespace com::plovra::helper
