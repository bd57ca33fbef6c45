#pragma once

#include "data/services/planning/public/seed_inventory_entry.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

enum class SeedSort { needsAttention, alphabetical, recentlyAdded };

// The entries to show: those of the use, then those whose crop or variety name contains the
// (trimmed, lower-cased) query, in the sort's order ("needs attention" keeps the list's own).
std::vector<const SeedInventoryEntry*> visibleSeedEntries(const std::vector<SeedInventoryEntry>& entries,
                                                          const QString& query, SeedSort sort,
                                                          std::optional<PlantUse> use);
// "Tomato ‘Roma’", or the crop alone for its default variety.
QString seedEntryTitle(const SeedInventoryEntry& entry);
// "Bought 2024 · Last planted 2023", "Never planted".
QString seedEntrySubtitle(const SeedInventoryEntry& entry);
QString seedUseLabel(PlantUse use);

// A variety's grow details as the seed sheet edits them.
struct SeedGrowDetails {
    std::optional<std::int64_t> daysToMaturity{};
    std::optional<std::int64_t> daysToMaturityMax{};
    std::optional<QString> plantSpacing{};
    std::optional<QString> seedDepth{};
    std::optional<QString> idealTemp{};
    std::optional<QString> sunExposure{};
    std::optional<QString> sproutDays{};
    std::optional<QString> notes{};
    std::optional<bool> frostHardy{};
    bool operator==(const SeedGrowDetails&) const = default;
    static SeedGrowDetails of(const Variety& variety);
};

// A crop and variety not in the catalogue yet (a scanned packet's), made only when its seed is
// saved.
struct NewSeedVariety {
    std::optional<QString> cropId{}; // a catalogue crop; none makes a user crop of the name below
    QString cropName{};
    std::optional<QString> cropLatinName{};
    std::optional<QString> varietyName{}; // none: the crop's "Unspecified"
    bool operator==(const NewSeedVariety&) const = default;
};

// What the seed sheet saves.
struct SeedDetailsSave {
    QString varietyId{}; // empty with `newVariety`
    std::optional<NewSeedVariety> newVariety{};
    std::optional<QString> seedId{}; // edit mode
    std::optional<QDateTime> acquiredDate{};
    DatePrecision precision = DatePrecision::day;
    std::optional<QString> quantityNote{};
    std::optional<QString> source{};
    std::optional<QString> note{};
    std::optional<SeedGrowDetails> growDetails{}; // none leaves the variety alone
};

// The writes and reads of the seed catalogue and its sheet.
class SeedCatalogueService {
public:
    using UuidSource = std::function<QString()>;
    explicit SeedCatalogueService(GardenDatabase& db, UuidSource newId = {});

    std::vector<Variety> varietiesOf(const QString& cropId);
    std::optional<Variety> variety(const QString& varietyId);
    std::optional<SeedInventoryData> seedOf(const QString& varietyId);
    // The crop's default variety, if it has one.
    std::optional<QString> defaultVarietyOf(const QString& cropId);
    // The crop's default variety, made ("Unspecified", the user's) when it has none.
    QString findOrCreateUnspecifiedVariety(const QString& cropId);
    // A new crop and variety when asked, the variety's grow details (only when they differ from
    // what is stored) and the seed row, in one transaction; the seed row's id. Raises on failure,
    // leaving nothing half-written.
    QString save(const SeedDetailsSave& save);
    void remove(const QString& seedId);

private:
    QString createVariety(const NewSeedVariety& variety);

    GardenDatabase& m_db;
    UuidSource m_newId;
};

// The number typed in a days field: none for a blank field; the value it had for anything that
// is not a whole number (a slip of the keyboard keeps what was stored).
std::optional<std::int64_t> typedWholeNumber(const QString& text, const std::optional<std::int64_t>& stored);

} // namespace vd
