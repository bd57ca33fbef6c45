#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <map>

namespace vd::test {

// Runs one disabled test of this binary in a child process, for what needs another environment
// or ends the process (a fatal signal). The child's test reads its inputs from the environment.
struct ChildResult {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    QString output;
};

inline ChildResult runChildTest(const QString& testName, const std::map<QString, QString>& setEnv,
                                const QStringList& unsetEnv = {}, int timeoutMs = 20000) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& name : unsetEnv)
        env.remove(name);
    for (const auto& [name, value] : setEnv)
        env.insert(name, value);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                          QStringLiteral("--gtest_filter=") + testName});
    ChildResult result;
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
    }
    result.exitCode = child.exitCode();
    result.exitStatus = child.exitStatus();
    result.output = QString::fromUtf8(child.readAll());
    return result;
}

} // namespace vd::test
