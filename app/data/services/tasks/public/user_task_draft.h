#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// The notes that mark a reminder as a task the user wrote.
inline constexpr const char* kUserTaskNotes = "[user]";

// A task of the user's own as the form holds it.
struct UserTaskDraft {
    // The task edited; none for a new one.
    std::optional<QString> reminderId{};
    QString title{};
    std::optional<QString> body{};
    QDateTime scheduledFor{};
};

// How saving went once the row was written.
struct UserTaskSaved {
    QString reminderId{};
    // The row was written but its notification could not be brought up to date.
    bool notificationFailed = false;
};

} // namespace vd
