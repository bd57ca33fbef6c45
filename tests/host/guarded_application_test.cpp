#include "guarded_application.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(GuardedApplication, AnEscapedErrorReachesTheHandlerAndTheLoopGoesOn) {
    std::exception_ptr seen;
    const GuardedApplication::EscapeHandler handler = [&](std::exception_ptr e) { seen = e; };

    EXPECT_TRUE(GuardedApplication::deliverGuarded([] { return true; }, handler));
    EXPECT_FALSE(seen);

    EXPECT_FALSE(GuardedApplication::deliverGuarded(
        []() -> bool { throw std::runtime_error("database is locked"); }, handler));
    ASSERT_TRUE(seen);
    EXPECT_THROW(std::rethrow_exception(seen), std::runtime_error);

    // Neither a handler that throws nor a missing one ends the program.
    const GuardedApplication::EscapeHandler throwing = [](std::exception_ptr) { throw 1; };
    EXPECT_FALSE(GuardedApplication::deliverGuarded([]() -> bool { throw 2; }, throwing));
    EXPECT_FALSE(GuardedApplication::deliverGuarded([]() -> bool { throw std::logic_error("x"); }, {}));
}

} // namespace
