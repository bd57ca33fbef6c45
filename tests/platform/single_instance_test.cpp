#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vd {
namespace {

void pumpUntil(const QFuture<SingleInstance::Role>& future) {
    for (int i = 0; i < 1000 && !future.isFinished(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    QCoreApplication::processEvents();
}

class SingleInstanceTest : public ::testing::Test {
protected:
    QString name() const { return m_dir.filePath(QStringLiteral("guard")); }
    QTemporaryDir m_dir;
};

// A second start elsewhere hands its arguments over and learns that it must exit.
TEST_F(SingleInstanceTest, ASecondStartHandsItsArgumentsToTheFirst) {
    SingleInstance first(name());
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary);
    QStringList received;
    QObject::connect(&first, &SingleInstance::argumentsReceived,
                     [&](const QStringList& args) { received = args; });

    const QStringList links{QStringLiteral("verdamira://hive/9c1d"), QStringLiteral("ünïcode ✓")};
    const QString serverName = name();
    // The second start blocks while it waits, so it runs on its own thread.
    QFuture<SingleInstance::Role> second = QtConcurrent::run([serverName, links] {
        SingleInstance other(serverName);
        return other.claim(links, 2000);
    });
    pumpUntil(second);
    ASSERT_TRUE(second.isFinished());
    EXPECT_EQ(second.result(), SingleInstance::Role::handedOver);
    EXPECT_EQ(received, links);
    EXPECT_TRUE(first.isPrimary());
}

// A crash leaves the socket file behind: the next start takes over the name.
TEST_F(SingleInstanceTest, ALeftoverSocketFileDoesNotBlockTheNextStart) {
    {
        QFile leftover(name());
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    SingleInstance guard(name());
    EXPECT_EQ(guard.claim({QStringLiteral("a")}, 500), SingleInstance::Role::primary);
    EXPECT_EQ(guard.launchArguments(), QStringList{QStringLiteral("a")});
}

// A socket file a hard kill left behind: bound, never unlinked, nobody listening.
void leaveDeadSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(),
                std::min<size_t>(encoded.size(), sizeof(address.sun_path) - 1));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// Killed runs for other garden folders do not pile up their sockets: the next start clears the
// dead ones and leaves a live window's alone.
TEST_F(SingleInstanceTest, DeadGuardsOfOtherFoldersAreClearedAndLiveOnesKept) {
    const QString dead = m_dir.filePath(QStringLiteral("verdamira-dead"));
    const QString live = m_dir.filePath(QStringLiteral("verdamira-live"));
    leaveDeadSocket(dead);
    ASSERT_TRUE(QFileInfo::exists(dead));
    QLocalServer other;
    ASSERT_TRUE(other.listen(live));
    SingleInstance guard(m_dir.filePath(QStringLiteral("verdamira-own")));
    EXPECT_EQ(guard.claim({}, 500), SingleInstance::Role::primary);
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(live));
}

// A window that holds the name but never answers is reported as such; once it is gone, a
// retry off the UI thread makes this start the primary.
TEST_F(SingleInstanceTest, AWindowThatDoesNotAnswerIsToldApartAndARetryTakesOver) {
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(name()));
    SingleInstance guard(name());
    EXPECT_EQ(guard.claim({}, 300), SingleInstance::Role::otherNotAnswering);
    EXPECT_FALSE(guard.isPrimary());

    silent.close();
    QFuture<SingleInstance::Role> retried = guard.claimAsync({}, 500);
    pumpUntil(retried);
    ASSERT_TRUE(retried.isFinished());
    EXPECT_EQ(retried.result(), SingleInstance::Role::primary);
    EXPECT_TRUE(guard.isPrimary());
}

TEST(SingleInstanceName, OneNamePerDatabaseFolderWhateverItsSpelling) {
    QTemporaryDir a, b;
    EXPECT_EQ(SingleInstance::serverNameFor(a.path()),
              SingleInstance::serverNameFor(a.path() + QStringLiteral("/./")));
    EXPECT_NE(SingleInstance::serverNameFor(a.path()), SingleInstance::serverNameFor(b.path()));
}

} // namespace
} // namespace vd
