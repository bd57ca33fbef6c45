#pragma once

#include "data/services/catalogue/public/crop_admin_row.h"
#include "data/services/catalogue/public/variety_merge_group.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vd {

class GardenDatabase;

// A crop still used by the user's records is not deleted.
class CropInUseException : public std::runtime_error {
public:
    // perennialPlanCount 0 and seedInventoryCount 0: plantings block it.
    CropInUseException(int perennialPlanCount, int seedInventoryCount = 0);
    int perennialPlanCount() const { return m_perennialPlanCount; }
    // Seed packets on hand for the crop's varieties would otherwise go with it.
    int seedInventoryCount() const { return m_seedInventoryCount; }

private:
    int m_perennialPlanCount;
    int m_seedInventoryCount;
};

// A call given an argument it cannot use; names the argument and the value.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(QString name, QString value, QString message);
    const QString& name() const { return m_name; }
    const QString& value() const { return m_value; }
    const QString& message() const { return m_message; }

private:
    QString m_name, m_value, m_message;
};

// A stored preference whose value has another type than the one that is rewritten.
class PreferenceTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The crop catalogue service of the manage-crops screen and the variety merge prompt. Holds no
// state: create one where needed.
class CropAdminService {
public:
    static constexpr const char* kPrefsDomain = "variety_merge";
    static constexpr const char* kKeepSeparateKey = "keep_separate";

    explicit CropAdminService(GardenDatabase& db)
        : m_db(db) {}

    // ---- Crops.
    std::vector<CropAdminRow> list();
    // Deletes the crop with its varieties, wishes, feeding programs, staple marks and care
    // template, all with tombstones, in one transaction. Throws CropInUseException, before
    // writing anything, while plantings, perennial plans or seed packets use its varieties.
    void deleteCrop(const QString& cropId);
    // Folds crops whose name keys are equal into one (preset first, then smallest id); the
    // number of crops merged away.
    int mergeDuplicatesByName();

    // ---- Varieties.
    // Folds same-named catalogue varieties of one crop; the number folded away. User varieties
    // are left to the prompt.
    int dedupeSameNameVarieties();
    // Groups for the prompt, sorted by crop name then first member name; kept-apart groups left out.
    std::vector<VarietyMergeGroup> findUserVarietyDuplicates();
    // Folds every member still present into the survivor; the number folded. ArgumentError when
    // the survivor is not a member.
    int mergeVarietyGroup(const VarietyMergeGroup& group, const QString& survivorId);
    void keepVarietiesSeparate(const VarietyMergeGroup& group);

private:
    friend struct CropAdminServiceTestAccess; // the tests read the kept-apart keys directly

    void _deleteCareTemplate(const QString& templateId);
    // Whether the loser was there to merge away.
    bool _mergeInto(const Crop& loser, const QString& survivorId);
    void _foldVarietyInto(const Variety& folded, const Variety& survivor, const QDateTime& stamp);
    static std::optional<VarietiesCompanion> _gapFillVariety(const Variety& survivor, const Variety& folded);
    QSet<QString> _keepSeparateKeys();

    GardenDatabase& m_db;
};

} // namespace vd
