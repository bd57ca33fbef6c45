#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace vd {

// The files of exported reports, before they are handed to the share sheet: in a folder of their
// own that only the user can enter, one per data folder, each file readable by the user alone.
// A share that fails removes its file; what was shared stays until the next start of the same
// data folder (the program the user chose may still be reading it), which removes it.
class ReportFiles {
public:
    // "<runtime>/verdamira-reports-<the data folder's id>", made when missing, owner-only; throws
    // std::runtime_error when it is a link or not the user's.
    static QString folder();
    // Where folder() is, without making it.
    static QString folderPath();
    // Writes the bytes as a new file `baseName` + `suffix` (a later millisecond when the name is
    // taken), owner read and write only, flushed; answers its path. Throws std::runtime_error.
    static QString write(const QString& baseName, const QByteArray& bytes,
                         const QString& suffix = QStringLiteral(".pdf"));
    // "verdamira-finance-2025-" and the milliseconds since the epoch.
    static QString stampedName(const QString& prefix, qint64 msecsSinceEpoch);
    // The name a saved copy is offered under: the report's name and the day, "Finance report
    // 2025 2026-12-18.pdf", without the characters a file name cannot hold.
    static QString suggestedName(const QString& reportName, const QDate& day,
                                 const QString& suffix = QStringLiteral(".pdf"));
    static void remove(const QString& path);
    // Removes the files of this data folder's report folder, no other; answers how many (each
    // start calls it, once it holds the data folder's single-instance claim).
    static int removeLeftovers();
};

} // namespace vd
