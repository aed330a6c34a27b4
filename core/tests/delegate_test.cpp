#include "core/delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder {
    std::vector<std::string> seen;
    void First(int v) { seen.push_back("first " + std::to_string(v)); }
    void Second(int v) { seen.push_back("second " + std::to_string(v)); }
    void Read(int v) const { (void)v; }
};

std::vector<std::string> freeSeen;
void FreeA(int v) {
    freeSeen.push_back("a " + std::to_string(v));
}
void FreeB(int v) {
    freeSeen.push_back("b " + std::to_string(v));
}

using D = core::Delegate<void(int)>;

TEST(CoreDelegate, EqualityIsIdentity) {
    Recorder r1, r2;
    auto lambda = [](int) {};
    D fromLambda(lambda);
    D copyOfLambda = fromLambda;
    const Recorder& constR1 = r1;

    struct Case {
        const char* what;
        D a, b;
        bool equal;
    };
    const Case cases[] = {
        {"same object, same member", D(&r1, &Recorder::First), D(&r1, &Recorder::First), true},
        {"same object, other member", D(&r1, &Recorder::First), D(&r1, &Recorder::Second), false},
        {"other object, same member", D(&r1, &Recorder::First), D(&r2, &Recorder::First), false},
        {"const member", D(&constR1, &Recorder::Read), D(&constR1, &Recorder::Read), true},
        {"const and non-const pointer", D(&constR1, &Recorder::Read), D(&r1, &Recorder::Read), true},
        {"same free function", D(&FreeA), D(FreeA), true},
        {"other free function", D(&FreeA), D(&FreeB), false},
        {"member and free function", D(&r1, &Recorder::First), D(&FreeA), false},
        {"copies of one lambda delegate", fromLambda, copyOfLambda, true},
        {"two delegates of one lambda", D(lambda), D(lambda), false},
        {"lambda and free function", D([](int v) { FreeA(v); }), D(&FreeA), false},
        {"empty and empty", D(), D(nullptr), true},
        {"empty and null function pointer", D(), D(static_cast<void (*)(int)>(nullptr)), true},
        {"empty and set", D(), D(&FreeA), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.b == c.a, c.equal) << c.what << " (reversed)";
    }
}

TEST(CoreDelegate, CallsItsTarget) {
    Recorder r;
    freeSeen.clear();
    D(&r, &Recorder::First)(1);
    D(&r, &Recorder::Second)(2);
    D{&FreeB}(3);
    int total = 0;
    D adder([&total](int v) { total += v; });
    D copy = adder;
    adder(4);
    copy(5);  // copies share the callable's state
    EXPECT_EQ(r.seen, (std::vector<std::string>{"first 1", "second 2"}));
    EXPECT_EQ(freeSeen, std::vector<std::string>{"b 3"});
    EXPECT_EQ(total, 9);

    core::Delegate<int(int, int)> sum([](int a, int b) { return a + b; });
    EXPECT_EQ(sum(2, 3), 5);
}

TEST(CoreDelegate, BadUseGivesClearErrors) {
    D empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(1), std::bad_function_call);
    Recorder* none = nullptr;
    EXPECT_THROW(D(none, &Recorder::First), std::invalid_argument);
    void (Recorder::*noMember)(int) = nullptr;
    Recorder r;
    EXPECT_THROW(D(&r, noMember), std::invalid_argument);
}

}  // namespace
