#include "data/services/soil/soil_test_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/tombstone_row_key.h"
#include "data/repositories/user_profile_repository.h"
#include "data/tables/crops_table.h"
#include "data/tables/soil_test_plantings_table.h"
#include "data/tables/soil_test_zones_table.h"
#include "platform/clock.h"

#include <cmath>

namespace vd {

namespace {

const char* const kNewestSampleFirst = "sampled_at IS NULL, sampled_at DESC, rowid DESC";
const QString kZoneTags = QStringLiteral("soil_test_zones");
const QString kPlantingTags = QStringLiteral("soil_test_plantings");

std::vector<SoilTest> allTestsOf(GardenDatabase& db) {
    return db.soilTests().select({}, {}, QString::fromLatin1(kNewestSampleFirst));
}

void refuse(const QString& message) {
    throw InvalidDataException(message);
}

void checkAmount(std::optional<double> value, const char* what) {
    if (!value)
        return;
    if (!std::isfinite(*value))
        refuse(QStringLiteral("%1 is not a number.").arg(QString::fromUtf8(what)));
    if (*value < 0)
        refuse(QStringLiteral("%1 cannot be negative.").arg(QString::fromUtf8(what)));
}

void checkEntry(const SoilTestEntry& e) {
    if (e.ph && (!std::isfinite(*e.ph) || *e.ph < 0 || *e.ph > 14))
        refuse(QStringLiteral("pH must be between 0 and 14."));
    checkAmount(e.phosphorus, "The P value");
    checkAmount(e.potassium, "The K value");
    checkAmount(e.limeRecLbPer1000Sqft, "The lime recommendation");
    checkAmount(e.npkRateLbPer1000Sqft, "The fertilizer rate");
    const std::pair<std::optional<double>, const char*> panel[] = {
        {e.calciumIndex, "Ca-I"},   {e.magnesiumIndex, "Mg-I"}, {e.sulfurIndex, "S-I"},
        {e.manganeseIndex, "Mn-I"}, {e.zincIndex, "Zn-I"},      {e.copperIndex, "Cu-I"},
        {e.boronIndex, "B-I"},      {e.sodiumIndex, "Na-I"},    {e.cec, "CEC"},
        {e.humicMatterPct, "HM %"}, {e.weightPerVolume, "W/V"}, {e.solubleSaltsIndex, "SS-I"},
    };
    for (const auto& [value, name] : panel)
        checkAmount(value, name);
}

template <class T> Value<std::optional<T>> nullable(const std::optional<T>& v) {
    return Value<std::optional<T>>(v);
}

SoilTestsCompanion columnsOf(const SoilTestEntry& e, const QDateTime& now) {
    const bool index = e.reportingUnit == SoilNutrientUnit::m3Index;
    const std::optional<SoilNutrientUnit> unit = index ? std::nullopt : std::optional(e.reportingUnit);
    const std::optional<double> none;
    QString label = e.sampleLabel.trimmed();
    if (label.isEmpty())
        label = QStringLiteral("Sample ") + now.date().toString(Qt::ISODate);
    return SoilTestsCompanion{
        .sampleLabel = label,
        .labName = nullable(e.labName),
        .reportNumber = nullable(e.reportNumber),
        .sampledAt = nullable(e.sampledAt),
        .soilClass = nullable(e.soilClass),
        .soilTexture = nullable(e.soilTexture),
        .ph = nullable(e.ph),
        .phosphorusStatus = nullable(e.phosphorusStatus),
        .potassiumStatus = nullable(e.potassiumStatus),
        .phosphorusValue = nullable(index ? none : e.phosphorus),
        .potassiumValue = nullable(index ? none : e.potassium),
        .phosphorusUnit = nullable(unit),
        .potassiumUnit = nullable(unit),
        .phosphorusIndex = nullable(index ? e.phosphorus : none),
        .potassiumIndex = nullable(index ? e.potassium : none),
        .calciumIndex = nullable(e.calciumIndex),
        .magnesiumIndex = nullable(e.magnesiumIndex),
        .sulfurIndex = nullable(e.sulfurIndex),
        .manganeseIndex = nullable(e.manganeseIndex),
        .zincIndex = nullable(e.zincIndex),
        .copperIndex = nullable(e.copperIndex),
        .boronIndex = nullable(e.boronIndex),
        .sodiumIndex = nullable(e.sodiumIndex),
        .cec = nullable(e.cec),
        .humicMatterPct = nullable(e.humicMatterPct),
        .weightPerVolume = nullable(e.weightPerVolume),
        .solubleSaltsIndex = nullable(e.solubleSaltsIndex),
        .limeRecLbPer1000Sqft = nullable(e.limeRecLbPer1000Sqft),
        .npkGradeRec = nullable(e.npkGradeRec),
        .npkRateLbPer1000Sqft = nullable(e.npkRateLbPer1000Sqft),
        .cropContext = nullable(e.cropContext),
        .rawNotes = nullable(e.rawNotes),
        .notes = nullable(e.notes),
        .updatedAt = now,
    };
}

} // namespace

SoilTestService::SoilTestService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

std::vector<SoilTest> SoilTestService::allTests() {
    return allTestsOf(m_db);
}

std::shared_ptr<QueryStream<std::vector<SoilTest>>> SoilTestService::watchAll(GardenDatabase& db) {
    return db.watch<std::vector<SoilTest>>({QStringLiteral("soil_tests")},
                                           std::function<std::vector<SoilTest>(GardenDatabase&)>(allTestsOf));
}

std::optional<SoilTest> SoilTestService::test(const QString& id) {
    return m_db.soilTests().findById(id);
}

std::optional<Property> SoilTestService::propertyForNewTest() {
    UserProfileRepository profiles(m_db);
    const auto profile = profiles.loadProfile();
    if (!profile)
        return std::nullopt;
    // With several places, the one the household is working in now.
    return profiles.loadProperty(profile->id);
}

QString SoilTestService::save(const std::optional<QString>& id, const QString& propertyId,
                              const SoilTestEntry& entry) {
    checkEntry(entry);
    const QDateTime now = Clock::now();
    SoilTestsCompanion values = columnsOf(entry, now);
    return m_db.transaction([&] {
        if (id) {
            values.propertyId = propertyId;
            if (m_db.soilTests().update(values, QStringLiteral("\"id\" = ?"), {*id}) == 0)
                refuse(QStringLiteral("This soil test was deleted elsewhere; nothing was saved."));
            return *id;
        }
        const QString newId = m_newId();
        values.id = newId;
        values.propertyId = propertyId;
        values.createdAt = now;
        m_db.soilTests().insert(values);
        return newId;
    });
}

bool SoilTestService::remove(const QString& id) {
    return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("soil_tests"), id);
}

std::vector<Zone> SoilTestService::plotsOfProperty(const QString& propertyId) {
    return m_db.zones().select(QStringLiteral("\"property_id\" = ?"), {propertyId},
                               QStringLiteral("\"name\" COLLATE vd_natural, rowid"));
}

std::vector<SoilBed> SoilTestService::bedsOfProperty(const QString& propertyId, const CropPhRange& cropPh) {
    std::vector<SoilBed> beds;
    for (Zone& plot : plotsOfProperty(propertyId)) {
        SoilBed bed{std::move(plot), {}};
        if (cropPh)
            for (const auto& row : m_db.select(
                     QStringLiteral("SELECT DISTINCT v.crop_id AS id FROM plantings p "
                                    "JOIN varieties v ON v.id = p.variety_id WHERE p.status = ? AND "
                                    "(p.zone_id = ? OR p.id IN (SELECT planting_id FROM planting_zones "
                                    "WHERE zone_id = ?)) ORDER BY v.crop_id"),
                     {enumName(PlantingStatus::active), bed.plot.id, bed.plot.id}))
                if (const auto crop = m_db.crops().findById(row.text(QStringLiteral("id"))))
                    if (const auto range = cropPh(*crop))
                        bed.crops.push_back({crop->name, range->first, range->second});
        beds.push_back(std::move(bed));
    }
    return beds;
}

QSet<QString> SoilTestService::taggedPlotIds(const QString& testId) {
    QSet<QString> ids;
    for (const auto& row : m_db.soilTestZones().select(QStringLiteral("\"soil_test_id\" = ?"), {testId}))
        ids.insert(row.zoneId);
    return ids;
}

void SoilTestService::setPlotTags(const QString& testId, const QSet<QString>& plotIds) {
    m_db.transaction([&] {
        const QSet<QString> tagged = taggedPlotIds(testId);
        for (const auto& id : plotIds - tagged) {
            // A tag made again is no longer deleted: its old tombstone would take it from a peer.
            TombstoneRepository(m_db).forget(kZoneTags, TombstoneRowKey::join({testId, id}));
            m_db.soilTestZones().insert(SoilTestZonesCompanion{.soilTestId = testId, .zoneId = id},
                                        InsertMode::insertOrIgnore);
        }
        for (const auto& id : tagged - plotIds)
            untagPlot(testId, id);
    });
}

void SoilTestService::untagPlot(const QString& testId, const QString& plotId) {
    TombstoneRepository(m_db).deleteMatchingAndRecord(
        kZoneTags, QStringLiteral("\"soil_test_id\" = ? AND \"zone_id\" = ?"), {testId, plotId});
}

QString SoilTestService::plantingLabel(const std::optional<QString>& cropName,
                                       const std::optional<QString>& varietyName) {
    if (!varietyName)
        return QStringLiteral("?");
    const QString crop = cropName.value_or(QStringLiteral("?"));
    if (*varietyName == QLatin1String("Unspecified"))
        return crop;
    return crop + QStringLiteral(" — ") + *varietyName;
}

std::vector<SoilTestTaggedPlanting> SoilTestService::taggedPlantings(const QString& testId) {
    std::vector<SoilTestTaggedPlanting> out;
    for (const auto& r :
         m_db.select(QStringLiteral("SELECT p.id AS id, v.name AS variety, c.name AS crop "
                                    "FROM soil_test_plantings t JOIN plantings p ON p.id = t.planting_id "
                                    "LEFT JOIN varieties v ON v.id = p.variety_id "
                                    "LEFT JOIN crops c ON c.id = v.crop_id "
                                    "WHERE t.soil_test_id = ? ORDER BY p.rowid"),
                     {testId})) {
        const SqlValue variety = r.value(QStringLiteral("variety"));
        const SqlValue crop = r.value(QStringLiteral("crop"));
        out.push_back(
            {r.text(QStringLiteral("id")),
             plantingLabel(isNull(crop) ? std::nullopt : std::optional(r.text(QStringLiteral("crop"))),
                           isNull(variety) ? std::nullopt
                                           : std::optional(r.text(QStringLiteral("variety"))))});
    }
    return out;
}

std::vector<SoilTestTaggedPlanting> SoilTestService::offeredPlantings(const QString& propertyId) {
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("p.property_id"), propertyId);
    SqlValues binds = owned.binds;
    std::vector<SoilTestTaggedPlanting> out;
    for (const auto& r :
         m_db.select(QStringLiteral("SELECT p.id AS id, v.name AS variety, c.name AS crop "
                                    "FROM plantings p JOIN varieties v ON v.id = p.variety_id "
                                    "JOIN crops c ON c.id = v.crop_id "
                                    "WHERE p.status IN ('active', 'planned') AND (") +
                         owned.sql +
                         QStringLiteral(") ORDER BY c.name COLLATE NOCASE, v.name COLLATE NOCASE, "
                                        "p.rowid"),
                     binds))
        out.push_back({r.text(QStringLiteral("id")),
                       plantingLabel(r.text(QStringLiteral("crop")), r.text(QStringLiteral("variety")))});
    return out;
}

void SoilTestService::setPlantingTags(const QString& testId, const QSet<QString>& plantingIds) {
    m_db.transaction([&] {
        QSet<QString> tagged;
        for (const auto& row :
             m_db.soilTestPlantings().select(QStringLiteral("\"soil_test_id\" = ?"), {testId}))
            tagged.insert(row.plantingId);
        for (const auto& id : plantingIds - tagged) {
            TombstoneRepository(m_db).forget(kPlantingTags, TombstoneRowKey::join({testId, id}));
            m_db.soilTestPlantings().insert(
                SoilTestPlantingsCompanion{.soilTestId = testId, .plantingId = id},
                InsertMode::insertOrIgnore);
        }
        for (const auto& id : tagged - plantingIds)
            untagPlanting(testId, id);
    });
}

void SoilTestService::untagPlanting(const QString& testId, const QString& plantingId) {
    TombstoneRepository(m_db).deleteMatchingAndRecord(
        kPlantingTags, QStringLiteral("\"soil_test_id\" = ? AND \"planting_id\" = ?"), {testId, plantingId});
}

} // namespace vd
