#pragma once

#include <QFuture>
#include <QString>
#include <functional>

namespace vd {

// One row of an event history, made by the caller for every record at every refresh.
struct EventHistoryEntry {
    QString iconName; // Material icon name
    QString title;
    QString subtitle;           // may hold line breaks
    QString deleteConfirmation; // the message of the delete confirmation
    std::function<QFuture<void>()> onDelete;
    std::function<void()> onEdit{}; // without it the row offers Delete alone
};

} // namespace vd
