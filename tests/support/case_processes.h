#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vd::test {

// Each test case runs in a process of its own, so that a crash or a hang names its test and no
// case sees what another left behind. Starting the test program costs far more than a case
// usually does (loading and relocating its hundred libraries), so with --each-case-in-child the
// program loads once, starts its application and reads the fonts, and forks a child per selected
// case instead; the child is what a fresh process would be at the point of the fork.

// Removes the flag from the arguments; true when it was there.
bool takeEachCaseFlag(int& argc, char** argv);

// Whether `name` ("Suite.Case") is selected by a filter in the test framework's syntax:
// positive patterns, then optionally '-' and negative ones, each ':'-separated, with '*' and '?'.
bool filterSelects(const std::string& filter, const std::string& name);

// A child's exit code when every case it ran was skipped.
inline constexpr int kSkippedExitCode = 77;

struct CaseOutcome {
    std::string name;
    enum class Kind { passed, skipped, failed, crashed, timedOut } kind = Kind::passed;
    int detail = 0; // the exit code or the signal
};

// Runs `run` (which runs the selected tests) once per selected case, each in a forked child whose
// filter names that case alone, stopping a case after five minutes (VD_CASE_TIME_LIMIT_MS sets
// another limit). Prints one line per case that did not pass and a
// summary; returns 0 when every case passed or was skipped, kSkippedExitCode when every case was
// skipped, 1 otherwise.
int runEachCaseInAChild(const std::function<int()>& run);

// The cases of this program the current filter selects, in the framework's order.
std::vector<std::string> selectedCases();

// The exit code of a finished run of cases in one process: a run whose cases were all skipped
// says so, so that the runner above can tell it from a pass.
int childExitCode(int runResult);

} // namespace vd::test
