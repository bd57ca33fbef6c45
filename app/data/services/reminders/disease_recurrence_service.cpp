#include "data/services/reminders/disease_recurrence_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/reminder_identity.h"
#include "data/services/advisories/disease_catalogue.h"
#include "data/services/reminders/garden_zones.h"
#include "data/services/reminders/reminder_texts.h"
#include "data/tables/plant_diseases_table.h"
#include "data/tables/reminders_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace vd {

namespace {

constexpr int kRecurrenceLeadDays = 14;

// The day with this year and the month and day of `seen`; a day the year lacks rolls over
// (29 February becomes 1 March).
QDate recurrenceAnniversary(const QDate& seen, int year) {
    const QDate exact(year, seen.month(), seen.day());
    return exact.isValid() ? exact : QDate(year, seen.month(), 1).addMonths(1);
}

// The first year from `today`'s on whose `dayOf(year)` less the lead is not before today.
template <class F> QDate firstWatchDay(const QDate& today, F&& dayOf) {
    for (int year = today.year();; ++year) {
        const QDate watch = dayOf(year).addDays(-kRecurrenceLeadDays);
        if (watch >= today)
            return watch;
    }
}

struct RecurrencePlanting {
    std::optional<QString> propertyId;
    QString plant; // empty when neither variety nor crop names it
};

} // namespace

int DiseaseRecurrenceService::scheduleUpcoming() {
    const QDateTime now = Clock::now();
    const AppLocalizations& texts = gardenReminderTexts(m_db);
    return m_db.transaction([&] {
        const GardenZones zones(m_db);
        // Kept plantings with their place and the name to show: the variety's, or the crop's for
        // the placeholder variety.
        QHash<QString, RecurrencePlanting> kept;
        for (const auto& row : m_db.select(QStringLiteral(
                 "SELECT p.\"id\" AS id, p.\"property_id\" AS property, v.\"name\" AS variety, "
                 "c.\"name\" AS crop FROM \"plantings\" p LEFT JOIN \"varieties\" v ON v.\"id\" = "
                 "p.\"variety_id\" LEFT JOIN \"crops\" c ON c.\"id\" = v.\"crop_id\" "
                 "WHERE p.\"archived_at\" IS NULL"))) {
            const QString variety = row.text(QStringLiteral("variety"));
            const QString property = row.text(QStringLiteral("property"));
            kept.insert(row.text(QStringLiteral("id")),
                        RecurrencePlanting{property.isEmpty() ? std::nullopt : std::optional(property),
                                           variety.isEmpty() || variety == QStringLiteral("Unspecified")
                                               ? row.text(QStringLiteral("crop"))
                                               : variety});
        }
        // The keys this service wrote, read once.
        QSet<QString> taken;
        for (const auto& row : m_db.select(QStringLiteral(
                 "SELECT \"notes\" FROM \"reminders\" WHERE \"notes\" LIKE 'disease-recur:%'")))
            taken.insert(row.text(QStringLiteral("notes")));

        // Planting + disease identity, in the order read; each group's newest sighting.
        std::vector<QString> order;
        std::map<QString, PlantDisease> newest;
        for (const auto& row : m_db.plantDiseases().select({}, {}, QStringLiteral("rowid"))) {
            if (!kept.contains(row.plantingId))
                continue;
            QString identity;
            if (row.diseaseKey && !row.diseaseKey->isEmpty())
                identity = *row.diseaseKey;
            else if (row.customName && !row.customName->trimmed().isEmpty())
                identity = QStringLiteral("custom:") + row.customName->toLower();
            else
                continue;
            const QString group = row.plantingId + QStringLiteral("::") + identity;
            const auto found = newest.find(group);
            if (found == newest.end()) {
                order.push_back(group);
                newest.emplace(group, row);
            } else if (row.firstObservedAt > found->second.firstObservedAt) {
                found->second = row;
            }
        }

        int created = 0;
        for (const QString& group : order) {
            const PlantDisease& row = newest.at(group);
            const RecurrencePlanting& planting = kept[row.plantingId];
            const QDate today = zones.dateIn(now, planting.propertyId);
            const bool catalogued = row.diseaseKey && !row.diseaseKey->isEmpty();
            const DiseaseCatalogEntry* entry = catalogued ? findDisease(*row.diseaseKey) : nullptr;
            const QDate seen = zones.dateIn(row.firstObservedAt, planting.propertyId);
            QDate watch = firstWatchDay(today, [&](int year) { return recurrenceAnniversary(seen, year); });
            if (entry && entry->peakMonths && !entry->peakMonths->empty()) {
                const int month = *std::min_element(entry->peakMonths->begin(), entry->peakMonths->end());
                watch =
                    std::min(watch, firstWatchDay(today, [&](int year) { return QDate(year, month, 1); }));
            }
            // Each custom disease keeps a key of its own.
            const QString diseasePart =
                catalogued ? *row.diseaseKey : QStringLiteral("custom-") + row.customName->toLower();
            const QString key =
                QStringLiteral("disease-recur:%1:%2:%3").arg(row.plantingId, diseasePart).arg(watch.year());
            if (taken.contains(key))
                continue;
            const QString disease = entry                                          ? entry->commonName
                                    : row.customName && !row.customName->isEmpty() ? *row.customName
                                    : catalogued                                   ? *row.diseaseKey
                                                 : texts.diseaseWatchSomeDisease();
            const QString plant = planting.plant.isEmpty() ? texts.diseaseWatchSomePlant() : planting.plant;
            const QString title = texts.diseaseWatchTitle(disease, plant);
            m_db.reminders().insert(
                RemindersCompanion{.id = ReminderIdentity::newId(m_db, key, title, now),
                                   .targetType = EntityType::planting,
                                   .targetId = row.plantingId,
                                   .propertyId = planting.propertyId,
                                   .title = title,
                                   .body = texts.diseaseWatchBody(disease, plant),
                                   .scheduledFor = zones.startOf(watch, planting.propertyId),
                                   .notes = key});
            taken.insert(key);
            ++created;
        }
        return created;
    });
}

} // namespace vd
