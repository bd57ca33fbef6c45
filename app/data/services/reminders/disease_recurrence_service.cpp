#include "data/services/reminders/disease_recurrence_service.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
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

// A disease row of a kept planting, with the planting's place and the name to show.
struct RecurrenceSighting {
    QString plantingId{};
    std::optional<QString> diseaseKey{};
    std::optional<QString> customName{};
    qint64 firstObservedAt = 0;
    std::optional<QString> propertyId{};
    QString plant{}; // empty when neither variety nor crop names it
};

// The text at a position of a row of the query below; none for NULL.
std::optional<QString> optionalTextAt(const ResultRow& row, int column) {
    const SqlValue& value = row.at(column);
    if (isNull(value))
        return std::nullopt;
    const QString* text = std::get_if<QString>(&value);
    return text ? *text : sqlValueText(value);
}

} // namespace

int DiseaseRecurrenceService::scheduleUpcoming() {
    const QDateTime now = Clock::now();
    const AppLocalizations& texts = gardenReminderTexts(m_db);
    return m_db.transaction([&] {
        const GardenZones zones(m_db);
        // The keys this service wrote, read once.
        GardenReminderKeys keys(m_db, QStringLiteral("disease-recur:"));

        // The disease rows of kept plantings in the order logged, each with its planting's place
        // and name (the variety's, or the crop's for the placeholder variety): one read. Grouped
        // by planting and disease, each group's newest sighting kept, in first-seen order.
        std::vector<QString> order;
        QHash<QString, RecurrenceSighting> newest;
        m_db.connection()->selectEach(
            QStringLiteral(
                "SELECT d.\"planting_id\" AS planting, d.\"disease_key\" AS disease, d.\"custom_name\" "
                "AS custom, d.\"first_observed_at\" AS seen, p.\"property_id\" AS property, "
                "v.\"name\" AS variety, c.\"name\" AS crop FROM "
                "\"plant_diseases\" d JOIN \"plantings\" p ON p.\"id\" = d.\"planting_id\" "
                "LEFT JOIN \"varieties\" v ON v.\"id\" = p.\"variety_id\" LEFT JOIN \"crops\" c "
                "ON c.\"id\" = v.\"crop_id\" WHERE p.\"archived_at\" IS NULL ORDER BY d.rowid"),
            {}, [&](ResultRow&& row) {
                // Read by position: the columns are the query's own.
                RecurrenceSighting sighting{.plantingId = optionalTextAt(row, 0).value_or(QString()),
                                            .diseaseKey = optionalTextAt(row, 1),
                                            .customName = optionalTextAt(row, 2),
                                            .firstObservedAt = row.integer(QStringLiteral("seen"))};
                QString identity;
                if (sighting.diseaseKey && !sighting.diseaseKey->isEmpty())
                    identity = *sighting.diseaseKey;
                else if (sighting.customName && !sighting.customName->trimmed().isEmpty())
                    identity = QStringLiteral("custom:") + sighting.customName->toLower();
                else
                    return;
                const QString group = sighting.plantingId + QStringLiteral("::") + identity;
                const auto found = newest.find(group);
                if (found != newest.end() && sighting.firstObservedAt <= found->firstObservedAt)
                    return;
                sighting.propertyId = optionalTextAt(row, 4);
                if (sighting.propertyId && sighting.propertyId->isEmpty())
                    sighting.propertyId.reset();
                const QString variety = optionalTextAt(row, 5).value_or(QString());
                sighting.plant = variety.isEmpty() || variety == QStringLiteral("Unspecified")
                                     ? optionalTextAt(row, 6).value_or(QString())
                                     : variety;
                if (found == newest.end()) {
                    order.push_back(group);
                    newest.insert(group, std::move(sighting));
                } else {
                    *found = std::move(sighting);
                }
            });

        // Today in each place, worked out once per place.
        QHash<QString, QDate> todayIn;
        int created = 0;
        for (const QString& group : order) {
            const RecurrenceSighting& row = *newest.constFind(group);
            auto today = todayIn.constFind(row.propertyId.value_or(QString()));
            if (today == todayIn.constEnd())
                today = todayIn.insert(row.propertyId.value_or(QString()), zones.dateIn(now, row.propertyId));
            const bool catalogued = row.diseaseKey && !row.diseaseKey->isEmpty();
            const DiseaseCatalogEntry* entry = catalogued ? findDisease(*row.diseaseKey) : nullptr;
            const QDate seen =
                zones.dateIn(QDateTime::fromSecsSinceEpoch(row.firstObservedAt), row.propertyId);
            QDate watch = firstWatchDay(*today, [&](int year) { return recurrenceAnniversary(seen, year); });
            if (entry && entry->peakMonths && !entry->peakMonths->empty()) {
                const int month = *std::min_element(entry->peakMonths->begin(), entry->peakMonths->end());
                watch =
                    std::min(watch, firstWatchDay(*today, [&](int year) { return QDate(year, month, 1); }));
            }
            // Each custom disease keeps a key of its own.
            const QString diseasePart =
                catalogued ? *row.diseaseKey : QStringLiteral("custom-") + row.customName->toLower();
            const QString key =
                QStringLiteral("disease-recur:%1:%2:%3").arg(row.plantingId, diseasePart).arg(watch.year());
            if (keys.exists(key))
                continue;
            const QString disease = entry                                          ? entry->commonName
                                    : row.customName && !row.customName->isEmpty() ? *row.customName
                                    : catalogued                                   ? *row.diseaseKey
                                                 : texts.diseaseWatchSomeDisease();
            const QString plant = row.plant.isEmpty() ? texts.diseaseWatchSomePlant() : row.plant;
            const QString title = texts.diseaseWatchTitle(disease, plant);
            insertGardenReminder(m_db, keys, now, key, row.plantingId, row.propertyId, title,
                                 texts.diseaseWatchBody(disease, plant),
                                 zones.startOf(watch, row.propertyId));
            ++created;
        }
        return created;
    });
}

} // namespace vd
