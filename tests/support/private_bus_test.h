#pragma once

// A private D-Bus daemon for a whole suite, with nothing it could start on its own, and the fake
// desktop notification server a test starts on it. Suites without dbus-daemon are skipped.
#include "support/fake_notification_server.h"

#include <gtest/gtest.h>
#include <memory>

namespace vd::test {

class PrivateBusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_bus = new PrivateSessionBus; }
    static void TearDownTestSuite() {
        delete s_bus;
        s_bus = nullptr;
    }
    // A subclass that adds its own set-up returns at once when IsSkipped().
    void SetUp() override {
        if (!s_bus->isRunning())
            GTEST_SKIP() << "dbus-daemon is not installed or did not start";
    }
    // Call after dropping whatever holds a connection of its own (the plug-in).
    void TearDown() override {
        s_bus->stopServer();
        server.reset();
        s_bus->disconnectAll();
    }

    QDBusConnection connect(const QString& role) { return s_bus->connect(role); }
    void startServer() {
        server = s_bus->startServer();
        ASSERT_TRUE(server);
    }

    std::unique_ptr<FakeNotificationServer> server;

private:
    static inline PrivateSessionBus* s_bus = nullptr;
};

} // namespace vd::test
