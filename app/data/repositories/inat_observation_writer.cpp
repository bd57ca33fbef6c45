/*
 * Stores pulled observations without taking one from another property. A single write looks up the
 * current holder of the service id and reports what happened; a batch first gathers the ids held
 * elsewhere and skips them. Both look up and write inside one transaction, so the holder they
 * judged by is the one they replace.
 */
#include "data/repositories/inat_observation_writer.h"

#include "data/db/garden_database.h"

#include <QSet>

namespace vd {

InatObservationWriter::Outcome InatObservationWriter::write(const InatObservationsCompanion& values) {
    // The id is needed as a plain value here, since it is read and bound for the look-up; an SQL
    // expression has no value yet.
    if (!values.inatId.present() || values.inatId.isNull() || values.inatId.isExpression())
        throw InvalidDataException(QStringLiteral("inatId: an observation needs its service id"));
    return m_db.transaction([&] {
        auto& table = m_db.inatObservations();
        const auto existing = m_db.selectFirst(
            QStringLiteral("SELECT \"property_id\" FROM \"inat_observations\" WHERE \"inat_id\" = ?"),
            {values.inatId.value()});
        if (!existing) {
            table.insert(values);
            return Outcome::inserted;
        }
        const SqlValue* held = existing->find(QStringLiteral("property_id"));
        const bool heldByNone = !held || isNull(*held);
        const QString* heldId = held ? std::get_if<QString>(held) : nullptr;
        const auto& incoming = values.propertyId;
        // An incoming property that is absent, null or an expression never counts as the same, so
        // such a row cannot replace one that a property holds.
        const bool sameProperty = heldId && incoming.state() == Value<std::optional<QString>>::State::value &&
                                  *incoming.value() == *heldId;
        if (!heldByNone && !sameProperty)
            return Outcome::keptOtherProperty;
        table.insert(values, InsertMode::insertOrReplace);
        return Outcome::replaced;
    });
}

int InatObservationWriter::writeAll(const std::optional<QString>& propertyId,
                                    const std::vector<InatObservationsCompanion>& rows) {
    // The property given only decides which ids are held elsewhere; the rows are stored with the
    // property they carry, so the caller stamps them beforehand.
    return m_db.transaction([&] {
        // Without a property, each id that any property holds counts as held elsewhere, so legacy
        // rows replace only legacy rows.
        QSet<std::int64_t> heldElsewhere;
        const QString sql =
            propertyId
                ? QStringLiteral(
                      "SELECT \"inat_id\" FROM \"inat_observations\" WHERE \"property_id\" IS NOT NULL "
                      "AND \"property_id\" <> ?")
                : QStringLiteral(
                      "SELECT \"inat_id\" FROM \"inat_observations\" WHERE \"property_id\" IS NOT NULL");
        for (const auto& row : m_db.select(sql, propertyId ? SqlValues{*propertyId} : SqlValues{}))
            if (const SqlValue* id = row.find(QStringLiteral("inat_id")))
                if (const auto* number = std::get_if<std::int64_t>(id))
                    heldElsewhere.insert(*number);
        auto& table = m_db.inatObservations();
        int written = 0;
        for (const auto& values : rows) {
            // Checked as the loop reaches each row, so earlier rows may already have been inserted
            // when this throws.
            if (!values.inatId.present() || values.inatId.isNull() || values.inatId.isExpression())
                throw InvalidDataException(QStringLiteral("inatId: an observation needs its service id"));
            if (heldElsewhere.contains(values.inatId.value()))
                continue;
            // An id that comes twice in the batch is written twice, the later row winning, and
            // counts twice: ids 7, 7 and 9, with 9 held elsewhere, return 2.
            table.insert(values, InsertMode::insertOrReplace);
            ++written;
        }
        return written;
    });
}

} // namespace vd
