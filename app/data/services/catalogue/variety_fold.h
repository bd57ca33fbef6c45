#pragma once

#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vd {

class GardenDatabase;

// A catalogue row that still has the user's rows hanging on it (seed packets, wishes, plans,
// staples, feeding programs, own varieties). Deleting it would cascade them away unrecorded, so
// the delete is refused; callers re-point those rows first.
class CatalogueRowInUseError : public std::runtime_error {
public:
    CatalogueRowInUseError(QString table, QString rowId, QString dependentTable);
    const QString& table() const { return m_table; }
    const QString& rowId() const { return m_rowId; }
    const QString& dependentTable() const { return m_dependentTable; }

private:
    QString m_table, m_rowId, m_dependentTable;
};

// How one merge routine folds the varieties of a crop it merges away.
struct CropFoldRules {
    enum class VarietyKey {
        lowerCased, // lower-cased, not trimmed: "Roma " and "Roma" stay apart
        collapsed,  // trimmed, lower-cased, inner white space made one space
    };
    VarietyKey varietyKey = VarietyKey::lowerCased;
    // The loser's user varieties always move, even when the survivor has one of the same key.
    bool userVarietiesAlwaysMove = false;
    // The loser's care and lifecycle rules get tombstones of their own before their template goes.
    bool tombstoneTemplateRules = false;
};

// Outcome of folding one crop into another: what was actually written.
struct CropFoldCounts {
    int varietiesMoved = 0;
    int varietiesFolded = 0;
    bool cropDeleted = false; // false when the loser row was already gone
};

// The one way the catalogue repairs and CropAdminService make two catalogue rows one.
//
// Folding a variety moves everything that points at it (plantings, seed inventory, perennial
// plans, wishlist items) to the survivor, then deletes it with a tombstone so a paired device
// deletes it too. Folding a crop moves its feeding programs and garden staples, moves or folds
// its varieties by the routine's key, then deletes it and its care template with tombstones.
//
// Opens no transaction: every caller runs it inside its own.
class VarietyFold {
public:
    // `stamp`: the updated_at written on moved rows; none leaves updated_at as it was.
    // `fillFacts`: a folded variety also fills the survivor's empty facts and joins user notes.
    explicit VarietyFold(GardenDatabase& db, std::optional<QDateTime> stamp = std::nullopt,
                         bool fillFacts = false)
        : m_db(db)
        , m_stamp(std::move(stamp))
        , m_fillFacts(fillFacts) {}

    // ---- The three tombstoning deletions: a tombstone without payload, then the one row.
    // Each refuses (CatalogueRowInUseError) while user rows would leave by cascade; a planting
    // on a variety or a crop on a care template blocks by the schema's own foreign key.
    // Each returns whether a row was deleted (a missing one still gets its tombstone).
    bool deleteCropRow(const QString& cropId);
    bool deleteVarietyRow(const QString& varietyId);
    bool deleteCareTemplateRow(const QString& templateId);
    // The template's care and lifecycle rules tombstoned, then the template deleted (the rules
    // leave by cascade) and tombstoned.
    void deleteCareTemplateWithRules(const QString& templateId);
    // A tombstone without payload for each row of `table` matching `where`; deletes nothing.
    void tombstoneRowsWhere(const char* table, const QString& where, const SqlValues& binds);

    // ---- Varieties.
    // Moves every row pointing at `fromId` to `toId` (no-op when equal). A variety keeps one
    // wishlist item: the folded one's first item moves only when the survivor has none; the
    // others are deleted with tombstones after giving their note to the kept item.
    void repointVariety(const QString& fromId, const QString& toId);
    // repointVariety, then (with fillFacts) the survivor's gaps filled from the folded row as
    // both stand now, then the folded variety deleted with a tombstone.
    // Returns whether the folded variety was there to delete.
    bool foldVariety(const QString& foldedId, const QString& survivorId);
    // Files a variety under another crop; its id and everything pointing at it stay. Returns
    // whether the variety was there to move.
    bool moveVariety(const QString& varietyId, const QString& cropId);

    // The value set that fills the survivor's blank facts from the folded variety, or none.
    static std::optional<VarietiesCompanion> gapFill(const Variety& survivor, const Variety& folded);
    // The survivor's note with a user variety's note joined, or none when it stays as it is.
    static std::optional<QString> joinedNote(const Variety& survivor, const Variety& folded);
    static QString varietyKey(const QString& name, CropFoldRules::VarietyKey key);

    // ---- Crops.
    // Feeding programs and garden staples of `fromCropId` to `toCropId` (a crop keeps one staple
    // mark; a repeated one is deleted with a tombstone).
    void repointCrop(const QString& fromCropId, const QString& toCropId);
    // Folds the loser crop into the survivor: repointCrop, each loser variety moved or folded
    // into the survivor's variety of the same key (a default one into the survivor's default),
    // the loser and its care template deleted. The user's own crop also gives the survivor its
    // notes, other names and switched-off succession, and its care template stays (with its
    // rules) as the care of the varieties that move; a grown variety whose fold would put its
    // plantings on another calendar moves too, under a name of its own. `afterVarieties` runs between the
    // varieties and the deletes (alternative-name upkeep).
    CropFoldCounts foldCrop(const Crop& loser, const QString& survivorId, const CropFoldRules& rules,
                            const std::function<void()>& afterVarieties = {});

    // Rows that still point at a variety or a crop and would go with it by cascade.
    int userRowsOnVariety(const QString& varietyId, QString* table = nullptr);
    int userRowsOnCrop(const QString& cropId, QString* table = nullptr);

    const std::optional<QDateTime>& stamp() const { return m_stamp; }

private:
    void carryUsersCropFacts(const Crop& loser, const QString& survivorId);
    bool keepsCareTemplate(const Crop& loser);
    // Whether folding a variety of the user's crop into `survivorId` keeps its plantings on the
    // user's calendar (giving an ungrown survivor that calendar as its care); false means the
    // variety must stay a variety of its own.
    bool foldKeepsCalendar(const Variety& folded, const QString& survivorId, const QString& usersTemplateId);
    static QString keptApartName(const Variety& moved, const QString& loserCropName,
                                 const QHash<QString, QString>& taken, CropFoldRules::VarietyKey key);
    void repointColumn(const char* table, const char* column, const QString& from, const QString& to,
                       bool stamped);
    void repointWishlist(const QString& fromId, const QString& toId);
    void repointStaples(const QString& fromCropId, const QString& toCropId);

    GardenDatabase& m_db;
    std::optional<QDateTime> m_stamp;
    bool m_fillFacts;
};

} // namespace vd
