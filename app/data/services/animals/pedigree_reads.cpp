#include "data/services/animals/pedigree_reads.h"

#include "data/db/garden_database.h"

namespace vd {

namespace {

// One look-up by id; none for an empty id, a missing row or the subject itself, so a record that
// names the animal among its own ancestors never shows it above itself.
template <class Table, class Row>
std::optional<Row> pedigreeRow(const Table& table, const std::optional<QString>& id,
                               const QString& subjectId) {
    if (!id || id->isEmpty() || *id == subjectId)
        return std::nullopt;
    return table.findById(*id);
}

template <class Table, class Row> PedigreeAncestors<Row> pedigreeOf(const Table& table, const Row& subject) {
    PedigreeAncestors<Row> out;
    out.mother = pedigreeRow<Table, Row>(table, subject.motherId, subject.id);
    out.father = pedigreeRow<Table, Row>(table, subject.fatherId, subject.id);
    if (out.mother) {
        out.mothersMother = pedigreeRow<Table, Row>(table, out.mother->motherId, subject.id);
        out.mothersFather = pedigreeRow<Table, Row>(table, out.mother->fatherId, subject.id);
    }
    if (out.father) {
        out.fathersMother = pedigreeRow<Table, Row>(table, out.father->motherId, subject.id);
        out.fathersFather = pedigreeRow<Table, Row>(table, out.father->fatherId, subject.id);
    }
    return out;
}

} // namespace

const QSet<QString>& PedigreeReads::birdTables() {
    static const QSet<QString> tables{QStringLiteral("birds")};
    return tables;
}

BirdAncestors PedigreeReads::birdAncestors(const Bird& subject) {
    return pedigreeOf(m_db.birds(), subject);
}

LivestockAncestors PedigreeReads::livestockAncestors(const LivestockData& subject) {
    return pedigreeOf(m_db.livestock(), subject);
}

std::vector<Bird> PedigreeReads::birdOffspring(const QString& birdId) {
    if (birdId.isEmpty())
        return {};
    // A record naming the bird as its own parent does not make it its own offspring.
    return m_db.birds().select(QStringLiteral("(\"mother_id\" = ? OR \"father_id\" = ?) AND \"id\" <> ?"),
                               {birdId, birdId, birdId},
                               QStringLiteral("\"acquired_date\" DESC, rowid DESC"));
}

} // namespace vd
