#include "data/services/animals/livestock_records.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/animals/livestock_breeding_traits.h"

#include <algorithm>

namespace vd {

namespace {

// Trimmed texts without blanks or repeats, sorted by character code.
QStringList livestockSortedDistinct(QSet<QString> values) {
    values.remove(QString());
    QStringList out(values.begin(), values.end());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

const QSet<QString>& LivestockRecords::animalTables() {
    static const QSet<QString> tables{QStringLiteral("livestock")};
    return tables;
}

const QSet<QString>& LivestockRecords::eventTables() {
    static const QSet<QString> tables{QStringLiteral("livestock_events")};
    return tables;
}

const QSet<QString>& LivestockRecords::breedingTables() {
    static const QSet<QString> tables{QStringLiteral("breeding_records")};
    return tables;
}

std::vector<LivestockData> LivestockRecords::active(const std::optional<QString>& propertyId) {
    const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    return m_db.livestock().select(QStringLiteral("\"status\" = 'active' AND (") + owned.sql + u')',
                                   owned.binds, QStringLiteral("\"acquired_date\" DESC, rowid DESC"));
}

std::vector<LivestockData> LivestockRecords::archived() {
    return m_db.livestock().select(QStringLiteral("\"status\" = 'archived'"), {},
                                   QStringLiteral("\"archived_at\" DESC, rowid DESC"));
}

std::optional<LivestockData> LivestockRecords::animal(const QString& id) {
    return m_db.livestock().findById(id);
}

std::optional<LivestockEventContext> LivestockRecords::eventContext(const QString& id) {
    const auto row = animal(id);
    if (!row)
        return std::nullopt;
    return LivestockEventContext{row->kind, row->sex};
}

std::vector<LivestockEvent> LivestockRecords::events(const QString& animalId, int limit) {
    return m_db.livestockEvents().select(QStringLiteral("\"livestock_id\" = ?"), {animalId},
                                         QStringLiteral("\"occurred_at\" DESC, rowid DESC"), limit);
}

std::vector<HerdEvent> LivestockRecords::herdEvents(LivestockKind kind, int limit) {
    const auto events = m_db.livestockEvents().select(
        QStringLiteral("\"livestock_id\" IN (SELECT id FROM livestock WHERE kind = ?)"), {enumName(kind)},
        QStringLiteral("\"occurred_at\" DESC, rowid DESC"), limit);
    std::vector<HerdEvent> out;
    out.reserve(events.size());
    for (const auto& e : events)
        if (auto animal = m_db.livestock().findById(e.livestockId))
            out.push_back({e, std::move(*animal)});
    return out;
}

std::vector<LivestockEvent> LivestockRecords::weightHistory(const QString& animalId) {
    auto rows = m_db.livestockEvents().select(
        QStringLiteral("\"livestock_id\" = ? AND \"event_type\" = 'weighed' AND \"value\" IS NOT NULL"),
        {animalId}, QStringLiteral("\"occurred_at\" DESC, rowid DESC"), 12);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

std::vector<BreedingRecord> LivestockRecords::openBreedingRecords(const QString& animalId) {
    return m_db.breedingRecords().select(
        QStringLiteral("\"livestock_id\" = ? AND \"status\" IN ('pending', 'confirmed')"), {animalId},
        QStringLiteral("\"exposure_date\" DESC, rowid DESC"));
}

std::vector<LivestockData> LivestockRecords::offspring(const QString& parentId) {
    return m_db.livestock().select(QStringLiteral("\"mother_id\" = ? OR \"father_id\" = ?"),
                                   {parentId, parentId},
                                   QStringLiteral("\"acquired_date\" DESC, rowid DESC"));
}

std::vector<LivestockParentOption> LivestockRecords::parentCandidates(const QString& animalId,
                                                                      LivestockKind kind) {
    // The animal and everything descended from it; UNION stops at a loop in bad data.
    const auto rows = m_db.select(
        QStringLiteral("WITH RECURSIVE line(id) AS (SELECT ? UNION SELECT l.id FROM livestock l JOIN line "
                       "ON l.mother_id = line.id OR l.father_id = line.id) "
                       "SELECT id, name, ear_tag, group_label, sex FROM livestock WHERE kind = ? "
                       "AND sex IN ('female', 'maleIntact') AND id NOT IN (SELECT id FROM line) "
                       "ORDER BY COALESCE(name, ear_tag, group_label, '') COLLATE NOCASE, rowid"),
        {animalId, enumName(kind)});
    std::vector<LivestockParentOption> out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        QString label = r.text(QStringLiteral("name"));
        if (label.isEmpty())
            label = r.text(QStringLiteral("ear_tag"));
        if (label.isEmpty())
            label = r.text(QStringLiteral("group_label"));
        if (label.isEmpty())
            label = QStringLiteral("(unnamed)");
        out.push_back(
            {r.text(QStringLiteral("id")), label,
             enumFromName<LivestockSex>(r.text(QStringLiteral("sex"))).value_or(LivestockSex::unknown)});
    }
    return out;
}

LivestockUsedTraitValues LivestockRecords::usedTraitValues() {
    QSet<QString> colors;
    QSet<QString> coats;
    for (const auto& r : m_db.select(QStringLiteral("SELECT breeding_traits_json AS j FROM livestock "
                                                    "WHERE breeding_traits_json IS NOT NULL"))) {
        const auto traits = LivestockBreedingTraits::decode(r.text(QStringLiteral("j")));
        if (traits.color)
            colors.insert(traits.color->trimmed());
        if (traits.coatType)
            coats.insert(traits.coatType->trimmed());
    }
    return {livestockSortedDistinct(colors), livestockSortedDistinct(coats)};
}

LivestockCounts LivestockRecords::countsByKind(const std::vector<LivestockData>& animals) {
    LivestockCounts out;
    for (const auto& a : animals) {
        const auto it =
            std::find_if(out.begin(), out.end(), [&](const auto& c) { return c.first == a.kind; });
        (it == out.end() ? out.emplace_back(a.kind, 0) : *it).second +=
            std::max<std::int64_t>(a.groupSize, 1);
    }
    return out;
}

} // namespace vd
