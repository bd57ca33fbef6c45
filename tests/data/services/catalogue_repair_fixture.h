#pragma once

// Small builders shared by the catalogue repair and reconciliation tests: an asset folder a test
// fills (optionally starting from the shipped files) and rows written straight with SQL.

#include "data/garden_database.h"
#include "data/services/asset_folder.h"
#include "data/services/seed_file.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd::test {

class RepairAssets {
public:
    // With `shipped`, the folder starts as a copy of the shipped seed files.
    explicit RepairAssets(bool shipped = false)
        : m_scope(m_dir.path()) {
        QDir(m_dir.path()).mkpath(QStringLiteral("seed"));
        if (!shipped)
            return;
        const QDir source(QStringLiteral(VERDAMIRA_SOURCE_ASSETS "/seed"));
        for (const QString& name : source.entryList({QStringLiteral("*.json")}, QDir::Files))
            QFile::copy(source.filePath(name), path(name));
    }
    QString path(const QString& file) const {
        return QDir(m_dir.path()).filePath(QStringLiteral("seed/") + file);
    }
    void write(const char* file, const OrderedJson& content) const {
        writeText(file, QByteArray::fromStdString(content.dump(2)));
    }
    void writeText(const char* file, const QByteArray& text) const {
        QFile f(path(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray readText(const char* file) const {
        QFile f(path(QString::fromLatin1(file)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void remove(const char* file) const { QFile::remove(path(QString::fromLatin1(file))); }

private:
    QTemporaryDir m_dir;
    ScopedAssetRoot m_scope;
};

// Rows with only the columns the repairs look at; the rest take their defaults.
class CatalogueRows {
public:
    explicit CatalogueRows(GardenDatabase& db)
        : m_db(db) {}

    void crop(const QString& id, const QString& name, const SqlValue& latin = {},
              const QString& source = "preset", const SqlValue& catalogId = {},
              const SqlValue& sourceRef = {}, bool withTemplate = false) {
        SqlValue templateId;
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
    GardenDatabase& m_db;
};

} // namespace vd::test
