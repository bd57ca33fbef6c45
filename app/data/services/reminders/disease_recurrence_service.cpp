#include "data/services/reminders/disease_recurrence_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/reminder_identity.h"
#include "data/services/advisories/disease_catalogue.h"
#include "data/tables/plant_diseases_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"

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

} // namespace

int DiseaseRecurrenceService::scheduleUpcoming() {
    const QDateTime now = Clock::now();
    const QDate today = now.date();
    QSet<QString> kept;
    for (const auto& planting : m_db.plantings().select(QStringLiteral("\"archived_at\" IS NULL")))
        kept.insert(planting.id);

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
        const bool catalogued = row.diseaseKey && !row.diseaseKey->isEmpty();
        const DiseaseCatalogEntry* entry = catalogued ? findDisease(*row.diseaseKey) : nullptr;
        const QDate seen = row.firstObservedAt.toLocalTime().date();
        QDate watch = firstWatchDay(today, [&](int year) { return recurrenceAnniversary(seen, year); });
        if (entry && entry->peakMonths && !entry->peakMonths->empty()) {
            const int month = *std::min_element(entry->peakMonths->begin(), entry->peakMonths->end());
            watch = std::min(watch, firstWatchDay(today, [&](int year) { return QDate(year, month, 1); }));
        }
        const QString key = QStringLiteral("disease-recur:%1:%2:%3")
                                .arg(row.plantingId, catalogued ? *row.diseaseKey : QStringLiteral("custom"))
                                .arg(watch.year());
        if (m_db.reminders().count(QStringLiteral("\"notes\" = ?"), {key}) > 0)
            continue;
        const QString disease = entry                                          ? entry->commonName
                                : row.customName && !row.customName->isEmpty() ? *row.customName
                                : catalogued                                   ? *row.diseaseKey
                                             : QStringLiteral("this disease");
        QString plant = QStringLiteral("your plant");
        if (const auto planting = m_db.plantings().findById(row.plantingId))
            if (const auto variety = m_db.varieties().findById(planting->varietyId))
                plant = variety->name;
        const QString title = disease + QStringLiteral(" watch — ") + plant;
        const QString body =
            QStringLiteral("You logged %1 on %2 before, and the typical preventive window is "
                           "opening soon. Scout now and consider preemptive action before "
                           "symptoms appear.")
                .arg(disease, plant);
        m_db.reminders().insert(RemindersCompanion{.id = ReminderIdentity::newId(m_db, key, title, now),
                                                   .targetType = EntityType::planting,
                                                   .targetId = row.plantingId,
                                                   .title = title,
                                                   .body = body,
                                                   .scheduledFor = watch.startOfDay(),
                                                   .notes = key});
        ++created;
    }
    return created;
}

} // namespace vd
