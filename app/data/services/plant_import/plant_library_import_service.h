#pragma once

#include "data/enums.h"
#include "data/reference/seed_file.h"
#include "data/services/catalogue/lifecycle_rule_cloner.h"
#include "data/services/plant_names/plant_name_matcher.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// How an imported row reaches its crop.
enum class ImportResolution {
    existingCrop, // a stored crop, by id
    newCrop,      // a user crop of the row's name, made at commit unless one of that name is there
    seedCatalog,  // a crop of the shipped catalogue not stored yet, made with its calendar
};

// One import row with its crop decision.
struct ResolvedImportRow {
    ImportResolution resolution = ImportResolution::newCrop;
    QString cropName;
    std::optional<QString> existingCropId; // existingCrop only
    std::optional<QString> latinName;      // newCrop only
    PlantUse plantUse = PlantUse::other;
    std::optional<QString> varietyName;
    std::optional<std::int64_t> daysToMaturity; // stored on a variety made for the row
    std::optional<QDate> plantedDate;           // a planting is made only with one
    DatePrecision plantedPrecision = DatePrecision::day;
    std::optional<QString> locationText;

    static ResolvedImportRow existingCrop(QString cropId, QString cropName, std::optional<std::int64_t> days,
                                          std::optional<QString> variety);
    static ResolvedImportRow newCrop(QString cropName, std::optional<std::int64_t> days,
                                     std::optional<QString> latinName, PlantUse use,
                                     std::optional<QString> variety);
    static ResolvedImportRow seedCatalog(std::optional<std::int64_t> days, QString cropName,
                                         std::optional<QString> variety);
    // A copy with the location and date replaced when given, and the precision replaced.
    ResolvedImportRow withPlanting(const std::optional<QString>& location, const std::optional<QDate>& date,
                                   DatePrecision precision) const;
    bool operator==(const ResolvedImportRow&) const = default;
};

// The ids one import made, in creation order.
struct ImportResult {
    QStringList cropIds;
    QStringList varietyIds;
    QStringList careTemplateIds;
    QStringList plantingIds;
    // Care templates are not counted: one only ever comes with a crop.
    bool isEmpty() const { return cropIds.isEmpty() && varietyIds.isEmpty() && plantingIds.isEmpty(); }
};

// What an undo did.
struct ImportUndoReport {
    enum class Outcome {
        undone,
        // Something made since uses what the import made (a planting of an imported variety, a
        // variety of an imported crop): nothing was removed.
        inUse,
    };
    Outcome outcome = Outcome::undone;
    // For inUse: the crop whose records are in use.
    QString cropName;
};

// The back end of the plant-list import: the catalogue the names are matched against, a default
// decision per match, the commit of the confirmed rows and its undo. Commit and undo each run in
// one transaction and reach the caller as an exception when they fail, with nothing written.
class PlantLibraryImportService {
public:
    using UuidSource = std::function<QString()>;
    explicit PlantLibraryImportService(GardenDatabase& db, UuidSource newId = {});

    // Every stored crop, then the shipped catalogue's crops whose name is no stored crop's name or
    // latin name ("seed:" ids). Throws when the catalogue file is missing or broken.
    std::vector<MatchableCrop> buildCatalog();
    // The crop the match points to (matched or guessed; of two equally sure crops the first), else
    // a new crop of the typed name.
    static ResolvedImportRow defaultResolution(const PlantMatch& match,
                                               std::optional<std::int64_t> daysToMaturity);
    // Creates the crops (with a care template, and for catalogue crops their calendar), varieties
    // and dated plantings of the rows.
    ImportResult commit(const std::vector<ResolvedImportRow>& rows);
    // Removes exactly what the commit made, each row with its tombstone so that a paired device
    // removes it too; nothing when something made since uses it.
    ImportUndoReport undo(const ImportResult& result);
    // The shipped catalogue's entry of that name (letter case and blanks aside), or nullptr.
    const OrderedJson* seedEntryFor(const QString& name);

private:
    QString createCrop(const ResolvedImportRow& row, const QDateTime& now, ImportResult& result);
    QString resolveVarietyId(const QString& cropId, const ResolvedImportRow& row, const QDateTime& now,
                             ImportResult& result);
    QString insertVariety(const QString& cropId, const QString& name, const ResolvedImportRow& row,
                          bool isDefault, const QDateTime& now, ImportResult& result);
    std::optional<QString> cropInUse(const ImportResult& result);

    GardenDatabase& m_db;
    UuidSource m_newId;
    // Reads the shipped catalogue once for this service and copies catalogue calendars.
    LifecycleRuleCloner m_calendars;
};

} // namespace vd
