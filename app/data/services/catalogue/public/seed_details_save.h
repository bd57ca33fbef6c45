#pragma once

#include "data/enums.h"
#include "data/rows/varieties_row.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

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

// The number typed in a days field: none for a blank field; the value it had for anything that
// is not a whole number (a slip of the keyboard keeps what was stored).
std::optional<std::int64_t> typedWholeNumber(const QString& text, const std::optional<std::int64_t>& stored);

} // namespace vd
