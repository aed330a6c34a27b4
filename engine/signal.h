#pragma once
// A list of listeners removed again by the token that adding them returned.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Token = std::size_t;

    Token Add(std::function<void(Args...)> listener) {
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }

    void Remove(Token token) {
        std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
    }

    // Listeners added or removed while it runs take effect from the next call.
    void operator()(Args... args) const {
        auto snapshot = listeners_;
        for (auto& l : snapshot) l.second(args...);
    }

private:
    std::vector<std::pair<Token, std::function<void(Args...)>>> listeners_;
    Token lastToken_ = 0;
};

}  // namespace engine
