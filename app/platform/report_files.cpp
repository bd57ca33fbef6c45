#include "platform/report_files.h"

#include "platform/private_files.h"
#include "platform/standard_folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <unistd.h>

namespace vd {

namespace {

constexpr QFile::Permissions kReportFileOwnerOnly = PrivateFiles::kFileMode;

// One folder per data folder, in the user's own runtime folder: another installation, or another
// account, never shares (or empties) it, and the one running copy of each data folder owns its own.
QString folderOfThisDataFolder() {
    QString data = QDir::cleanPath(QFileInfo(StandardFolders::documents()).absoluteFilePath());
    if (const QString canonical = QFileInfo(data).canonicalFilePath(); !canonical.isEmpty())
        data = canonical;
    const QByteArray id =
        QCryptographicHash::hash(data.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(StandardFolders::runtime())
        .filePath(QStringLiteral("verdamira-reports-") + QString::fromLatin1(id));
}

bool isOwnFolder(const QFileInfo& info) {
    return !info.isSymLink() && info.isDir() && info.ownerId() == ::getuid();
}

} // namespace

QString ReportFiles::folderPath() {
    return folderOfThisDataFolder();
}

QString ReportFiles::folder() {
    const QString path = ReportFiles::folderPath();
    PrivateFiles::makeFolder(path);
    // A folder of that name that is a link or someone else's could have its files swapped before
    // the share sheet reads them.
    if (!isOwnFolder(QFileInfo(path)))
        throw std::runtime_error("The report folder is not the user's own: " + path.toStdString());
    QFile::setPermissions(path, PrivateFiles::kFolderMode);
    return path;
}

QString ReportFiles::stampedName(const QString& prefix, qint64 msecsSinceEpoch) {
    return prefix + QString::number(msecsSinceEpoch);
}

QString ReportFiles::suggestedName(const QString& reportName, const QDate& day, const QString& suffix) {
    QString name;
    for (const QChar c : reportName.simplified()) {
        // Path separators, the characters other systems refuse in a name, and control codes.
        const bool refused = c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
        name += refused ? QChar(u' ') : c;
    }
    name = name.simplified();
    // Not hidden, and never a name of dots alone.
    while (name.startsWith(u'.') || name.startsWith(u' '))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Verdamira report");
    return name + u' ' + day.toString(Qt::ISODate) + suffix;
}

QString ReportFiles::write(const QString& baseName, const QByteArray& bytes, const QString& suffix) {
    const QDir dir(folder());
    // A name already taken (two exports in one millisecond) takes the next stamp.
    QString name = baseName;
    const int dash = int(baseName.lastIndexOf(u'-'));
    bool stamped = false;
    const qint64 stamp = dash >= 0 ? baseName.mid(dash + 1).toLongLong(&stamped) : 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (attempt > 0)
            name = stamped ? baseName.left(dash + 1) + QString::number(stamp + attempt)
                           : baseName + u'-' + QString::number(attempt);
        const QString path = dir.filePath(name + suffix);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kReportFileOwnerOnly)) {
            if (file.exists())
                continue;
            throw std::runtime_error(
                ("The report file could not be made: " + file.errorString()).toStdString());
        }
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const QString reason = file.errorString();
            file.close();
            QFile::remove(path);
            throw std::runtime_error(("The report file could not be written: " + reason).toStdString());
        }
        file.close();
        return path;
    }
    throw std::runtime_error("The report file could not be named.");
}

void ReportFiles::remove(const QString& path) {
    if (!path.isEmpty())
        QFile::remove(path);
}

int ReportFiles::removeLeftovers() {
    const QString path = ReportFiles::folderPath();
    if (!isOwnFolder(QFileInfo(path)))
        return 0;
    int removed = 0;
    for (const QFileInfo& info : QDir(path).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        removed += QFile::remove(info.filePath()) ? 1 : 0;
    return removed;
}

} // namespace vd
