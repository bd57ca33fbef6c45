#include "data/services/reminders/disease_recurrence_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/services/advisories/public/disease_catalogue.h"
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
// to show; texts as read (UTF-8), made QStrings only for a reminder to write.
struct RecurrenceSighting {
    std::string plantingId{};
    std::optional<std::string> diseaseKey{};
    std::optional<std::string> customName{};
    std::string keyPart{}; // the disease's part of the key
    const DiseaseCatalogEntry* entry = nullptr;
    qint64 firstObservedAt = 0;
    std::optional<QString> propertyId{};
    QString plant{}; // empty when neither variety nor crop names it
};

// A custom disease's name lower-cased, as QString::toLower has it (bytes of plain ASCII without
// making a QString); false for a name of only spaces.
bool lowerCustomName(std::string_view utf8, std::string& lowered) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (!ascii) {
        const QString name = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        if (QStringView(name).trimmed().isEmpty())
            return false;
        lowered = name.toLower().toStdString();
        return true;
    }
    // QChar::isSpace of plain ASCII: tab to carriage return, and the space.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
        return false;
    lowered.assign(utf8);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return true;
}

QString recurrenceText(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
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
        // and name (the variety's, or the crop's for the placeholder variety): one read, taken
        // straight from the statement. Grouped by planting and disease, each group's newest
        // sighting kept, in first-seen order.
        std::vector<RecurrenceSighting> newest;
        GardenBytesMap<std::size_t> groups;
        GardenBytesMap<const DiseaseCatalogEntry*> catalogue;
        GardenTextCache places, varieties, crops;
        std::string group;
        forEachRawRow(
            m_db,
            QStringLiteral(
                "SELECT d.\"planting_id\", d.\"disease_key\", d.\"custom_name\", d.\"first_observed_at\", "
                "p.\"property_id\", v.\"name\", c.\"name\" FROM \"plant_diseases\" d JOIN \"plantings\" p ON "
                "p.\"id\" = d.\"planting_id\" LEFT JOIN \"varieties\" v ON v.\"id\" = p.\"variety_id\" LEFT "
                "JOIN \"crops\" c ON c.\"id\" = v.\"crop_id\" WHERE p.\"archived_at\" IS NULL ORDER BY "
                "d.rowid"),
            {}, [&](const RawRow& row) {
                // A NULL text reads as no bytes at all, an empty one as bytes of length 0.
                const std::string_view planting = row.text(0);
                const std::string_view disease = row.text(1);
                const std::string_view custom = row.text(2);
                const bool catalogued = disease.data() && !disease.empty();
                // A group is the planting and the disease key, or the lower-cased custom name.
                std::string lowered;
                if (!catalogued) {
                    if (!custom.data() || !lowerCustomName(custom, lowered))
                        return;
                }
                group.assign(planting);
                group += "::";
                if (catalogued)
                    group += disease;
                else
                    (group += "custom:") += lowered;
                const qint64 seen = row.integer(3);
                const auto found = groups.find(std::string_view(group));
                if (found != groups.end() && seen <= newest[found->second].firstObservedAt)
                    return;
                RecurrenceSighting sighting{.plantingId = std::string(planting), .firstObservedAt = seen};
                if (disease.data())
                    sighting.diseaseKey = std::string(disease);
                if (custom.data())
                    sighting.customName = std::string(custom);
                if (catalogued) {
                    sighting.keyPart = std::string(disease);
                    auto known = catalogue.find(disease);
                    if (known == catalogue.end())
                        known =
                            catalogue
                                .emplace(std::string(disease), findDisease(recurrenceText(sighting.keyPart)))
                                .first;
                    sighting.entry = known->second;
                } else {
                    // Each custom disease keeps a key of its own.
                    sighting.keyPart = "custom-" + lowered;
                }
                if (const std::string_view place = row.text(4); !place.empty())
                    sighting.propertyId = places(place);
                const QString variety = varieties(row.text(5));
                sighting.plant = variety.isEmpty() || variety == QStringLiteral("Unspecified")
                                     ? crops(row.text(6))
                                     : variety;
                if (found == groups.end()) {
                    groups.emplace(group, newest.size());
                    newest.push_back(std::move(sighting));
                } else {
                    newest[found->second] = std::move(sighting);
                }
            });

        // Today in each place, worked out once per place.
        std::vector<std::pair<const ZoneClock*, QDate>> todayIn;
        const qint64 nowSecs = now.toSecsSinceEpoch();
        int created = 0;
        std::string key;
        for (const RecurrenceSighting& row : newest) {
            const ZoneClock& clock = zones.clock(row.propertyId);
            auto today = std::find_if(todayIn.begin(), todayIn.end(),
                                      [&](const auto& t) { return t.first == &clock; });
            if (today == todayIn.end())
                today = todayIn.insert(todayIn.end(), {&clock, clock.dateAt(nowSecs)});
            const DiseaseCatalogEntry* entry = row.entry;
            const QDate seen = clock.dateAt(row.firstObservedAt);
            QDate watch =
                firstWatchDay(today->second, [&](int year) { return recurrenceAnniversary(seen, year); });
            if (entry && entry->peakMonths && !entry->peakMonths->empty()) {
                const int month = *std::min_element(entry->peakMonths->begin(), entry->peakMonths->end());
                watch = std::min(
                    watch, firstWatchDay(today->second, [&](int year) { return QDate(year, month, 1); }));
            }
            // Put together, not formatted: a name may hold "%1".
            key.assign("disease-recur:");
            key += row.plantingId;
            key += ':';
            key += row.keyPart;
            key += ':';
            key += std::to_string(watch.year());
            if (keys.exists(std::string_view(key)))
                continue;
            const bool catalogued = row.diseaseKey && !row.diseaseKey->empty();
            const QString disease = entry ? entry->commonName
                                    : row.customName && !row.customName->empty()
                                        ? recurrenceText(*row.customName)
                                    : catalogued ? recurrenceText(*row.diseaseKey)
                                                 : texts.diseaseWatchSomeDisease();
            const QString plant = row.plant.isEmpty() ? texts.diseaseWatchSomePlant() : row.plant;
            const QString title = texts.diseaseWatchTitle(disease, plant);
            insertGardenReminder(m_db, keys, now, recurrenceText(key), recurrenceText(row.plantingId),
                                 row.propertyId, title, texts.diseaseWatchBody(disease, plant),
                                 clock.startOf(watch));
            ++created;
        }
        return created;
    });
}

} // namespace vd
