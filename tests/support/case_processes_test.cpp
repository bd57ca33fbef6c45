#include "support/case_processes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace vd::test {
namespace {

struct FilterCase {
    const char* filter;
    const char* name;
    bool selected;
};

class CaseFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CaseFilter, SelectsAsTheTestFrameworkDoes) {
    const auto& c = GetParam();
    EXPECT_EQ(filterSelects(c.filter, c.name), c.selected) << c.filter << " / " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, CaseFilter,
    ::testing::Values(
        FilterCase{"*", "Suite.Case", true}, FilterCase{"", "Suite.Case", true},
        FilterCase{"Suite.*", "Suite.Case", true}, FilterCase{"Suite.*", "SuiteTwo.Case", false},
        FilterCase{"Suite.*", "My/Suite.Case", false}, FilterCase{"My/Suite.*", "My/Suite.Case/3", true},
        FilterCase{"A.*:B.Case", "B.Case", true}, FilterCase{"A.*:B.Case", "B.Other", false},
        FilterCase{"*-A.*", "A.Case", false}, FilterCase{"*-A.*", "B.Case", true},
        FilterCase{"-A.*", "B.Case", true}, FilterCase{"-A.*:B.*", "B.Case", false},
        FilterCase{"A.?", "A.b", true}, FilterCase{"A.?", "A.bc", false},
        FilterCase{"A.*Save*", "A.PressingSaveTwice", true}, FilterCase{"A.*Save*", "A.Sorts", false}));

// The cases the runner is tried on; they run only when a test below asks for them by name.
TEST(DISABLED_CaseProcessesChild, Passes) {
    SUCCEED();
}
TEST(DISABLED_CaseProcessesChild, Fails) {
    ADD_FAILURE() << "as asked";
}
TEST(DISABLED_CaseProcessesChild, Crashes) {
    std::abort();
}
TEST(DISABLED_CaseProcessesChild, Skips) {
    GTEST_SKIP() << "as asked";
}
TEST(DISABLED_CaseProcessesChild, Hangs) {
    std::this_thread::sleep_for(std::chrono::seconds(30));
}
// A case sees nothing an earlier case of its run left behind.
TEST(DISABLED_CaseProcessesChild, LeavesAMark) {
    EXPECT_TRUE(qgetenv("VD_CASE_MARK").isEmpty());
    qputenv("VD_CASE_MARK", "left");
}
TEST(DISABLED_CaseProcessesChild, SeesNoMark) {
    EXPECT_TRUE(qgetenv("VD_CASE_MARK").isEmpty());
}

struct RunnerCase {
    const char* filter;
    int exitCode;
    std::vector<const char*> lines;  // each must be in the output
    std::vector<const char*> absent; // none may be
};

class CaseRunner : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(CaseRunner, NamesEachCaseThatDidNotPassAndSaysSoInItsExitCode) {
    const auto& c = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VD_CASE_TIME_LIMIT_MS"), QStringLiteral("1500"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--each-case-in-child"), QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + QString::fromLatin1(c.filter)});
    ASSERT_TRUE(child.waitForFinished(60'000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), c.exitCode) << output.toStdString();
    for (const char* line : c.lines)
        EXPECT_TRUE(output.contains(QString::fromLatin1(line))) << line << "\n" << output.toStdString();
    for (const char* line : c.absent)
        EXPECT_FALSE(output.contains(QString::fromLatin1(line))) << line << "\n" << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CaseRunner,
    ::testing::Values(
        RunnerCase{"DISABLED_CaseProcessesChild.Passes:DISABLED_CaseProcessesChild.Skips",
                   0,
                   {"[ CASES    ] 2 cases, each in a process of its own",
                    "[ CASES    ] 1 passed, 0 failed, 1 skipped"},
                   {"FAILED ]"}},
        RunnerCase{
            "DISABLED_CaseProcessesChild.Skips", kSkippedExitCode, {"0 passed, 0 failed, 1 skipped"}, {}},
        RunnerCase{
            "DISABLED_CaseProcessesChild.*-*Hangs",
            1,
            {"[ FAILED ] DISABLED_CaseProcessesChild.Fails (exit code 1)",
             "[ CRASHED ] DISABLED_CaseProcessesChild.Crashes (signal 6",
             "[ CASES    ] 3 passed, 2 failed, 1 skipped",
             "[ OUTPUT   ] DISABLED_CaseProcessesChild.Fails, the end of its output:",
             "[ OUTPUT   ] DISABLED_CaseProcessesChild.Crashes, the end of its output:", "[ BACKTRACE ]"},
            {"[ FAILED ] DISABLED_CaseProcessesChild.Passes",
             "[ FAILED ] DISABLED_CaseProcessesChild.SeesNoMark",
             "[ OUTPUT   ] DISABLED_CaseProcessesChild.Passes"}},
        RunnerCase{"DISABLED_CaseProcessesChild.Hangs:DISABLED_CaseProcessesChild.Passes",
                   1,
                   {"[ TIMED OUT ] DISABLED_CaseProcessesChild.Hangs (after 1500 ms)",
                    "[ CASES    ] 1 passed, 1 failed, 0 skipped"},
                   {}},
        RunnerCase{"NoSuchSuite.*", 0, {"[ CASES    ] 0 passed, 0 failed, 0 skipped"}, {}}));

} // namespace
} // namespace vd::test
