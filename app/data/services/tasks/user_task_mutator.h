#pragma once

#include "data/services/tasks/public/user_task_draft.h"

#include <QString>
#include <functional>

namespace vd {

class GardenDatabase;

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
