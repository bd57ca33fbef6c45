/*
 * Turns the treatment log into reminder rows in two passes within one transaction. The first folds
 * the applications, read oldest first, into a series per target and type, closes the reminder a
 * newer application answers, and gathers the next due applications into cohorts of one day, type
 * and place that share a reminder. The second goes through the active hives place by place and
 * writes a mite check naming those without a logged treatment. Both passes use one clock reading
 * and one in-memory set of reminder keys, which has to follow the inserts because it decides
 * whether a reminder is written.
 */
#include "data/services/reminders/treatment_reminder_service.h"

#include "data/db/garden_database.h"
#include "data/reference/gestation_incubation_days.h"
#include "data/repositories/reminder_identity.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/reminders/garden_zones.h"
#include "data/services/reminders/reminder_texts.h"
#include "data/sql_like.h"
#include "data/tables/hives_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "data/tables/user_profile_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <vector>

namespace vd {

namespace {

// Takes the place of a property id in the keys of targets that have no property. It ends up in
// stored notes, so a changed value would no longer match the reminders already written.
const QString kTreatmentLegacyKey = QStringLiteral("__legacy__");

// A plan is usable only with both figures: without the count the end of the series is unknown,
// without the interval the next due day is.
struct TreatmentPlan {
    std::optional<std::int64_t> count;
    std::optional<std::int64_t> interval;
    bool complete() const { return count && interval; }
};

// The columns of a treatment the reminders read.
struct TreatmentApplication {
    EntityType targetType = EntityType::hive;
    QString targetId{};
    QString treatmentTypeId{};
    QDateTime appliedAt{};
    std::optional<std::int64_t> seriesApplicationCount{};
    std::optional<std::int64_t> seriesIntervalDays{};
};

// Keeps NULL apart from a stored 0, so that an unset figure can fall back to the type's default.
std::optional<std::int64_t> treatmentWhole(const ResultRow& row, const QString& column) {
    if (isNull(row.value(column)))
        return std::nullopt;
    return row.integer(column);
}

// Every application, oldest first, in one lean read.
std::vector<TreatmentApplication> treatmentApplications(GardenDatabase& db) {
    std::vector<TreatmentApplication> out;
    const auto rows =
        db.select(QStringLiteral("SELECT target_type, target_id, treatment_type_id, applied_at, "
                                 "series_application_count, series_interval_days FROM treatments "
                                 "ORDER BY applied_at, rowid"));
    out.reserve(rows.size());
    for (const ResultRow& row : rows) {
        // A row whose target type has no matching enum value is left out, so it neither counts
        // towards a series nor closes a reminder.
        const auto type = enumFromName<EntityType>(row.text(QStringLiteral("target_type")));
        if (!type)
            continue;
        out.push_back({*type, row.text(QStringLiteral("target_id")),
                       row.text(QStringLiteral("treatment_type_id")),
                       QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("applied_at"))),
                       treatmentWhole(row, QStringLiteral("series_application_count")),
                       treatmentWhole(row, QStringLiteral("series_interval_days"))});
    }
    return out;
}

// The row's own series when it names both figures, else both of the type's.
TreatmentPlan treatmentPlanOf(const TreatmentApplication& row, const TreatmentType& type) {
    // The two sources are not mixed. A row with a count of 3 but no interval takes both figures
    // from the type, and its own 3 is ignored.
    if (row.seriesApplicationCount && row.seriesIntervalDays)
        return {row.seriesApplicationCount, row.seriesIntervalDays};
    return {type.defaultApplicationCount, type.defaultIntervalDays};
}

// Month and day are padded to two digits, as in 2024-03-05. The text is part of the stored keys,
// so its form has to stay the same between runs.
QString treatmentIsoDate(const QDate& day) {
    return QStringLiteral("%1-%2-%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

// Built the same way when a reminder is written and when a later application closes it; the two
// must agree to the character for the closing to find its row.
QString cohortKey(const QString& typeId, const QString& placeKey, const QDate& due) {
    return QStringLiteral("[treatment-reapply-%1-%2-%3]").arg(typeId, placeKey, treatmentIsoDate(due));
}

// Ends before the year, so that one prefix matches a place's mite checks of different years. The
// insert adds the year and the closing bracket.
QString fallbackPrefix(const QString& placeKey) {
    return QStringLiteral("[treatment-fallback-hive-") + placeKey + u'-';
}

struct TreatmentTarget {
    QString label;
    std::optional<QString> propertyId;
};

// One target's line in a shared reminder: number is the application now due, counted from 1, and
// count is the planned length of its series.
struct TreatmentDue {
    QString label;
    std::int64_t number = 0;
    std::int64_t count = 0;
};

// Labels and places of every treated target, one read per target table.
class TreatmentTargets {
public:
    TreatmentTargets(GardenDatabase& db, const AppLocalizations& texts) {
        // Reads one target table, limited to targets that occur in the log. With named set, an
        // empty name is replaced by the fallback just as NULL is; without it, an empty name is
        // kept.
        const auto read = [&](const char* sql, const char* type, const QString& fallback, bool named) {
            for (const auto& row : db.select(QString::fromLatin1(sql), {QString::fromLatin1(type)})) {
                const QString name = row.text(QStringLiteral("name"));
                const bool useName =
                    !isNull(row.value(QStringLiteral("name"))) && (!named || !name.isEmpty());
                std::optional<QString> propertyId;
                if (!isNull(row.value(QStringLiteral("property_id"))))
                    propertyId = row.text(QStringLiteral("property_id"));
                m_rows.insert(QString::fromLatin1(type) + u':' + row.text(QStringLiteral("id")),
                              {useName ? name : fallback, propertyId});
            }
        };
        read("SELECT \"id\", \"name\", \"property_id\" FROM \"hives\" WHERE \"id\" IN (SELECT \"target_id\" "
             "FROM \"treatments\" WHERE \"target_type\" = ?)",
             "hive", texts.treatmentTargetHive(), false);
        read("SELECT \"id\", \"name\", \"property_id\" FROM \"flocks\" WHERE \"id\" IN (SELECT "
             "\"target_id\" FROM \"treatments\" WHERE \"target_type\" = ?)",
             "flock", texts.treatmentTargetFlock(), false);
        // A bird has its place through its flock. The left join keeps a bird without a flock,
        // which then has no property.
        read("SELECT b.\"id\" AS id, b.\"name\" AS name, f.\"property_id\" AS property_id FROM \"birds\" b "
             "LEFT JOIN \"flocks\" f ON f.\"id\" = b.\"flock_id\" WHERE b.\"id\" IN (SELECT \"target_id\" "
             "FROM \"treatments\" WHERE \"target_type\" = ?)",
             "bird", texts.treatmentTargetBird(), true);
        read("SELECT \"id\", \"name\", \"property_id\" FROM \"livestock\" WHERE \"id\" IN (SELECT "
             "\"target_id\" FROM \"treatments\" WHERE \"target_type\" = ?)",
             "livestock", texts.treatmentTargetAnimal(), true);
        // Labels for targets that are in the log but no longer have a row in their own table.
        m_missing = {{QStringLiteral("hive"), texts.treatmentTargetHive()},
                     {QStringLiteral("flock"), texts.treatmentTargetFlock()},
                     {QStringLiteral("bird"), texts.treatmentTargetBird()},
                     {QStringLiteral("livestock"), texts.treatmentTargetAnimal()}};
        m_other = texts.treatmentTargetOther();
    }

    // A target without a row gets a general label and no property, so its reminders fall under the
    // legacy place key.
    TreatmentTarget of(EntityType type, const QString& id) const {
        const QString typeName = enumName(type);
        if (const auto found = m_rows.constFind(typeName + u':' + id); found != m_rows.constEnd())
            return *found;
        return {m_missing.value(typeName, m_other), std::nullopt};
    }

private:
    QHash<QString, TreatmentTarget> m_rows;
    QHash<QString, QString> m_missing;
    QString m_other;
};

// The keys of the service's reminders (any status, and which are open), read once per run.
class TreatmentKeys {
public:
    // The prefix is bound as length and text, here 11 characters, and compared exactly. Rows with
    // NULL notes drop out, because the comparison is then NULL.
    explicit TreatmentKeys(GardenDatabase& db) {
        const QString prefix = QStringLiteral("[treatment-");
        for (const ResultRow& row : db.select(QStringLiteral("SELECT notes, status FROM reminders WHERE "
                                                             "substr(notes, 1, ?) = ?"),
                                              {SqlValue(std::int64_t(prefix.size())), SqlValue(prefix)})) {
            const QString key = row.text(QStringLiteral("notes"));
            m_any.insert(key);
            if (!ReminderIdentity::isDone(row.text(QStringLiteral("status"))))
                m_open.insert(key);
        }
    }
    bool exists(const QString& key) const { return m_any.contains(key); }
    bool isOpen(const QString& key) const { return m_open.contains(key); }
    // The key stays in the set of existing ones, so a reminder closed in this run is not made
    // again later in it.
    void closed(const QString& key) { m_open.remove(key); }
    void written(const QString& key) {
        m_any.insert(key);
        m_open.insert(key);
    }

private:
    QSet<QString> m_any;
    QSet<QString> m_open;
};

// The state of one run. The keys are read once at construction, so the object is meant for a
// single pass over the data and not for keeping between runs.
class TreatmentRun {
public:
    TreatmentRun(GardenDatabase& db)
        : m_db(db)
        , m_now(Clock::now())
        , m_texts(gardenReminderTexts(db))
        , m_zones(db)
        , m_keys(db) {}

    int reapplies();
    int fallback();

private:
    // The calendar day `days` after the application, in the target's place.
    QDate dueAfter(const TreatmentApplication& row, std::int64_t days,
                   const std::optional<QString>& propertyId) const {
        // The instant is turned into a local date before the days are added, so a clock change in
        // between cannot move the result. Applied late on 10 March in the target's place with an
        // interval of 7, it is due on 17 March.
        return m_zones.dateIn(row.appliedAt, propertyId).addDays(days);
    }
    void complete(const QString& key);
    void completeWhere(const QString& where, const SqlValues& binds);
    bool insert(const QString& key, const QString& title, const QString& body, const QDateTime& scheduledFor,
                const std::optional<QString>& propertyId);
    int ensureCohort(const QDate& due, std::vector<TreatmentDue> entries,
                     const std::optional<QString>& propertyId, const QString& placeKey,
                     const TreatmentType& type);

    GardenDatabase& m_db;
    const QDateTime m_now;
    const AppLocalizations& m_texts;
    const GardenZones m_zones;
    TreatmentKeys m_keys;
};

// The condition is joined with AND to the status test, so one containing OR would need its own
// parentheses. The status test keeps finished rows from getting a new completion time. The key set
// is not updated here; that is left to the caller.
void TreatmentRun::completeWhere(const QString& where, const SqlValues& binds) {
    m_db.reminders().update(
        RemindersCompanion{.status = ReminderStatus::completed, .completedAt = m_now, .updatedAt = m_now},
        where + QStringLiteral(" AND \"status\" IN ('pending', 'fired', 'snoozed')"), binds);
}

void TreatmentRun::complete(const QString& key) {
    // Spares an update for a key that has no open reminder, which is the usual case for older
    // series whose reminder was closed in an earlier run.
    if (!m_keys.isOpen(key))
        return;
    completeWhere(QStringLiteral("\"notes\" = ?"), {key});
    m_keys.closed(key);
}

bool TreatmentRun::insert(const QString& key, const QString& title, const QString& body,
                          const QDateTime& scheduledFor, const std::optional<QString>& propertyId) {
    // A key in any status blocks the insert, so a reminder the user has completed does not come
    // back on the next run.
    if (m_keys.exists(key))
        return false;
    m_db.reminders().insert(RemindersCompanion{.id = ReminderIdentity::newId(m_db, key, title, m_now),
                                               .propertyId = propertyId,
                                               .title = title,
                                               .body = body,
                                               .scheduledFor = scheduledFor,
                                               .notes = key});
    // Recorded at once, so a second insert with this key in the same run is refused.
    m_keys.written(key);
    return true;
}

int TreatmentRun::ensureCohort(const QDate& due, std::vector<TreatmentDue> entries,
                               const std::optional<QString>& propertyId, const QString& placeKey,
                               const TreatmentType& type) {
    // Checked before the texts are built, since on repeated runs the reminder usually exists
    // already. A target that joins the cohort later therefore does not change the text of the
    // existing reminder.
    const QString key = cohortKey(type.id, placeKey, due);
    if (m_keys.exists(key))
        return 0;
    // Sorting by label makes the text independent of the order in which the treatments were
    // logged; equal labels keep that order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TreatmentDue& a, const TreatmentDue& b) { return a.label < b.label; });
    QStringList labels;
    QStringList phrase;
    bool counted = false;
    for (const TreatmentDue& entry : entries) {
        labels << entry.label;
        // The "which of how many" wording appears once a series has more than two applications.
        // With a count of 2 the one due can only be the second, so the plain body is enough.
        counted = counted || entry.count > 2;
        const QString part = m_texts.treatmentApplicationOf(int(entry.number), int(entry.count));
        // Hives at the same point of their series share one phrase: three hives due for 2 of 3
        // give it once, and a fourth due for 3 of 3 adds another.
        if (!phrase.contains(part))
            phrase << part;
    }
    const QString title = entries.size() == 1
                              ? m_texts.treatmentReapplyOneTitle(type.name, entries.front().label)
                              : m_texts.treatmentReapplyManyTitle(type.name, int(entries.size()));
    const QString joined = labels.join(QStringLiteral(", "));
    const QString body = counted
                             ? m_texts.treatmentReapplyPhraseBody(joined, phrase.join(QStringLiteral("; ")))
                             : m_texts.treatmentReapplyBody(joined);
    // Scheduled for the start of the due day in the target's place, not for the hour of the
    // previous application.
    return insert(key, title, body, m_zones.startOf(due, propertyId), propertyId) ? 1 : 0;
}

int TreatmentRun::reapplies() {
    QHash<QString, TreatmentType> types;
    for (TreatmentType& type : m_db.treatmentTypes().all())
        types.insert(type.id, std::move(type));
    if (types.isEmpty())
        return 0;
    const auto rows = treatmentApplications(m_db);
    if (rows.empty())
        return 0;
    // Built after the early returns, so an empty log costs no reads of the target tables.
    const TreatmentTargets targets(m_db, m_texts);

    // Series in the order each first appears.
    std::vector<std::vector<const TreatmentApplication*>> series;
    // Maps a series key to its position in the vector, which keeps first-seen order where the hash
    // would not. The series hold pointers into rows, so rows must stay unchanged until the loop
    // over them is done.
    QHash<QString, std::size_t> seriesIndex;
    for (const TreatmentApplication& row : rows) {
        const QString key = enumName(row.targetType) + u':' + row.targetId + u':' + row.treatmentTypeId;
        auto found = seriesIndex.constFind(key);
        if (found == seriesIndex.constEnd()) {
            found = seriesIndex.insert(key, series.size());
            series.emplace_back();
        }
        series[*found].push_back(&row);
    }

    // Targets that share one reminder. The entries are collected across series before anything is
    // written, because the title and body name them together.
    struct Cohort {
        QDate due;
        QString typeId;
        QString placeKey;
        std::optional<QString> propertyId;
        std::vector<TreatmentDue> entries;
    };
    std::vector<Cohort> cohorts;
    QHash<QString, std::size_t> cohortIndex;
    for (const auto& one : series) {
        const TreatmentApplication& latest = *one.back();
        const auto type = types.constFind(latest.treatmentTypeId);
        // A series whose type has been deleted is skipped whole: it has no name or defaults for a
        // new reminder, and its earlier reminder is not closed.
        if (type == types.constEnd())
            continue;
        const TreatmentTarget target = targets.of(latest.targetType, latest.targetId);
        const QString placeKey = target.propertyId.value_or(kTreatmentLegacyKey);
        // The application just logged answers the reminder made for it.
        if (one.size() >= 2) {
            // The key is rebuilt from the previous application, since that one set the due day.
            // Applied on 1 March with an interval of 7, its reminder is keyed 2024-03-08 and is
            // closed by the next application, whatever day that is logged.
            const TreatmentApplication& previous = *one[one.size() - 2];
            // The type is part of the series key, so this is the type already found for the latest
            // application and the lookup cannot miss.
            const auto previousType = types.constFind(previous.treatmentTypeId);
            const TreatmentPlan plan = treatmentPlanOf(previous, *previousType);
            if (plan.complete())
                complete(
                    cohortKey(type->id, placeKey, dueAfter(previous, *plan.interval, target.propertyId)));
        }
        const TreatmentPlan plan = treatmentPlanOf(latest, *type);
        // With a count of 3, one or two logged applications leave another due, and the third ends
        // the series. A count of 1 therefore yields no reminder.
        if (!plan.complete() || std::int64_t(one.size()) >= *plan.count)
            continue;
        const QDate due = dueAfter(latest, *plan.interval, target.propertyId);
        // Day, type and place together decide which targets share a reminder, matching the parts
        // of the stored key.
        const QString cohort = treatmentIsoDate(due) + u'\n' + type->id + u'\n' + placeKey;
        auto found = cohortIndex.constFind(cohort);
        if (found == cohortIndex.constEnd()) {
            found = cohortIndex.insert(cohort, cohorts.size());
            cohorts.push_back({due, type->id, placeKey, target.propertyId, {}});
        }
        // The number is the next application: with one logged out of 3, the entry reads 2 of 3.
        cohorts[*found].entries.push_back({target.label, std::int64_t(one.size()) + 1, *plan.count});
    }
    // Grouped by day, then type, then place, each in first-seen order.
    std::vector<std::size_t> order(cohorts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    QHash<QString, std::size_t> firstDay;
    QHash<QString, std::size_t> firstType;
    // The default passed to value keeps the lowest index for a day or a day and type, because a
    // later cohort finds the earlier index already there.
    for (std::size_t i = 0; i < cohorts.size(); ++i) {
        const QString day = treatmentIsoDate(cohorts[i].due);
        firstDay.insert(day, firstDay.value(day, i));
        const QString dayType = day + u'\n' + cohorts[i].typeId;
        firstType.insert(dayType, firstType.value(dayType, i));
    }
    // Sorts positions instead of the cohorts. If cohorts 0 and 2 fall on one day and cohort 1 on
    // another, all of one type, the order becomes 0, 2, 1. Places that tie on day and type keep
    // first-seen order through the stable sort.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const QString dayA = treatmentIsoDate(cohorts[a].due);
        const QString dayB = treatmentIsoDate(cohorts[b].due);
        if (firstDay[dayA] != firstDay[dayB])
            return firstDay[dayA] < firstDay[dayB];
        return firstType[dayA + u'\n' + cohorts[a].typeId] < firstType[dayB + u'\n' + cohorts[b].typeId];
    });
    int created = 0;
    for (const std::size_t i : order) {
        Cohort& cohort = cohorts[i];
        const std::optional<QString> propertyId =
            cohort.placeKey == kTreatmentLegacyKey ? std::nullopt : cohort.propertyId;
        // The entries are moved out, which is fine because each position occurs once in the order.
        created += ensureCohort(cohort.due, std::move(cohort.entries), propertyId, cohort.placeKey,
                                *types.constFind(cohort.typeId));
    }
    return created;
}

int TreatmentRun::fallback() {
    const auto hives =
        m_db.hives().select(QStringLiteral("\"status\" = 'active'"), {}, QStringLiteral("rowid"));
    if (hives.empty())
        return 0;
    // Groups by property with a linear search, which keeps the places in the order of their first
    // hive. Hives without a property form a group of their own.
    std::vector<std::pair<std::optional<QString>, std::vector<const Hive*>>> groups;
    for (const Hive& hive : hives) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == hive.propertyId; });
        if (group == groups.end()) {
            groups.push_back({hive.propertyId, {}});
            group = groups.end() - 1;
        }
        group->second.push_back(&hive);
    }
    // A single logged treatment of whatever type and age counts a hive as treated.
    QSet<QString> treated;
    for (const auto& row : m_db.select(QStringLiteral(
             "SELECT DISTINCT \"target_id\" FROM \"treatments\" WHERE \"target_type\" = 'hive'")))
        treated.insert(row.text(QStringLiteral("target_id")));
    const auto profile = UserProfileRepository(m_db).loadActiveLocationProfileReadOnly();
    const std::int64_t leadWeeks = profile ? profile->hiveMiteFallbackLeadWeeks : 8;

    int created = 0;
    for (const auto& [propertyId, members] : groups) {
        const QString placeKey = propertyId.value_or(kTreatmentLegacyKey);
        QStringList untreated;
        for (const Hive* hive : members)
            if (!treated.contains(hive->id))
                untreated << hive->name;
        // Once no hive of the place is left untreated, its open mite checks are closed, whichever
        // year they were made for. This place's keys are not looked up again in the run, so the
        // key set can stay as it is.
        if (untreated.isEmpty()) {
            // The prefix may hold "_" or "%" ("__legacy__"): matched as itself.
            completeWhere(QStringLiteral("\"notes\" LIKE ? ") + QLatin1String(kLikeEscape),
                          {likeStartingWith(fallbackPrefix(placeKey))});
            continue;
        }
        const auto window = SeasonWindowRepository(m_db).forProperty(propertyId);
        // Without a frost-based window that has a closing day there is no date to count back from,
        // so the place gets no check.
        if (!window || window->model != QStringLiteral("frostBased") || !window->seasonCloseDoy)
            continue;
        const QDate today = m_zones.dateIn(m_now, propertyId);
        int year = today.year();
        // The day of the year counts from 1, hence the minus one: day 300 is 27 October, or 26
        // October in a leap year.
        QDateTime close = m_zones.startOf(QDate(year, 1, 1).addDays(*window->seasonCloseDoy - 1), propertyId);
        // When this year's close has passed, the next one counts, and the key takes its year. With
        // a close on 20 January and a lead of 8 weeks, the check made in December 2024 opened on
        // 25 November and is keyed 2025.
        if (close < m_now) {
            ++year;
            close = m_zones.startOf(QDate(year, 1, 1).addDays(*window->seasonCloseDoy - 1), propertyId);
        }
        // The weeks are taken off the local date, not the instant, so a clock change does not
        // shift the opening. A close on 27 October with 8 weeks opens at the start of 1 September.
        const QDateTime opens = m_zones.startOf(
            close.toTimeZone(m_zones.of(propertyId)).date().addDays(-7 * leadWeeks), propertyId);
        if (m_now < opens)
            continue;
        std::sort(untreated.begin(), untreated.end());
        // One check per place and closing year: hives added later that season do not lead to a
        // second one.
        const QString key = fallbackPrefix(placeKey) + QString::number(year) + u']';
        const QString title = untreated.size() == 1 ? m_texts.miteCheckOneTitle(untreated.front())
                                                    : m_texts.miteCheckManyTitle(int(untreated.size()));
        // Scheduled for the present moment, since the window is already open. The count rises only
        // when the key was new.
        if (insert(key, title, m_texts.miteCheckBody(untreated.join(QStringLiteral(", "))), m_now,
                   propertyId))
            ++created;
    }
    return created;
}

} // namespace

int TreatmentReminderService::scheduleUpcoming() {
    return m_db.transaction([&] {
        // Built inside the transaction, so the keys are read within the same unit of work as the
        // writes that depend on them.
        TreatmentRun run(m_db);
        // A statement of its own, because the operands of + have no fixed order of evaluation and
        // the series pass is to run first.
        const int reapplied = run.reapplies();
        return reapplied + run.fallback();
    });
}

} // namespace vd
