#include "data/services/reminders/disease_recurrence_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/services/advisories/disease_catalogue.h"
#include "data/services/reminders/garden_reminder_rows.h"
#include "data/services/reminders/garden_zones.h"
#include "data/services/reminders/reminder_texts.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <QHash>
#include <algorithm>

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

// The newest sighting of one disease on a kept planting, with the planting's place and the name
// to show.
struct RecurrenceSighting {
    QString plantingId{};
    std::optional<QString> diseaseKey{};
    std::optional<QString> customName{};
    qint64 firstObservedAt = 0;
    std::optional<QString> propertyId{};
    QString plant{}; // empty when neither variety nor crop names it
};

} // namespace

int DiseaseRecurrenceService::scheduleUpcoming() {
    const QDateTime now = Clock::now();
    const AppLocalizations& texts = gardenReminderTexts(m_db);
    return m_db.transaction([&] {
        const GardenZones zones(m_db);
        // The keys this service wrote, read once.
        GardenReminderKeys keys(m_db, QStringLiteral("disease-recur:"));

        // The disease rows of kept plantings in the order logged, each with its planting's place
        // and name (the variety's, or the crop's for the placeholder variety): one read, taken
        // straight from the statement. Grouped by planting and disease, each group's newest
        // sighting kept, in first-seen order.
        std::vector<RecurrenceSighting> newest;
        QHash<QString, std::size_t> groups;
        GardenTextCache places, varieties, crops;
        forEachRawRow(
            m_db,
            QStringLiteral(
                "SELECT d.\"planting_id\", d.\"disease_key\", d.\"custom_name\", d.\"first_observed_at\", "
                "p.\"property_id\", v.\"name\", c.\"name\" FROM \"plant_diseases\" d JOIN \"plantings\" p ON "
                "p.\"id\" = d.\"planting_id\" LEFT JOIN \"varieties\" v ON v.\"id\" = p.\"variety_id\" LEFT "
                "JOIN \"crops\" c ON c.\"id\" = v.\"crop_id\" WHERE p.\"archived_at\" IS NULL ORDER BY "
                "d.rowid"),
            {}, [&](const RawRow& row) {
                RecurrenceSighting sighting{.plantingId = gardenText(row, 0),
                                            .diseaseKey = gardenOptionalText(row, 1),
                                            .customName = gardenOptionalText(row, 2),
                                            .firstObservedAt = row.integer(3)};
                QString group = sighting.plantingId + QStringLiteral("::");
                if (sighting.diseaseKey && !sighting.diseaseKey->isEmpty())
                    group += *sighting.diseaseKey;
                else if (sighting.customName && !sighting.customName->trimmed().isEmpty())
                    group += QStringLiteral("custom:") + sighting.customName->toLower();
                else
                    return;
                const auto found = groups.constFind(group);
                if (found != groups.constEnd() && sighting.firstObservedAt <= newest[*found].firstObservedAt)
                    return;
                if (!row.isNull(4))
                    if (QString place = places(row.text(4)); !place.isEmpty())
                        sighting.propertyId = std::move(place);
                const QString variety = varieties(row.text(5));
                sighting.plant = variety.isEmpty() || variety == QStringLiteral("Unspecified")
                                     ? crops(row.text(6))
                                     : variety;
                if (found == groups.constEnd()) {
                    groups.insert(group, newest.size());
                    newest.push_back(std::move(sighting));
                } else {
                    newest[*found] = std::move(sighting);
                }
            });

        // Today in each place, worked out once per place.
        QHash<QString, QDate> todayIn;
        const qint64 nowSecs = now.toSecsSinceEpoch();
        int created = 0;
        for (const RecurrenceSighting& row : newest) {
            const ZoneClock& clock = zones.clock(row.propertyId);
            auto today = todayIn.constFind(row.propertyId.value_or(QString()));
            if (today == todayIn.constEnd())
                today = todayIn.insert(row.propertyId.value_or(QString()), clock.dateAt(nowSecs));
            const bool catalogued = row.diseaseKey && !row.diseaseKey->isEmpty();
            const DiseaseCatalogEntry* entry = catalogued ? findDisease(*row.diseaseKey) : nullptr;
            const QDate seen = clock.dateAt(row.firstObservedAt);
            QDate watch = firstWatchDay(*today, [&](int year) { return recurrenceAnniversary(seen, year); });
            if (entry && entry->peakMonths && !entry->peakMonths->empty()) {
                const int month = *std::min_element(entry->peakMonths->begin(), entry->peakMonths->end());
                watch =
                    std::min(watch, firstWatchDay(*today, [&](int year) { return QDate(year, month, 1); }));
            }
            // Each custom disease keeps a key of its own.
            const QString diseasePart =
                catalogued ? *row.diseaseKey : QStringLiteral("custom-") + row.customName->toLower();
            // Put together, not formatted: a name may hold "%1".
            const QString key = QStringLiteral("disease-recur:") + row.plantingId + u':' + diseasePart +
                                u':' + QString::number(watch.year());
            if (keys.exists(key))
                continue;
            const QString disease = entry                                          ? entry->commonName
                                    : row.customName && !row.customName->isEmpty() ? *row.customName
                                    : catalogued                                   ? *row.diseaseKey
                                                 : texts.diseaseWatchSomeDisease();
            const QString plant = row.plant.isEmpty() ? texts.diseaseWatchSomePlant() : row.plant;
            const QString title = texts.diseaseWatchTitle(disease, plant);
            insertGardenReminder(m_db, keys, now, key, row.plantingId, row.propertyId, title,
                                 texts.diseaseWatchBody(disease, plant), clock.startOf(watch));
            ++created;
        }
        return created;
    });
}

} // namespace vd
