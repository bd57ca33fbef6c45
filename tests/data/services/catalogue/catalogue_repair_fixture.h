/*
 * Lets a test put crops, varieties, plantings and seed packets into its database and read single
 * values back. The rows refer to each other by the ids the test passes in, and no helper checks
 * that such an id exists.
 */
#pragma once

// Rows written straight with SQL for the catalogue repair and reconciliation tests (the asset
// folder they fill, RepairAssets, is in catalogue_rows.h).

#include "data/db/garden_database.h"
#include "support/catalogue_rows.h"

namespace vd::test {

// Rows with only the columns the repairs look at; the rest take their defaults.
class CatalogueRows {
public:
    explicit CatalogueRows(GardenDatabase& db)
        : m_db(db) {}

    // An omitted latin, catalogId or sourceRef is bound as an empty SqlValue.
    void crop(const QString& id, const QString& name, const SqlValue& latin = {},
              const QString& source = "preset", const SqlValue& catalogId = {},
              const SqlValue& sourceRef = {}, bool withTemplate = false) {
        SqlValue templateId;
        // The template goes in first because the crop row refers to it. For the crop "kale" named
        // "Kale" it gets the id "kale-care" and the name "Kale care".
        if (withTemplate) {
            templateId = QString(id + QStringLiteral("-care"));
            m_db.execute(QStringLiteral("INSERT INTO care_templates (id, name) VALUES (?, ?)"),
                         {templateId, QString(name + QStringLiteral(" care"))});
        }
        m_db.execute(
            QStringLiteral("INSERT INTO crops (id, name, latin_name, source, catalog_id, source_ref, "
                           "default_care_template_id) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {id, name, latin, source, catalogId, sourceRef, templateId});
    }
    void variety(const QString& id, const QString& cropId, const QString& name,
                 const QString& source = "preset", const SqlValue& latin = {}) {
        m_db.execute(
            QStringLiteral(
                "INSERT INTO varieties (id, crop_id, name, source, latin_name) VALUES (?, ?, ?, ?, ?)"),
            {id, cropId, name, source, latin});
    }
    // Every planting gets the same method and start date, so tests cannot tell plantings apart by
    // these.
    void planting(const QString& id, const QString& varietyId) {
        m_db.execute(
            QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date) VALUES "
                           "(?, ?, 'directSow', 1700000000)"),
            {id, varietyId});
    }
    void seedPacket(const QString& id, const QString& varietyId) {
        m_db.execute(QStringLiteral("INSERT INTO seed_inventory (id, variety_id) VALUES (?, ?)"),
                     {id, varietyId});
    }

    QString text(const QString& sql, const SqlValues& binds = {}) {
        const auto row = m_db.selectFirst(sql, binds);
        return row ? sqlValueText(row->at(0)) : QStringLiteral("<none>");
    }
    // Returns -1 when there is no row, which no COUNT can yield. The column is fetched by its own
    // name, so the query may use any alias.
    std::int64_t count(const QString& sql, const SqlValues& binds = {}) {
        const auto row = m_db.selectFirst(sql, binds);
        return row ? row->integer(row->name(0)) : -1;
    }
    std::int64_t tombstones(const QString& table, const QString& rowId) {
        return count(
            QStringLiteral("SELECT COUNT(*) n FROM deleted_rows WHERE entity_table = ? AND row_id = ?"),
            {table, rowId});
    }
    SqlValue value(const QString& sql, const SqlValues& binds = {}) {
        const auto row = m_db.selectFirst(sql, binds);
        return row ? row->at(0) : SqlValue{};
    }

private:
    // Not owned: the database must outlive this object.
    GardenDatabase& m_db;
};

} // namespace vd::test
