#pragma once
// The parameters of the event bus's events. A listener reads one by converting it to the
// class it expects:
//
//   if (auto* p = dynamic_cast<GenericEventParam<std::string, bool>*>(param)) Apply(p->P1, p->P2);
#include <utility>
#include <vector>

#include "core/logic/object.h"

namespace Basic::EventBus {

// The base; some events send a bare EventParam, some send none (null).
class EventParam {
public:
    EventParam() = default;
    EventParam(const EventParam&) = default;
    EventParam& operator=(const EventParam&) = default;
    virtual ~EventParam() = default;
};

class CommonArrayEventParam : public EventParam {
public:
    CommonArrayEventParam() = default;
    explicit CommonArrayEventParam(std::vector<Logic::Object> p) : P(std::move(p)) {}
    std::vector<Logic::Object> P;
};

// Typed values P1 ... P5, one per type argument, in order.
template <class... T>
class GenericEventParam;

template <class T1>
class GenericEventParam<T1> : public EventParam {
public:
    explicit GenericEventParam(T1 p1) : P1(std::move(p1)) {}
    T1 P1;
};

template <class T1, class T2>
class GenericEventParam<T1, T2> : public EventParam {
public:
    GenericEventParam(T1 p1, T2 p2) : P1(std::move(p1)), P2(std::move(p2)) {}
    T1 P1;
    T2 P2;
};

template <class T1, class T2, class T3>
class GenericEventParam<T1, T2, T3> : public EventParam {
public:
    GenericEventParam(T1 p1, T2 p2, T3 p3) : P1(std::move(p1)), P2(std::move(p2)), P3(std::move(p3)) {}
    T1 P1;
    T2 P2;
    T3 P3;
};

template <class T1, class T2, class T3, class T4>
class GenericEventParam<T1, T2, T3, T4> : public EventParam {
public:
    GenericEventParam(T1 p1, T2 p2, T3 p3, T4 p4)
        : P1(std::move(p1)), P2(std::move(p2)), P3(std::move(p3)), P4(std::move(p4)) {}
    T1 P1;
    T2 P2;
    T3 P3;
    T4 P4;
};

template <class T1, class T2, class T3, class T4, class T5>
class GenericEventParam<T1, T2, T3, T4, T5> : public EventParam {
public:
    GenericEventParam(T1 p1, T2 p2, T3 p3, T4 p4, T5 p5)
        : P1(std::move(p1)), P2(std::move(p2)), P3(std::move(p3)), P4(std::move(p4)), P5(std::move(p5)) {}
    T1 P1;
    T2 P2;
    T3 P3;
    T4 P4;
    T5 P5;
};

}  // namespace Basic::EventBus
