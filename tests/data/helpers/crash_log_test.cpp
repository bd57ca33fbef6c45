#include "data/helpers/crash_log.h"
#include "platform/clock.h"

#include "support/child_test.h"
#include "support/file_mode.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace vd {
namespace {

const QDateTime kCrashNow(QDate(2026, 6, 15), QTime(12, 0, 0));

class CrashLogTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixed(kCrashNow); }
    void TearDown() override {
        CrashLog::instance().detach();
        Clock::reset();
    }
    QString path() const { return m_dir.filePath(QStringLiteral("logs/crash.log")); }
    QString fileText() const {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    void writeFile(const QString& text) {
        QDir().mkpath(m_dir.filePath(QStringLiteral("logs")));
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }
    static QString entryDaysAgo(int days, const QString& label) {
        return CrashLog::entryText(kCrashNow.addDays(-days), label, QStringLiteral("boom"), QString());
    }
    QTemporaryDir m_dir;
};

TEST_F(CrashLogTest, EntryAndNoteFormats) {
    EXPECT_EQ(CrashLog::entryText(kCrashNow, QStringLiteral("sync"), QStringLiteral("lost"), QString()),
              QStringLiteral("\n=== 2026-06-15T12:00:00.000 | sync ===\nlost\n(no stack trace)\n"));
    EXPECT_EQ(CrashLog::noteText(kCrashNow, QStringLiteral("hello")),
              QStringLiteral("\n--- 2026-06-15T12:00:00.000 | hello\n"));
}

TEST_F(CrashLogTest, InitCreatesTheFileAndItsFolder) {
    CrashLog::instance().initAt(path());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(CrashLog::instance().read(), CrashLog::kNoCrashes);
}

TEST_F(CrashLogTest, PruneDropsOldEntriesKeepsLeadingNoteAndSortsOldestFirst) {
    const QString leadingNote =
        CrashLog::noteText(kCrashNow.addDays(-30), QStringLiteral("before any entry"));
    const QString noteOnOld = CrashLog::noteText(kCrashNow.addDays(-8), QStringLiteral("after old"));
    // Deliberately out of order: 1 day, 8 days (with its note), 3 days.
    writeFile(leadingNote + entryDaysAgo(1, QStringLiteral("one")) +
              entryDaysAgo(8, QStringLiteral("eight")) + noteOnOld +
              entryDaysAgo(3, QStringLiteral("three")));
    CrashLog::instance().initAt(path());
    CrashLog::instance().log(QStringLiteral("new"), QStringLiteral("fresh"));
    const QString expected =
        leadingNote + entryDaysAgo(3, QStringLiteral("three")) + entryDaysAgo(1, QStringLiteral("one")) +
        CrashLog::entryText(kCrashNow, QStringLiteral("new"), QStringLiteral("fresh"), QString());
    EXPECT_EQ(fileText(), expected);
}

TEST_F(CrashLogTest, WithoutOldEntriesWritesOnlyAppend) {
    const QString existing = entryDaysAgo(1, QStringLiteral("one")) + entryDaysAgo(0, QStringLiteral("zero"));
    writeFile(existing);
    CrashLog::instance().initAt(path());
    CrashLog::instance().note(QStringLiteral("n"));
    EXPECT_EQ(fileText(), existing + CrashLog::noteText(kCrashNow, QStringLiteral("n")));
}

TEST_F(CrashLogTest, ReadIsNewestFirstWithCountAndCache) {
    const QString leadingNote = CrashLog::noteText(kCrashNow, QStringLiteral("orphan"));
    writeFile(leadingNote + entryDaysAgo(2, QStringLiteral("older")));
    CrashLog::instance().initAt(path());
    CrashLog::instance().log(QStringLiteral("newer"), QStringLiteral("x"));
    const QString text = CrashLog::instance().read();
    EXPECT_TRUE(text.startsWith(QStringLiteral("3 entries in the last 7 days (newest first).\n\n")));
    EXPECT_LT(text.indexOf(QStringLiteral("| newer")), text.indexOf(QStringLiteral("| older")));
    EXPECT_TRUE(text.endsWith(leadingNote)); // no time: listed last
    // Cached until a write.
    writeFile(QString());
    EXPECT_EQ(CrashLog::instance().read(), text);
    CrashLog::instance().note(QStringLiteral("only"));
    EXPECT_TRUE(CrashLog::instance().read().startsWith(QStringLiteral("1 entry in the last 7 days")));
    CrashLog::instance().clear();
    EXPECT_EQ(CrashLog::instance().read(), CrashLog::kNoCrashes);
}

TEST_F(CrashLogTest, SecretsAreScrubbedBeforeWriting) {
    CrashLog::instance().initAt(path());
    CrashLog::instance().log(
        QStringLiteral("weather"),
        QStringLiteral("GET https://api.example.test/v1?lat=1&appid=abc123 failed; api_key=SECRET9"));
    const QString text = fileText();
    EXPECT_FALSE(text.contains(QStringLiteral("abc123")));
    EXPECT_FALSE(text.contains(QStringLiteral("SECRET9")));
    EXPECT_TRUE(text.contains(QStringLiteral("https://api.example.test/v1?<redacted>")));
}

TEST_F(CrashLogTest, ConcurrentWritersWhilePruningLoseNoEntry) {
    writeFile(entryDaysAgo(9, QStringLiteral("old-a")) + entryDaysAgo(8, QStringLiteral("old-b")));
    CrashLog::instance().initAt(path());
    // The clock moves back and forth across the cut-off so prunes keep rewriting the file.
    std::atomic<int> tick{0};
    ScopedClock clock([&tick] { return kCrashNow.addSecs((tick++ % 7) * 3600); });
    constexpr int kThreads = 8, kPerThread = 40;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i) {
                if (i % 5 == 0)
                    CrashLog::instance().note(QStringLiteral("note %1-%2").arg(t).arg(i));
                else
                    CrashLog::instance().log(QStringLiteral("w%1-%2").arg(t).arg(i), QStringLiteral("e"));
            }
        });
    for (auto& w : writers)
        w.join();
    const QString text = fileText();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; ++i) {
            const QString needle = i % 5 == 0 ? QStringLiteral("| note %1-%2\n").arg(t).arg(i)
                                              : QStringLiteral("| w%1-%2 ===").arg(t).arg(i);
            EXPECT_TRUE(text.contains(needle)) << needle.toStdString();
        }
    EXPECT_FALSE(text.contains(QStringLiteral("old-a")));
}

// A flood of entries within the week (a peer sending bad requests) keeps the file under its cap:
// the oldest go, the newest and the last minutes stay.
TEST_F(CrashLogTest, AFloodOfEntriesStaysUnderTheSizeCap) {
    CrashLog::instance().initAt(path());
    const QString stack = QStringLiteral("#0 frame\n").repeated(200); // some 2 KB, as a real stack
    constexpr int kEntries = 3'000;
    qint64 largest = 0;
    for (int i = 0; i < kEntries; ++i) {
        CrashLog::instance().log(QStringLiteral("flood %1").arg(i), QStringLiteral("bad request"), stack);
        largest = std::max(largest, QFileInfo(path()).size());
    }
    EXPECT_LE(largest, CrashLog::kMaxBytes + 4096);
    const QString text = fileText();
    EXPECT_TRUE(text.contains(QStringLiteral("| flood %1 ===").arg(kEntries - 1)));
    EXPECT_FALSE(text.contains(QStringLiteral("| flood 0 ===")));
    EXPECT_GE(QFileInfo(path()).size(), CrashLog::kMaxBytes / 2 - 4096)
        << "pruned to half the cap, not emptied";
    EXPECT_TRUE(CrashLog::instance().read().contains(QStringLiteral("| flood %1 ===").arg(kEntries - 1)));
}

// Entries past the week are left out of what is shown even before the next prune drops them.
TEST_F(CrashLogTest, AnEntryPastTheWeekIsNotShownBeforeItsPrune) {
    CrashLog::instance().initAt(path());
    CrashLog::instance().log(QStringLiteral("old"), QStringLiteral("x"));
    ScopedClock later(kCrashNow.addSecs(CrashLog::kRetentionSeconds + 60));
    CrashLog::instance().log(QStringLiteral("new"), QStringLiteral("y"));
    const QString shown = CrashLog::instance().read();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("1 entry in the last 7 days")));
    EXPECT_FALSE(shown.contains(QStringLiteral("| old ===")));
}

TEST_F(CrashLogTest, TheFileIsTheUsersAloneAlsoAfterAPruneRewroteIt) {
    writeFile(entryDaysAgo(9, QStringLiteral("old")));
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    CrashLog::instance().initAt(path()); // prunes: the file is rewritten
    EXPECT_FALSE(fileText().contains(QStringLiteral("old")));
    EXPECT_EQ(test::permissionBitsOf(path()), 0600u);

    const QString fresh = m_dir.filePath(QStringLiteral("new/crash.log"));
    CrashLog::instance().initAt(fresh);
    EXPECT_EQ(test::permissionBitsOf(fresh), 0600u);
}

TEST(CrashStack, ACapturedStackNamesItsFrames) {
    const QString stack = captureStackTrace(0);
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_TRUE(stack.startsWith(QStringLiteral("#0 ")));
    EXPECT_TRUE(stack.contains(QStringLiteral("vd::captureStackTrace(int)"))); // demangled
}

// The child sets up the crash log and the hooks as the program does, then ends the way the
// environment says.
TEST(CrashSignals, DISABLED_ChildEndsBadly) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    CrashLog::instance().initAt(qEnvironmentVariable("VD_CRASH_LOG"));
    installCrashHooks();
    const QString how = qEnvironmentVariable("VD_CRASH_HOW");
    if (how == QStringLiteral("throw"))
        std::thread([] { throw std::runtime_error("nobody caught this"); }).join();
    ::raise(how.toInt());
}

TEST(CrashSignals, AFatalSignalOrAnUncaughtExceptionLeavesOneEntryWithAStack) {
    struct Case {
        QString how;
        QString expected;
    };
    const std::vector<Case> cases{
        {QString::number(SIGSEGV), QStringLiteral("| Fatal signal ===\nSIGSEGV")},
        {QString::number(SIGABRT), QStringLiteral("| Fatal signal ===\nSIGABRT")},
        {QString::number(SIGBUS), QStringLiteral("| Fatal signal ===\nSIGBUS")},
        {QString::number(SIGFPE), QStringLiteral("| Fatal signal ===\nSIGFPE")},
        {QString::number(SIGILL), QStringLiteral("| Fatal signal ===\nSIGILL")},
        {QStringLiteral("throw"), QStringLiteral("| Uncaught error ===\nnobody caught this")},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("crash.log"));
        const auto child = test::runChildTest(
            QStringLiteral("CrashSignals.DISABLED_ChildEndsBadly"),
            {{QStringLiteral("VD_CRASH_LOG"), log}, {QStringLiteral("VD_CRASH_HOW"), c.how}});
        EXPECT_EQ(child.exitStatus, QProcess::CrashExit) << c.how.toStdString();
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.how.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(c.expected)) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("\n=== ")), 1)
            << text.toStdString(); // abort() adds no second entry
        EXPECT_FALSE(text.contains(CrashLog::kNoStackTrace)) << text.toStdString();
        EXPECT_TRUE(text.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName()))
            << text.toStdString(); // a frame of the program
        EXPECT_EQ(test::permissionBitsOf(log), 0600u);
    }
}

} // namespace
} // namespace vd
