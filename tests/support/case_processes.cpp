#include "support/case_processes.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vd::test {

namespace {

constexpr const char* kEachCaseFlag = "--each-case-in-child";

// '*' any run of characters, '?' one character; the whole name must match.
bool globMatches(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* afterStar = nullptr;
    while (*name) {
        if (*pattern == '?' || *pattern == *name) {
            ++pattern;
            ++name;
        } else if (*pattern == '*') {
            star = pattern++;
            afterStar = name;
        } else if (star) {
            pattern = star + 1;
            name = ++afterStar;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

bool anyPatternMatches(const std::string& patterns, const std::string& name) {
    std::size_t start = 0;
    while (start <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(':', start), patterns.size());
        const std::string pattern = patterns.substr(start, end - start);
        if (!pattern.empty() && globMatches(pattern.c_str(), name.c_str()))
            return true;
        start = end + 1;
    }
    return false;
}

bool isDisabled(const std::string& suite, const std::string& test) {
    return suite.rfind("DISABLED_", 0) == 0 || suite.find("/DISABLED_") != std::string::npos ||
           test.rfind("DISABLED_", 0) == 0;
}

// Waits for the child to end, at most until the deadline; false when it is still running.
bool waitForChild(pid_t child, int timeoutMs, int& status) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (pidfd >= 0) {
        pollfd ready{pidfd, POLLIN, 0};
        int polled;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        do {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            polled = poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        } while (polled < 0 && errno == EINTR);
        close(pidfd);
        if (polled == 0)
            return false;
    }
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

int caseTimeLimitMs() {
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("VD_CASE_TIME_LIMIT_MS", &ok);
    return ok && set > 0 ? set : 300'000;
}

// A crashing child says where: the case's output is all a log keeps of it.
void printBacktraceAndDie(int signal) {
    static const char head[] = "\n[ BACKTRACE ]\n";
    (void)!write(STDERR_FILENO, head, sizeof head - 1);
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

void printBacktraceOnFatalSignals() {
    void* warmUp[1];
    backtrace(warmUp, 1); // loads the unwinder now, not inside the handler
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, printBacktraceAndDie);
}

// Copies a child's output on to ours, and keeps its end for the summary of a case that failed.
std::string copyOutput(int fd) {
    constexpr std::size_t kKept = 12'000;
    std::string tail;
    char buffer[8192];
    lseek(fd, 0, SEEK_SET);
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n <= 0)
            continue;
        std::cout.write(buffer, n);
        tail.append(buffer, static_cast<std::size_t>(n));
        if (tail.size() > 2 * kKept)
            tail.erase(0, tail.size() - kKept);
    }
    std::cout.flush();
    if (tail.size() > kKept)
        tail.erase(0, tail.size() - kKept);
    return tail;
}

int outputFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/vd-case-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0)
        unlink(path.c_str());
    return fd;
}

const char* describe(const CaseOutcome& outcome) {
    switch (outcome.kind) {
    case CaseOutcome::Kind::passed:
        return "passed";
    case CaseOutcome::Kind::skipped:
        return "skipped";
    case CaseOutcome::Kind::failed:
        return "FAILED";
    case CaseOutcome::Kind::crashed:
        return "CRASHED";
    case CaseOutcome::Kind::timedOut:
        return "TIMED OUT";
    }
    return "";
}

} // namespace

bool takeEachCaseFlag(int& argc, char** argv) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kEachCaseFlag) == 0)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return found;
}

bool filterSelects(const std::string& filter, const std::string& name) {
    const std::size_t dash = filter.find('-');
    const std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
    const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    return (positive.empty() ? true : anyPatternMatches(positive, name)) &&
           !anyPatternMatches(negative, name);
}

std::vector<std::string> selectedCases() {
    const std::string filter = GTEST_FLAG_GET(filter);
    const bool alsoDisabled = GTEST_FLAG_GET(also_run_disabled_tests);
    std::vector<std::string> cases;
    const auto* unitTest = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < unitTest->total_test_suite_count(); ++s) {
        const auto* suite = unitTest->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const auto* info = suite->GetTestInfo(t);
            const std::string name = std::string(info->test_suite_name()) + "." + info->name();
            if ((alsoDisabled || !isDisabled(info->test_suite_name(), info->name())) &&
                filterSelects(filter, name))
                cases.push_back(name);
        }
    }
    return cases;
}

int childExitCode(int runResult) {
    const auto* unitTest = ::testing::UnitTest::GetInstance();
    if (runResult == 0 && unitTest->skipped_test_count() > 0 && unitTest->successful_test_count() == 0)
        return kSkippedExitCode;
    return runResult;
}

int runEachCaseInAChild(const std::function<int()>& run) {
    const std::vector<std::string> cases = selectedCases();
    const int caseTimeoutMs = caseTimeLimitMs();
    std::vector<CaseOutcome> outcomes;
    std::vector<std::pair<std::string, std::string>> failedOutputs;
    for (const auto& name : cases) {
        std::cout.flush();
        std::fflush(stdout);
        std::fflush(stderr);
        const int output = outputFile();
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) {
            if (output >= 0) {
                dup2(output, STDOUT_FILENO);
                dup2(output, STDERR_FILENO);
                close(output);
            }
            printBacktraceOnFatalSignals();
            GTEST_FLAG_SET(filter, name);
            std::exit(childExitCode(run()));
        }
        CaseOutcome outcome{name};
        int status = 0;
        if (!waitForChild(child, caseTimeoutMs, status)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            outcome.kind = CaseOutcome::Kind::timedOut;
            outcome.detail = caseTimeoutMs;
        } else if (WIFSIGNALED(status)) {
            outcome.kind = CaseOutcome::Kind::crashed;
            outcome.detail = WTERMSIG(status);
        } else if (WEXITSTATUS(status) == kSkippedExitCode) {
            outcome.kind = CaseOutcome::Kind::skipped;
        } else if (WEXITSTATUS(status) != 0) {
            outcome.kind = CaseOutcome::Kind::failed;
            outcome.detail = WEXITSTATUS(status);
        }
        if (output >= 0) {
            std::string tail = copyOutput(output);
            close(output);
            if (outcome.kind != CaseOutcome::Kind::passed && outcome.kind != CaseOutcome::Kind::skipped)
                failedOutputs.emplace_back(name, std::move(tail));
        }
        outcomes.push_back(outcome);
    }

    int passed = 0, skipped = 0, failed = 0;
    for (const auto& outcome : outcomes) {
        if (outcome.kind == CaseOutcome::Kind::passed)
            ++passed;
        else if (outcome.kind == CaseOutcome::Kind::skipped)
            ++skipped;
        else
            ++failed;
    }
    std::cout << "\n[ CASES    ] " << outcomes.size() << " cases, each in a process of its own\n";
    for (const auto& outcome : outcomes) {
        if (outcome.kind == CaseOutcome::Kind::passed || outcome.kind == CaseOutcome::Kind::skipped)
            continue;
        std::cout << "[ " << describe(outcome) << " ] " << outcome.name;
        if (outcome.kind == CaseOutcome::Kind::crashed)
            std::cout << " (signal " << outcome.detail << ", " << strsignal(outcome.detail) << ")";
        else if (outcome.kind == CaseOutcome::Kind::timedOut)
            std::cout << " (after " << outcome.detail << " ms)";
        else
            std::cout << " (exit code " << outcome.detail << ")";
        std::cout << "\n";
    }
    std::cout << "[ CASES    ] " << passed << " passed, " << failed << " failed, " << skipped << " skipped"
              << std::endl;
    // A log may keep only the start and end of a long run: each failed case's output again, last.
    for (const auto& [name, tail] : failedOutputs)
        std::cout << "\n[ OUTPUT   ] " << name << ", the end of its output:\n" << tail << std::endl;
    if (failed > 0)
        return 1;
    return !outcomes.empty() && skipped == static_cast<int>(outcomes.size()) ? kSkippedExitCode : 0;
}

} // namespace vd::test
