#pragma once

// Small writers for catalogue and planting rows, so tests state only what matters to them.
#include "data/db/garden_database.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/crops_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/perennial_plans_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/seed_inventory_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/wishlist_items_table.h"
#include "platform/asset_folder.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vd::test {

// A catalogue row's time, in seconds after a fixed base.
inline QDateTime catalogueTime(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(1'700'000'000 + seconds);
}

struct CropSpec {
    QString id;
    QString name;
    SourceKind source = SourceKind::preset;
    std::optional<QString> latinName = std::nullopt;
    std::optional<QString> sourceRef = std::nullopt;
    std::optional<QString> catalogId = std::nullopt;
    bool withTemplate = true;
    qint64 createdAt = 0;
};

// A crop with its care template ("<id>-tmpl") and one lifecycle rule on it.
inline void addCrop(GardenDatabase& db, const CropSpec& c) {
    std::optional<QString> templateId;
    if (c.withTemplate) {
        templateId = c.id + QStringLiteral("-tmpl");
        db.careTemplates().insert(
            CareTemplatesCompanion{.id = *templateId, .name = c.name + QStringLiteral(" care")});
        db.lifecycleRules().insert(LifecycleRulesCompanion{.id = c.id + QStringLiteral("-rule"),
                                                           .careTemplateId = *templateId,
                                                           .action = LifecycleAction::sowIndoor,
                                                           .reference = LifecycleReference::lastFrost,
                                                           .offsetMinDays = 0,
                                                           .offsetMaxDays = 7,
                                                           .label = QStringLiteral("Sow")});
    }
    db.crops().insert(CropsCompanion{.id = c.id,
                                     .name = c.name,
                                     .latinName = c.latinName,
                                     .defaultCareTemplateId = templateId,
                                     .source = c.source,
                                     .sourceRef = c.sourceRef,
                                     .catalogId = c.catalogId,
                                     .createdAt = catalogueTime(c.createdAt),
                                     .updatedAt = catalogueTime(c.createdAt)});
}

struct VarietySpec {
    QString id;
    QString cropId;
    QString name;
    SourceKind source = SourceKind::preset;
    bool isDefault = false;
    qint64 createdAt = 0;
    std::optional<QString> latinName = std::nullopt;
    std::optional<QString> notes = std::nullopt;
};

inline void addVariety(GardenDatabase& db, const VarietySpec& v) {
    db.varieties().insert(VarietiesCompanion{.id = v.id,
                                             .cropId = v.cropId,
                                             .name = v.name,
                                             .latinName = v.latinName,
                                             .isDefault = v.isDefault,
                                             .source = v.source,
                                             .notes = v.notes,
                                             .createdAt = catalogueTime(v.createdAt),
                                             .updatedAt = catalogueTime(v.createdAt)});
}

struct PlantingSpec {
    QString id;
    QString varietyId;
    qint64 createdAt = 0;
    PlantingStatus status = PlantingStatus::active;
    std::optional<QString> zoneId = std::nullopt;
    std::optional<QString> notes = std::nullopt;
    std::optional<qint64> transplanted = std::nullopt;
    std::optional<std::int64_t> quantity = std::nullopt;
    std::optional<QString> locationText = std::nullopt;
    std::optional<QString> propertyId = std::nullopt;
};

inline void addPlanting(GardenDatabase& db, const PlantingSpec& p) {
    PlantingsCompanion values{.id = p.id,
                              .varietyId = p.varietyId,
                              .propertyId = p.propertyId,
                              .zoneId = p.zoneId,
                              .locationText = p.locationText,
                              .startedMethod = StartedMethod::directSow,
                              .startedDate = catalogueTime(-86'400),
                              .quantity = p.quantity,
                              .status = p.status,
                              .notes = p.notes,
                              .createdAt = catalogueTime(p.createdAt),
                              .updatedAt = catalogueTime(p.createdAt)};
    if (p.transplanted)
        values.transplantedDate = catalogueTime(*p.transplanted);
    db.plantings().insert(values);
}

// Rows the user keeps on a variety that a cascade would take: a seed packet, a wish, a plan.
inline void addVarietyKeepsakes(GardenDatabase& db, const QString& varietyId, const QString& tag) {
    db.seedInventory().insert(
        SeedInventoryCompanion{.id = tag + QStringLiteral("-seed"), .varietyId = varietyId});
    db.wishlistItems().insert(
        WishlistItemsCompanion{.id = tag + QStringLiteral("-wish"), .varietyId = varietyId});
    db.perennialPlans().insert(
        PerennialPlansCompanion{.id = tag + QStringLiteral("-plan"), .varietyId = varietyId});
}

inline std::int64_t countOf(GardenDatabase& db, const QString& sql, const SqlValues& binds = {}) {
    const auto row = db.selectFirst(sql, binds);
    return row ? row->integer(row->name(0)) : 0;
}

inline bool hasTombstone(GardenDatabase& db, const char* table, const QString& rowId) {
    return countOf(db,
                   QStringLiteral("SELECT COUNT(*) FROM deleted_rows WHERE entity_table = ? AND row_id = ?"),
                   {QString::fromLatin1(table), rowId}) == 1;
}

inline QString varietyOf(GardenDatabase& db, const char* table, const QString& id) {
    const auto row = db.selectFirst(
        QStringLiteral("SELECT variety_id FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id});
    return row ? row->text(QStringLiteral("variety_id")) : QString();
}

// A row of any table with the given values and placeholders for the other required columns
// (for tests that only care where a row points).
inline void insertRow(GardenDatabase& db, const char* table,
                      const std::vector<std::pair<const char*, SqlValue>>& values) {
    const TableDeclaration* decl = GardenDatabase::declarationNamed(QString::fromLatin1(table));
    ASSERT_NE(decl, nullptr) << table;
    QStringList names, marks;
    SqlValues binds;
    for (const auto& [name, value] : values) {
        names << u'"' + QLatin1String(name) + u'"';
        marks << QStringLiteral("?");
        binds.push_back(value);
    }
    for (const ColumnInfo& c : decl->columns) {
        if (!c.isRequired() || names.contains(u'"' + QLatin1String(c.sqlName) + u'"'))
            continue;
        names << u'"' + QLatin1String(c.sqlName) + u'"';
        marks << QStringLiteral("?");
        if (c.kind == ColumnKind::boolean)
            binds.push_back(std::int64_t{0});
        else if (qstrcmp(c.sqlType, "INTEGER") == 0)
            binds.push_back(std::int64_t{1});
        else if (qstrcmp(c.sqlType, "REAL") == 0)
            binds.push_back(1.0);
        else
            binds.push_back(QStringLiteral("x"));
    }
    db.execute(
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(QLatin1String(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        binds);
}

// A test on a fresh database, with short writers for crops and varieties.
class CatalogueTest : public ::testing::Test {
protected:
    GardenDatabase& db() { return temp.db(); }
    void crop(const char* id, const char* name, SourceKind source = SourceKind::preset) {
        addCrop(db(), {.id = QString::fromLatin1(id), .name = QString::fromUtf8(name), .source = source});
    }
    void variety(const char* id, const char* cropId, const char* name, SourceKind source = SourceKind::preset,
                 bool isDefault = false, qint64 created = 0) {
        addVariety(db(), {.id = QString::fromLatin1(id),
                          .cropId = QString::fromLatin1(cropId),
                          .name = QString::fromUtf8(name),
                          .source = source,
                          .isDefault = isDefault,
                          .createdAt = created});
    }

    TempDatabase temp;
};

// An asset folder a test fills, the asset root pointing at it. With `shipped`, it starts as a copy
// of the shipped seed files.
class RepairAssets {
public:
    explicit RepairAssets(bool shipped = false)
        : m_scope(m_dir.path()) {
        QDir(m_dir.path()).mkpath(QStringLiteral("seed"));
        if (!shipped)
            return;
        const QDir source((vd::AssetFolder::sourceFolder() + QStringLiteral("/seed")));
        for (const QString& name : source.entryList({QStringLiteral("*.json")}, QDir::Files))
            QFile::copy(source.filePath(name), path(name));
    }
    QString path(const QString& file) const {
        return QDir(m_dir.path()).filePath(QStringLiteral("seed/") + file);
    }
    void write(const char* file, const nlohmann::ordered_json& content) const {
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

} // namespace vd::test
