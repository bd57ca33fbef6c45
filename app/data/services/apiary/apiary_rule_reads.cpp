#include "data/services/apiary/apiary_rule_reads.h"

#include "data/db/raw_rows.h"
#include "data/helpers/interned_texts.h"
#include "data/helpers/readable_rows.h"
#include "data/helpers/text_table.h"
#include "data/services/apiary/hive_readiness_tally.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace vd {

namespace {

const QString kRuleReader = QStringLiteral("apiary rules");

// The same few hive ids come back row after row: each keeps one shared QString.
class RuleIds {
public:
    QString operator()(const RawRow& row, int column, const char* name) {
        const std::optional<std::string_view> stored = row.textOrNull(column);
        if (!stored)
            throwUnreadable(name, QStringLiteral("unexpected NULL"));
        return of(*stored);
    }
    QString of(std::string_view bytes) { return m_texts(bytes); }

private:
    InternedTexts m_texts;
};

// The stored names met so far and their values; a table uses a handful of each.
template <class E> class RuleEnums {
public:
    E operator()(const RawRow& row, int column, const char* name) {
        const std::string_view bytes = row.text(column);
        for (const auto& [seen, value] : m_seen)
            if (seen == bytes)
                return value;
        const E value = EnumOf<E>::fromSql(row.value(column), name);
        m_seen.emplace_back(std::string(bytes), value);
        return value;
    }

private:
    std::vector<std::pair<std::string, E>> m_seen;
};

// The stored instant; the rules compare instants and convert to the property's calendar themselves,
// so the costly local-time form of the row layer is not needed.
QDateTime ruleTime(const RawRow& row, int column, const char* name) {
    return QDateTime::fromMSecsSinceEpoch(row.integerOf(column, name) * 1000, Qt::UTC);
}

// The row layer's local time: the harvest rules take each one's local calendar year, more than once.
QDateTime ruleLocalTime(const RawRow& row, int column, const char* name) {
    return QDateTime::fromMSecsSinceEpoch(row.integerOf(column, name) * 1000, Qt::LocalTime);
}

std::optional<std::int64_t> ruleCount(const RawRow& row, int column, const char* name) {
    return row.integerOrNull(column, name);
}

std::optional<double> ruleReal(const RawRow& row, int column, const char* name) {
    return row.realOrNull(column, name);
}

// Whether a stored text holds anything but blanks, without making a text of it.
bool ruleHasText(const RawRow& row, int column) {
    const std::optional<std::string_view> bytes = row.textOrNull(column);
    if (!bytes)
        return false;
    for (const char c : *bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) // beyond ASCII, blanks are the text's to judge
            return !QString::fromUtf8(bytes->data(), qsizetype(bytes->size())).trimmed().isEmpty();
        if (!QChar::isSpace(static_cast<unsigned char>(c)))
            return true;
    }
    return false;
}

// Rows of `sql` appended to `out`, each read by `read`; one that throws is logged by its id
// (column 0) and left out.
template <class Row, class Read>
void appendRuleRows(GardenDatabase& db, std::vector<Row>& out, const char* sql, const SqlValues& binds,
                    const char* kind, Read&& read) {
    forEachRawRow(db, QString::fromLatin1(sql), binds, [&](const RawRow& row) {
        try {
            out.push_back(read(row));
        } catch (const InvalidDataException& e) {
            const std::string_view id = row.text(0);
            logUnreadableRow(kRuleReader, QString::fromLatin1(kind),
                             QString::fromUtf8(id.data(), qsizetype(id.size())), e);
        }
    });
}

// Every row of `sql`, as appendRuleRows reads them. The list is sized first by the table's highest
// row number, a bound on its rows found without stepping them: grown as it is filled, tens of
// thousands of rows would be moved and their memory touched again at each doubling. Space reserved
// beyond the rows read is never touched.
template <class Row, class Read>
std::vector<Row> ruleRows(GardenDatabase& db, const char* sql, const char* sizeSql, const char* kind,
                          Read&& read) {
    std::vector<Row> out;
    constexpr std::int64_t kMostReserved = 1 << 18;
    forEachRawRow(db, QString::fromLatin1(sizeSql), {}, [&](const RawRow& row) {
        if (const auto rows = row.integerOrNull(0, "max(rowid)"))
            out.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(*rows, 0, kMostReserved)));
    });
    appendRuleRows(db, out, sql, {}, kind, std::forward<Read>(read));
    return out;
}

} // namespace

const char* const ApiaryRuleReads::kInspectionsSizeSql = "SELECT max(\"rowid\") FROM \"hive_inspections\"";
const char* const ApiaryRuleReads::kEventsSizeSql = "SELECT max(\"rowid\") FROM \"hive_events\"";
const char* const ApiaryRuleReads::kHiveTreatmentsSizeSql = "SELECT max(\"rowid\") FROM \"treatments\"";
const char* const ApiaryRuleReads::kHarvestsSizeSql = "SELECT max(\"rowid\") FROM \"honey_harvests\"";
const char* const ApiaryRuleReads::kInspectionsSql =
    "SELECT \"id\", \"hive_id\", \"inspected_at\", \"varroa_count\", \"frames_of_bees\", "
    "\"frames_of_honey\", "
    "\"per_box_json\", \"varroa_sample_bees\", \"frames_of_honey_exact\" FROM \"hive_inspections\" WHERE "
    "\"varroa_count\" IS NOT NULL "
    "OR \"frames_of_bees\" "
    "IS NOT NULL OR \"frames_of_honey\" IS NOT NULL ORDER BY \"rowid\"";
const char* const ApiaryRuleReads::kEventsSql =
    "SELECT \"id\", \"hive_id\", \"event_type\", \"occurred_at\", \"value\", \"feed_type\", \"feed_unit\" "
    "FROM \"hive_events\" WHERE \"event_type\" IN ('miteCount', 'treatedManual', 'fed', 'diedOff') "
    "ORDER BY \"rowid\"";
const char* const ApiaryRuleReads::kHiveTreatmentsSql =
    "SELECT \"id\", \"target_id\", \"applied_at\", \"treatment_type_id\" FROM \"treatments\" WHERE "
    "\"target_type\" = 'hive'";
const char* const ApiaryRuleReads::kHarvestsSql =
    "SELECT \"id\", \"hive_id\", \"harvested_at\", \"weight\", \"unit\", \"moisture_pct\", "
    "\"frames_pulled\", "
    "\"frames_left_behind\", \"cleared_all_surplus\" FROM \"honey_harvests\" ORDER BY \"harvested_at\" ASC";

namespace {

const char* const kSwarmedQueensSql =
    "SELECT \"id\", \"hive_id\", \"end_date\", \"end_reason\" FROM \"queens\" WHERE \"end_reason\" = "
    "'swarmed' ORDER BY \"rowid\"";
// Through the index of the swarmed queens' end dates: of a few years' queens, one year's.
const char* const kSwarmedQueensFromSql =
    "SELECT \"id\", \"hive_id\", \"end_date\", \"end_reason\" FROM \"queens\" INDEXED BY "
    "\"idx_queens_swarmed_end_date\" WHERE \"end_reason\" = 'swarmed' AND \"end_date\" >= ?1 ORDER BY "
    "\"rowid\"";

// The columns of kHarvestsSql, from ?1 on.
const char* const kHarvestsFromSql =
    "SELECT \"id\", \"hive_id\", \"harvested_at\", \"weight\", \"unit\", \"moisture_pct\", "
    "\"frames_pulled\", \"frames_left_behind\", \"cleared_all_surplus\" FROM \"honey_harvests\" INDEXED BY "
    "\"idx_honey_harvests_harvested_at\" WHERE \"harvested_at\" >= ?1 ORDER BY \"harvested_at\" ASC";

// How many rows kHarvestsFromSql gives, off the same index alone.
const char* const kHarvestsFromCountSql =
    "SELECT count(*) FROM \"honey_harvests\" INDEXED BY \"idx_honey_harvests_harvested_at\" WHERE "
    "\"harvested_at\" >= ?1";

// Whether a harvest is stored, and one of a unit other than ?1 and ?2.
const char* const kHarvestUnitsSql =
    "SELECT EXISTS (SELECT 1 FROM \"honey_harvests\"), EXISTS (SELECT 1 FROM "
    "\"honey_harvests\" WHERE \"unit\" NOT IN (?1, ?2))";

// The columns of kInspectionsSql, in its order.
struct InspectionCountsRead {
    RuleIds hives;
    InspectionCounts operator()(const RawRow& r) {
        InspectionCounts i;
        i.hiveId = hives(r, 1, "hive_id");
        i.inspectedAt = ruleTime(r, 2, "inspected_at");
        i.varroaCount = ruleCount(r, 3, "varroa_count");
        i.framesOfBees = ruleCount(r, 4, "frames_of_bees");
        i.framesOfHoney = ruleCount(r, 5, "frames_of_honey");
        i.byBox = ruleHasText(r, 6);
        i.varroaSampleBees = ruleCount(r, 7, "varroa_sample_bees");
        i.framesOfHoneyExact = ruleReal(r, 8, "frames_of_honey_exact");
        return i;
    }
};

// Each hive's newest counts, as HiveReadinessTally keeps them: the inspections' from column 1, the
// mite count event's from 13, the manual treatment's from 16.
const char* const kReadinessCountsSql =
    "SELECT hive_id, bees_row, bees_at, bees, honey_row, honey_at, honey, honey_exact, honey_boxes, "
    "mite_row, mite_at, mite, mite_bees, count_row, count_at, count_value, manual_at, manual_beside FROM "
    "temp.hive_readiness_counts WHERE hive_id IS NOT NULL";

// How many rows kReadinessCountsSql gives.
const char* const kReadinessCountsSizeSql =
    "SELECT count(*) FROM temp.hive_readiness_counts WHERE hive_id IS NOT NULL";

// The feedings from ?1 on, in stored order, found through the time index.
const char* const kFedSinceSql =
    "SELECT \"id\", \"hive_id\", \"event_type\", \"occurred_at\", \"value\", \"feed_type\", \"feed_unit\" "
    "FROM \"hive_events\" INDEXED BY \"idx_hive_events_occurred_at\" WHERE \"occurred_at\" >= ?1 AND "
    "\"event_type\" = 'fed' ORDER BY \"rowid\"";

// The hive and time of every manual treatment of the hives logged with a treatment at their newest
// manual treatment's time, off an index: a row that cannot be read is named by its row number.
const char* const kManualBesideSql =
    "SELECT e.\"rowid\", e.\"hive_id\", e.\"occurred_at\" FROM temp.\"hive_readiness_counts\" k CROSS "
    "JOIN \"hive_events\" e INDEXED BY \"idx_hive_events_type_hive_occurred_at\" ON e.\"event_type\" = "
    "'treatedManual' AND e.\"hive_id\" = k.\"hive_id\" WHERE k.\"manual_beside\"";
// The same of the losses within a span, through the index of the times.
const char* const kLossesWithinSql =
    "SELECT \"rowid\", \"hive_id\", \"occurred_at\" FROM \"hive_events\" WHERE \"occurred_at\" >= ?1 AND "
    "\"occurred_at\" <= ?2 AND \"event_type\" = 'diedOff'";

// The hives' treatments of the types listed after it, off their index alone: a row that cannot be
// read is named by its row number.
const char* const kVarroaTreatmentsSql =
    "SELECT \"rowid\", \"target_id\", \"applied_at\", \"treatment_type_id\" FROM \"treatments\" INDEXED BY "
    "\"idx_treatments_target_type_type\" WHERE \"target_type\" = 'hive' AND \"treatment_type_id\" IN ";
// The hives' treatments at the instant of a manual treatment of the same hive, looked up from each
// of those through the index of the treatments' times, once however many such treatments there are:
// of the hives with a treatment at their newest manual treatment's time alone, as at no other hive
// can a treatment be at a manual one readinessEvents gives.
const char* const kManualInstantTreatmentsSql =
    "SELECT DISTINCT t.\"id\", t.\"target_id\", t.\"applied_at\", t.\"treatment_type_id\" FROM "
    "temp.\"hive_readiness_counts\" k CROSS JOIN \"hive_events\" e INDEXED BY "
    "\"idx_hive_events_type_hive_occurred_at\" ON e.\"event_type\" = 'treatedManual' AND e.\"hive_id\" = "
    "k.\"hive_id\" CROSS JOIN \"treatments\" t INDEXED BY \"idx_treatments_applied_at_target\" ON "
    "t.\"applied_at\" = e.\"occurred_at\" AND t.\"target_type\" = 'hive' AND t.\"target_id\" = e.\"hive_id\" "
    "WHERE k.\"manual_beside\"";

} // namespace

std::vector<InspectionCounts> ApiaryRuleReads::inspections(GardenDatabase& db) {
    return ruleRows<InspectionCounts>(db, kInspectionsSql, kInspectionsSizeSql, "hive inspection",
                                      InspectionCountsRead{});
}

namespace {

// The inspections of one row of kReadinessCountsSql (hive `hiveId`), as inspectionsFrom gives them,
// appended to `out`; a row that cannot be read appends none.
void appendNewestInspections(const RawRow& r, const QString& hiveId, std::int64_t since,
                             std::vector<InspectionCounts>& out) {
    // Up to three inspections, the counts of one in one row: each is made in the list once and found
    // again by its row number.
    const std::size_t first = out.size();
    std::int64_t rowNumbers[3];
    const auto rowOf = [&](int column) -> InspectionCounts& {
        const std::int64_t row = r.integerOf(column, "rowid");
        for (std::size_t i = first; i < out.size(); ++i)
            if (rowNumbers[i - first] == row)
                return out[i];
        rowNumbers[out.size() - first] = row;
        InspectionCounts& i = out.emplace_back();
        i.hiveId = hiveId;
        i.inspectedAt = ruleTime(r, column + 1, "inspected_at");
        return i;
    };
    try {
        // The frames counted before `since` are never the rules' own.
        if (!r.isNull(1) && r.integerOf(2, "inspected_at") >= since)
            rowOf(1).framesOfBees = ruleCount(r, 3, "frames_of_bees");
        if (!r.isNull(4) && r.integerOf(5, "inspected_at") >= since) {
            InspectionCounts& i = rowOf(4);
            i.framesOfHoney = ruleCount(r, 6, "frames_of_honey");
            i.framesOfHoneyExact = ruleReal(r, 7, "frames_of_honey_exact");
            i.byBox = ruleHasText(r, 8);
        }
        if (!r.isNull(9)) {
            InspectionCounts& i = rowOf(9);
            i.varroaCount = ruleCount(r, 11, "varroa_count");
            i.varroaSampleBees = ruleCount(r, 12, "varroa_sample_bees");
        }
    } catch (...) {
        out.erase(out.begin() + std::ptrdiff_t(first), out.end());
        throw;
    }
}

// The events of one row of kReadinessCountsSql (hive `hiveId`), as readinessEvents takes them from
// it, appended to `out`.
void appendNewestEvents(const RawRow& r, const QString& hiveId, std::vector<HiveEvent>& out) {
    if (!r.isNull(13)) {
        HiveEvent e;
        e.hiveId = hiveId;
        e.eventType = HiveEventType::miteCount;
        e.occurredAt = ruleTime(r, 14, "occurred_at");
        e.value = ruleReal(r, 15, "value");
        out.push_back(std::move(e));
    }
    if (!r.isNull(16) && r.integerOf(17, "manual_beside") == 0) {
        HiveEvent e;
        e.hiveId = hiveId;
        e.eventType = HiveEventType::treatedManual;
        e.occurredAt = ruleTime(r, 16, "occurred_at");
        out.push_back(std::move(e));
    }
}

// The kept newest counts read once for both lists: the inspections' rows (unless null) and the
// events' (unless null). A hive whose row cannot be read is logged and left out of the list whose
// columns failed, as each read alone would.
void readNewestCounts(GardenDatabase& db, RuleIds& hives, std::int64_t since,
                      std::vector<InspectionCounts>* inspections, std::vector<HiveEvent>* events) {
    HiveReadinessTally::ensure(db);
    // Sized once for the most a hive's row gives (three inspections, two events): grown as they are
    // filled, thousands of rows would be moved again at each doubling. Room not used is never touched.
    forEachRawRow(db, QString::fromLatin1(kReadinessCountsSizeSql), {}, [&](const RawRow& r) {
        const auto hivesCounted =
            static_cast<std::size_t>(std::max<std::int64_t>(0, r.integerOf(0, "count(*)")));
        if (inspections)
            inspections->reserve(inspections->size() + 3 * hivesCounted);
        if (events)
            events->reserve(events->size() + 2 * hivesCounted);
    });
    forEachRawRow(db, QString::fromLatin1(kReadinessCountsSql), {}, [&](const RawRow& r) {
        const std::optional<std::string_view> hive = r.textOrNull(0);
        if (!hive)
            return;
        const QString hiveId = hives.of(*hive);
        if (inspections)
            try {
                appendNewestInspections(r, hiveId, since, *inspections);
            } catch (const InvalidDataException& e) {
                logUnreadableRow(kRuleReader, QStringLiteral("hive inspection"),
                                 QString::fromUtf8(hive->data(), qsizetype(hive->size())), e);
            }
        if (events) {
            // One that throws halfway keeps what it took before, as the lone read did.
            try {
                appendNewestEvents(r, hiveId, *events);
            } catch (const InvalidDataException& e) {
                logUnreadableRow(kRuleReader, QStringLiteral("hive event"),
                                 QString::fromUtf8(hive->data(), qsizetype(hive->size())), e);
            }
        }
    });
}

} // namespace

std::vector<InspectionCounts> ApiaryRuleReads::inspectionsFrom(GardenDatabase& db, const QDateTime& from) {
    std::vector<InspectionCounts> out;
    RuleIds hives;
    readNewestCounts(db, hives, from.toSecsSinceEpoch(), &out, nullptr);
    return out;
}

namespace {

// A hive event of the rules' columns: hive, type, time, value, feed type and unit, from column 1.
class HiveEventRow {
public:
    HiveEvent operator()(const RawRow& r) {
        HiveEvent e;
        e.hiveId = hives(r, 1, "hive_id");
        e.eventType = types(r, 2, "event_type");
        e.occurredAt = ruleTime(r, 3, "occurred_at");
        e.value = ruleReal(r, 4, "value");
        if (!r.isNull(5))
            e.feedType = feedTypes(r, 5, "feed_type");
        if (!r.isNull(6))
            e.feedUnit = feedUnits(r, 6, "feed_unit");
        return e;
    }

    RuleIds hives;

private:
    RuleEnums<HiveEventType> types;
    RuleEnums<FeedType> feedTypes;
    RuleEnums<FeedUnit> feedUnits;
};

} // namespace

std::vector<HiveEvent> ApiaryRuleReads::events(GardenDatabase& db) {
    HiveEventRow row;
    return ruleRows<HiveEvent>(db, kEventsSql, kEventsSizeSql, "hive event", row);
}

std::vector<Treatment> ApiaryRuleReads::hiveTreatments(GardenDatabase& db) {
    RuleIds hives;
    RuleIds types;
    return ruleRows<Treatment>(db, kHiveTreatmentsSql, kHiveTreatmentsSizeSql, "treatment",
                               [&](const RawRow& r) {
                                   Treatment t;
                                   t.targetType = EntityType::hive;
                                   t.targetId = hives(r, 1, "target_id");
                                   t.appliedAt = ruleTime(r, 2, "applied_at");
                                   t.treatmentTypeId = types(r, 3, "treatment_type_id");
                                   return t;
                               });
}

namespace {

// readinessEvents' rows, and inspectionsFrom's from `fedSince` on into `inspections` unless null,
// off one read of the kept newest counts.
std::vector<HiveEvent> readinessRows(GardenDatabase& db, const QDateTime& fedSince, const QDateTime& lostFrom,
                                     const QDateTime& lostTo, std::vector<InspectionCounts>* inspections) {
    HiveEventRow whole;
    RuleIds& hives = whole.hives;
    std::vector<HiveEvent> out;
    appendRuleRows(db, out, kFedSinceSql, {fedSince.toSecsSinceEpoch()}, "hive event", whole);
    // Each hive's newest mite count, and its newest manual treatment unless a treatment was logged
    // at its time: that one may be another kind's, and then an older one is the newest.
    readNewestCounts(db, hives, fedSince.toSecsSinceEpoch(), inspections, &out);
    // The rules take a hive and a time of these only, which their index holds.
    const auto hiveAndTime = [&](HiveEventType type) {
        return [&hives, type](const RawRow& r) {
            HiveEvent e;
            e.hiveId = hives(r, 1, "hive_id");
            e.eventType = type;
            e.occurredAt = ruleTime(r, 2, "occurred_at");
            return e;
        };
    };
    appendRuleRows(db, out, kManualBesideSql, {}, "hive event", hiveAndTime(HiveEventType::treatedManual));
    appendRuleRows(db, out, kLossesWithinSql, {lostFrom.toSecsSinceEpoch(), lostTo.toSecsSinceEpoch()},
                   "hive event", hiveAndTime(HiveEventType::diedOff));
    return out;
}

} // namespace

std::vector<HiveEvent> ApiaryRuleReads::readinessEvents(GardenDatabase& db, const QDateTime& fedSince,
                                                        const QDateTime& lostFrom, const QDateTime& lostTo) {
    return readinessRows(db, fedSince, lostFrom, lostTo, nullptr);
}

ApiaryRuleReads::ReadinessRecords ApiaryRuleReads::readinessRecords(GardenDatabase& db, const QDateTime& from,
                                                                    const QDateTime& lostFrom,
                                                                    const QDateTime& lostTo) {
    ReadinessRecords out;
    out.events = readinessRows(db, from, lostFrom, lostTo, &out.inspections);
    return out;
}

std::vector<Treatment> ApiaryRuleReads::miteTreatments(GardenDatabase& db, const QSet<QString>& varroaTypeIds,
                                                       const std::vector<HiveEvent>& events) {
    std::vector<std::string> varroa;
    for (const QString& id : varroaTypeIds)
        varroa.push_back(id.toStdString());
    const auto isVarroa = [&varroa](std::string_view type) {
        return std::find(varroa.begin(), varroa.end(), type) != varroa.end();
    };
    // The manual treatments' instants by hive.
    TextTable<std::vector<std::int64_t>> manual;
    for (const HiveEvent& e : events)
        if (e.eventType == HiveEventType::treatedManual) {
            const std::string hive = e.hiveId.toStdString();
            std::vector<std::int64_t>* at = manual.find(hive);
            if (!at)
                at = &manual.insert(hive, {});
            at->push_back(e.occurredAt.toSecsSinceEpoch());
        }
    RuleIds hives;
    RuleIds types;
    // Each hive's newest varroa treatment so far: its place in `out` and its time.
    TextTable<std::pair<std::size_t, std::int64_t>> newest;
    std::vector<Treatment> out;
    const auto take = [&](const RawRow& r) {
        try {
            const std::optional<std::string_view> hive = r.textOrNull(1);
            const std::optional<std::string_view> type = r.textOrNull(3);
            if (!hive)
                throwUnreadable("target_id", QStringLiteral("unexpected NULL"));
            if (!type)
                throwUnreadable("treatment_type_id", QStringLiteral("unexpected NULL"));
            const std::int64_t secs = r.integerOf(2, "applied_at");
            std::pair<std::size_t, std::int64_t>* seen = nullptr;
            if (isVarroa(*type)) {
                seen = newest.find(*hive);
                if (seen && secs <= seen->second)
                    return;
            } else {
                const std::vector<std::int64_t>* at = manual.find(*hive);
                if (!at || std::find(at->begin(), at->end(), secs) == at->end())
                    return;
            }
            Treatment t;
            t.targetType = EntityType::hive;
            t.targetId = hives.of(*hive);
            t.appliedAt = QDateTime::fromMSecsSinceEpoch(secs * 1000, Qt::UTC);
            t.treatmentTypeId = types.of(*type);
            if (seen) {
                out[seen->first] = std::move(t);
                seen->second = secs;
                return;
            }
            if (isVarroa(*type))
                newest.insert(*hive, {out.size(), secs});
            out.push_back(std::move(t));
        } catch (const InvalidDataException& e) {
            const std::string_view id = r.text(0);
            logUnreadableRow(kRuleReader, QStringLiteral("treatment"),
                             QString::fromUtf8(id.data(), qsizetype(id.size())), e);
        }
    };
    // The varroa types' treatments off their index, then those of the other types at a manual
    // treatment's instant, found from each manual treatment: the rest are never read.
    if (!varroa.empty()) {
        QString sql = QString::fromLatin1(kVarroaTreatmentsSql) + u'(';
        SqlValues binds;
        for (const std::string& id : varroa) {
            sql += binds.empty() ? QStringLiteral("?") : QStringLiteral(", ?");
            binds.push_back(QString::fromStdString(id));
        }
        forEachRawRow(db, sql + u')', binds, take);
    }
    HiveReadinessTally::ensure(db);
    forEachRawRow(db, QString::fromLatin1(kManualInstantTreatmentsSql), {}, [&](const RawRow& r) {
        if (const std::optional<std::string_view> type = r.textOrNull(3); !type || !isVarroa(*type))
            take(r);
    });
    return out;
}

namespace {

// A harvest of the columns of kHarvestsSql, its time local as the row layer gives it or in UTC.
class RuleHarvestRead {
public:
    explicit RuleHarvestRead(Qt::TimeSpec spec = Qt::LocalTime)
        : m_spec(spec) {}
    HoneyHarvest operator()(const RawRow& r) {
        HoneyHarvest h;
        if (const auto hive = r.textOrNull(1))
            h.hiveId = hives.of(*hive);
        h.harvestedAt =
            m_spec == Qt::UTC ? ruleTime(r, 2, "harvested_at") : ruleLocalTime(r, 2, "harvested_at");
        h.weight = r.realOf(3, "weight");
        h.unit = units(r, 4, "unit");
        h.moisturePct = ruleReal(r, 5, "moisture_pct");
        h.framesPulled = ruleCount(r, 6, "frames_pulled");
        h.framesLeftBehind = ruleCount(r, 7, "frames_left_behind");
        if (const auto cleared = r.integerOrNull(8, "cleared_all_surplus"))
            h.clearedAllSurplus = *cleared != 0;
        return h;
    }

private:
    Qt::TimeSpec m_spec;
    RuleIds hives;
    RuleEnums<HoneyUnit> units;
};

} // namespace

std::vector<HoneyHarvest> ApiaryRuleReads::harvests(GardenDatabase& db) {
    return ruleRows<HoneyHarvest>(db, kHarvestsSql, kHarvestsSizeSql, "honey harvest", RuleHarvestRead{});
}

std::vector<HoneyHarvest> ApiaryRuleReads::harvestsFrom(GardenDatabase& db, const QDateTime& from) {
    std::vector<HoneyHarvest> out;
    // Sized once by the index's count: grown as it is filled, each harvest would be moved again at
    // each doubling.
    forEachRawRow(
        db, QString::fromLatin1(kHarvestsFromCountSql), {from.toSecsSinceEpoch()}, [&](const RawRow& r) {
            out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, r.integerOf(0, "count(*)"))));
        });
    // In UTC: the rules compare their instants, and a local time costs a zone look-up per row.
    appendRuleRows(db, out, kHarvestsFromSql, {from.toSecsSinceEpoch()}, "honey harvest",
                   RuleHarvestRead(Qt::UTC));
    return out;
}

bool ApiaryRuleReads::harvestsAllByVolume(GardenDatabase& db) {
    bool any = false, other = false;
    forEachRawRow(db, QString::fromLatin1(kHarvestUnitsSql),
                  {enumName(HoneyUnit::gallon), enumName(HoneyUnit::liter)}, [&](const RawRow& r) {
                      any = r.integerOf(0, "any") != 0;
                      other = r.integerOf(1, "other") != 0;
                  });
    return any && !other;
}

namespace {

std::vector<Queen> swarmedQueensOf(GardenDatabase& db, const char* sql, const SqlValues& binds) {
    RuleIds hives;
    std::vector<Queen> out;
    appendRuleRows(db, out, sql, binds, "queen", [&](const RawRow& r) {
        Queen q;
        q.hiveId = hives(r, 1, "hive_id");
        if (!r.isNull(2))
            q.endDate = ruleLocalTime(r, 2, "end_date");
        q.endReason = QueenEndReason::swarmed;
        return q;
    });
    return out;
}

} // namespace

std::vector<Queen> ApiaryRuleReads::swarmedQueens(GardenDatabase& db) {
    return swarmedQueensOf(db, kSwarmedQueensSql, {});
}

std::vector<Queen> ApiaryRuleReads::swarmedQueensFrom(GardenDatabase& db, const QDateTime& from) {
    return swarmedQueensOf(db, kSwarmedQueensFromSql, {from.toSecsSinceEpoch()});
}

} // namespace vd
