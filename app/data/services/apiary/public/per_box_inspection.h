#pragma once

#include "data/services/apiary/public/hive_equipment.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class AppLocalizations;

// Frames of bees, brood and honey counted in one box.
struct BoxCounts {
    std::optional<double> bees{};
    std::optional<double> brood{};
    std::optional<double> honey{};
    bool isEmpty() const;
    friend bool operator==(const BoxCounts&, const BoxCounts&) = default;
};

// An inspection's counts box by box (hive_inspections.per_box_json): one entry per box position,
// in the order first seen.
class PerBoxInspection {
public:
    PerBoxInspection() = default;
    explicit PerBoxInspection(std::vector<std::pair<int, BoxCounts>> boxes);

    // Never fails: anything malformed, anywhere in the text, reads as the empty breakdown.
    static PerBoxInspection parse(const std::optional<QString>& json);
    // {"boxes":[{"pos":0,"bees":8.0,…},…]}, compact, values with their fraction.
    QString toJsonString() const;

    const std::vector<std::pair<int, BoxCounts>>& boxes() const { return m_boxes; }
    // The counts at a position; none when the breakdown has no entry there.
    std::optional<BoxCounts> at(int position) const;
    // No entry holds a value (zeros are values).
    bool isEmpty() const;
    std::optional<double> totalBees() const;
    std::optional<double> totalBrood() const;
    std::optional<double> totalHoney() const;

    friend bool operator==(const PerBoxInspection&, const PerBoxInspection&) = default;

private:
    std::vector<std::pair<int, BoxCounts>> m_boxes;
};

// One label per box of the equipment: "Deep 1", "Medium super 2"; the counter is per frame size.
QStringList boxLabels(const AppLocalizations& l10n, const HiveEquipment& equipment);

} // namespace vd
