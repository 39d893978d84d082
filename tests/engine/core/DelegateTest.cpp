/*
 * Checks that delegates compare by object and method together, that a call reaches the bound
 * method, virtual or not, and that an empty delegate can be called.
 */
#include <gtest/gtest.h>

#include "engine/core/Delegate.h"

namespace {
struct Listener {
    int a = 0, b = 0;
    void OnA(int v) { a += v; }
    void OnB(int v) { b += v; }
};
struct Derived : Listener {
    virtual ~Derived() = default;
    virtual void OnV(int v) { a -= v; }
};
}  // namespace

TEST(Delegate, EqualExactlyWhenObjectAndMethodMatch) {
    Listener x, y;
    using D = engine::Delegate<int>;
    EXPECT_EQ(D(&x, &Listener::OnA), D(&x, &Listener::OnA));
    EXPECT_NE(D(&x, &Listener::OnA), D(&x, &Listener::OnB));
    EXPECT_NE(D(&x, &Listener::OnA), D(&y, &Listener::OnA));
    EXPECT_NE(D(&x, &Listener::OnA), D());
}

TEST(Delegate, CallsTheBoundMethodIncludingVirtualOnes) {
    Derived d;
    // Derived adds a virtual table that Listener lacks, so the Listener part may sit at another
    // address than d itself.
    engine::Delegate<int> a(static_cast<Listener*>(&d), &Listener::OnA);
    engine::Delegate<int> v(&d, &Derived::OnV);
    a(5);
    v(2);
    // 0 + 5 from OnA, then - 2 from OnV.
    EXPECT_EQ(d.a, 3);
    EXPECT_EQ(v, engine::Delegate<int>(&d, &Derived::OnV));
    engine::Delegate<int>{}(1);  // empty: does nothing
}
