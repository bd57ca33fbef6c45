// Compost reminders: turn, moisture and temperature checks, each due by the bin's method and its
// last logged event of that kind.
#include "data/db/raw_field.h"
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/services/compost/public/compost_cadence.h"
#include "data/table/column.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <algorithm>

namespace vd {

namespace {

QString compostMethodPhrase(const AppLocalizations& t, CompostMethod method) {
    switch (method) {
    case CompostMethod::tumbler:
        return t.reminderCompostTumbler();
    case CompostMethod::hotPile:
        return t.reminderCompostHotPile();
    case CompostMethod::standardPile:
        return t.reminderCompostStandardPile();
    case CompostMethod::coldPile:
        return t.reminderCompostSlowPile();
    case CompostMethod::vermicompost:
        break;
    }
    return {};
}

// What the reminders take of an active bin: its name, method and start, and its latest turn,
// watering and temperature check in seconds since the epoch (each taken from the end of its
// stretch of the (bin, type, time) index).
struct CompostBinDue {
    QString id;
    QString name;
    CompostMethod method;
    qint64 startedAt;
    std::optional<qint64> latest[3];
};

const CompostEventType kCompostDueKinds[] = {CompostEventType::turned, CompostEventType::watered,
                                             CompostEventType::temperatureCheck};

std::vector<CompostBinDue> compostBinsDue(GardenDatabase& db, const std::optional<QString>& propertyId) {
    QString sql = QStringLiteral("SELECT b.id, b.name, b.method, b.started_at");
    for (const CompostEventType kind : kCompostDueKinds)
        sql += QStringLiteral(", (SELECT MAX(e.occurred_at) FROM compost_events e WHERE e.bin_id = b.id AND "
                              "e.type = '%1')")
                   .arg(enumName(kind));
    sql += QStringLiteral(" FROM compost_bins b WHERE b.status = 'active' AND (b.property_id IS NULL OR "
                          "b.property_id = ''");
    SqlValues binds;
    if (propertyId) {
        sql += QStringLiteral(" OR b.property_id = ?");
        binds.push_back(*propertyId);
    }
    sql += QStringLiteral(") ORDER BY b.rowid");
    std::vector<CompostBinDue> bins;
    forEachRawRow(db, sql, binds, [&](const RawRow& row) {
        try {
            CompostBinDue bin{rawField<Text, NotNull>(row, 0, "id"),
                              rawField<Text, NotNull>(row, 1, "name"),
                              rawField<EnumOf<CompostMethod>, NotNull>(row, 2, "method"),
                              rawField<Int, NotNull>(row, 3, "started_at"),
                              {}};
            for (int k = 0; k < 3; ++k)
                if (!row.isNull(4 + k))
                    bin.latest[k] = row.integer(4 + k);
            bins.push_back(std::move(bin));
        } catch (const InvalidDataException& e) {
            const std::string_view id = row.text(0);
            logUnreadableRow(QStringLiteral("compost reminders"), QStringLiteral("compost bin"),
                             QString::fromUtf8(id.data(), qsizetype(id.size())), e);
        }
    });
    return bins;
}

} // namespace

void RuleEngine::_evalCompostReminders(const UserProfileData&, const QString& defaultTime,
                                       RuleEngineReport& report) {
    const std::vector<CompostBinDue> bins = compostBinsDue(m_db, m_activePropertyId);
    if (bins.empty())
        return;

    const QDateTime nowLocal = propertyNow();
    const QDateTime scheduled = _atTimeToday(defaultTime);
    const AppLocalizations& t = texts();

    for (const CompostBinDue& bin : bins) {
        const qint64 started = bin.startedAt;
        // An event logged before the bin was started never moves its last date back.
        // Whole days on the property's calendar: a day with a clock change still counts as one.
        const auto daysSince = [&](CompostEventType type) {
            const auto kind = std::find(std::begin(kCompostDueKinds), std::end(kCompostDueKinds), type);
            const qint64 last =
                std::max(started, bin.latest[kind - std::begin(kCompostDueKinds)].value_or(started));
            const QDateTime from = asPropertyTime(QDateTime::fromSecsSinceEpoch(last));
            int days = static_cast<int>(from.date().daysTo(nowLocal.date()));
            if (days > 0 && from.time() > nowLocal.time())
                --days;
            return days;
        };
        const auto create = [&](const QString& title, const QString& body, const QString& prefix, int days) {
            _createReminderIfNew(NewReminder{.title = title,
                                             .body = body,
                                             .key = prefix + bin.id,
                                             .cooldown = std::chrono::days(days),
                                             .scheduledFor = scheduled,
                                             .targetId = bin.id},
                                 report);
        };
        const CompostCadence cadence = compostCadence(bin.method);
        if (cadence.turnDays) {
            const int days = daysSince(CompostEventType::turned);
            if (days >= *cadence.turnDays)
                create(t.reminderCompostTurnTitle(bin.name),
                       t.reminderCompostTurnBody(days, compostMethodPhrase(t, bin.method), *cadence.turnDays),
                       QStringLiteral("compost-turn-"), *cadence.turnDays);
        }
        if (daysSince(CompostEventType::watered) >= cadence.moistureDays)
            create(t.reminderCompostMoistureTitle(bin.name), t.reminderCompostMoistureBody(),
                   QStringLiteral("compost-moisture-"), cadence.moistureDays);
        if (cadence.temperatureDays &&
            daysSince(CompostEventType::temperatureCheck) >= *cadence.temperatureDays)
            create(t.reminderCompostTempTitle(bin.name),
                   units() == Units::metric ? t.reminderCompostTempBodyMetric()
                                            : t.reminderCompostTempBodyImperial(),
                   QStringLiteral("compost-temp-"), *cadence.temperatureDays);
    }
}

} // namespace vd
