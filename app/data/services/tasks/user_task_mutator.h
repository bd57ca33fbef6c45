#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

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

// Writes a task of the user's own: a new one is a pending reminder with the notes "[user]"; an
// edit takes the new title, body and due time and is pending again. Then its notification is
// withdrawn and, when the task is due later than now, scheduled anew.
class UserTaskMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit UserTaskMutator(GardenDatabase& db, UuidSource newId = {});

    // A failed write throws the database's error and changes nothing; a failed notification is
    // logged and reported in the outcome.
    UserTaskSaved save(const UserTaskDraft& draft);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
