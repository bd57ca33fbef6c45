#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace vd {

// Runs this benchmark program again on the benchmark `childFilter` only, with `env` and
// `reportVariable` naming the file the child writes what it saw to, and reads that file back.
// A child of its own keeps the peak memory it reports its own. Empty when the child did not end
// within `waitMs` or wrote nothing.
inline QJsonObject runChildBenchmark(const QString& childFilter, QProcessEnvironment env,
                                     const char* reportVariable, int waitMs) {
    QTemporaryDir reportDir;
    const QString reportPath = reportDir.filePath(QStringLiteral("report.json"));
    env.insert(QString::fromLatin1(reportVariable), reportPath);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=") + childFilter,
                                                          QStringLiteral("--benchmark_format=json")});
    if (!child.waitForFinished(waitMs)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    QFile in(reportPath);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(in.readAll()).object();
}

} // namespace vd
