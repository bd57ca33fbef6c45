#pragma once

#include <QDateTime>
#include <QString>

namespace vd {

// What the journal editor writes: one dated note.
struct JournalDraft {
    QDateTime entryDate; // noon of the entry's day
    QString title;       // blank: no title
    QString body;        // must hold a visible character
};

} // namespace vd
