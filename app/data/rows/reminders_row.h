#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// Every task shown on the Tasks screen and announced as a notification.
#define VD_REMINDERS_COLUMNS(C)                                                                              \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(ruleTemplateId, "rule_template_id", vd::Text, vd::Nullable, "",                                        \
      "REFERENCES rule_templates (id) ON DELETE SET NULL", 1)                                                \
    C(targetType, "target_type", vd::EnumOf<EntityType>, vd::Nullable, "", "", 1)                            \
    C(targetId, "target_id", vd::Text, vd::Nullable, "", "", 1)                                              \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      132)                                                                                                   \
    C(title, "title", vd::Text, vd::NotNull, "", "", 1)                                                      \
    C(body, "body", vd::Text, vd::Nullable, "", "", 1)                                                       \
    C(scheduledFor, "scheduled_for", vd::DateTime, vd::NotNull, "", "", 1)                                   \
    C(status, "status", vd::EnumOf<ReminderStatus>, vd::NotNull, "'pending'", "", 1)                         \
    C(firedAt, "fired_at", vd::DateTime, vd::Nullable, "", "", 1)                                            \
    C(completedAt, "completed_at", vd::DateTime, vd::Nullable, "", "", 1)                                    \
    C(snoozedTo, "snoozed_to", vd::DateTime, vd::Nullable, "", "", 1)                                        \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 31)

VD_DECLARE_ROW(Reminders, Reminder, VD_REMINDERS_COLUMNS)

} // namespace vd
