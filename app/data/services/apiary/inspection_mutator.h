#pragma once

#include "data/services/apiary/public/inspection_draft.h"
#include "data/services/apiary/public/inspection_saved.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// Saves one inspection of the form, with everything it brings along, in one transaction: the
// supers change the keeper accepted, the row, the links of the queen cells added on the form, the
// hive's satisfied rule reminders and, for a new inspection, the next-inspection and follow-up
// reminders under the hive's place. Notifications follow once it has committed.
class InspectionMutator {
public:
    using UuidSource = std::function<QString()>;
    static constexpr qint64 kSnapshotWindowSeconds = 6 * 3600;
    static constexpr int kDefaultStaleDays = 14;

    explicit InspectionMutator(GardenDatabase& db, UuidSource newId = {});

    InspectionSaved save(const InspectionDraft& draft);

    // Keys of the reminders a new inspection writes (the hive's one open next inspection).
    static QString nextInspectionKey(const QString& hiveId);
    static QString followUpKey(const QString& hiveId);
    // The weather snapshot JSON of the newest sample of the place (or without a place) in the six
    // hours up to `at`; none without one.
    static std::optional<QString>
    weatherSnapshot(GardenDatabase& db, const std::optional<QString>& propertyId, const QDateTime& at);

private:
    bool reconcileSupers(const InspectionDraft& draft);
    void writeRow(const InspectionDraft& draft, const std::optional<QString>& propertyId);
    QString addReminder(const QString& hiveId, const std::optional<QString>& propertyId, const QString& title,
                        const QString& body, const QDateTime& due, const QString& key);

    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
