#pragma once

#include "data/services/apiary/public/hive_genetics.h"
#include "data/services/apiary/public/hives_row.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// One active hive as breeding stock: its current queen's genetics (none without a queen) and the
// founding queen of her line, with the name of that queen's hive.
struct BreedingStockRow {
    Hive hive{};
    std::optional<HiveGenetics> genetics{};
    bool weighted = false;
    std::optional<QString> founderHiveName{};

    // None without genetics; else the composite of the genetics card.
    std::optional<double> composite() const;
    // The line's founding queen: the last of the lineage (the queen herself without a mother).
    const Queen* founder() const;
};

// The keys the rows can be sorted by, in the order offered.
enum class BreedingStockSort { composite, temperament, brood, hygienic, swarmTendency, name };

// The rows of one founding queen, in the sorted order; `founder` is none for the hives without a
// current queen.
struct BreedingStockGroup {
    QString key{};
    std::optional<Queen> founder{};
    std::optional<QString> founderHiveName{};
    std::vector<BreedingStockRow> rows{};
};

// The key of the group of hives without a recorded lineage.
inline constexpr const char* kNoLineageGroup = "__no_lineage__";

// A row without the key's value goes last either way; `name` and ties of two missing values
// compare the hive names.
std::vector<BreedingStockRow> sortedBreedingStock(std::vector<BreedingStockRow> rows, BreedingStockSort by,
                                                  bool descending);

// Groups in the order their first rows stand; inside a group the rows keep their order.
std::vector<BreedingStockGroup> groupedByFounder(const std::vector<BreedingStockRow>& sorted);

} // namespace vd
