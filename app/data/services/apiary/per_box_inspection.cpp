/*
 * Reads, writes and sums the counts an inspection records for each hive box, and names the boxes
 * for display. The counts travel as JSON text: parse builds the list of positions with their
 * counts, and toJsonString writes it back in the same order. Throughout, a count that was not
 * taken stays distinct from a count of 0. Text that cannot be read gives an empty inspection
 * rather than an error.
 */
#include "data/services/apiary/public/per_box_inspection.h"

#include "l10n/app_localizations.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

using PerBoxJson = nlohmann::ordered_json;

// Thrown by the reading helpers and caught within parse, so it does not leave this code.
struct PerBoxUnreadable {};

// A missing key and a JSON null both mean not counted. A value of another type makes the whole
// document unreadable, not just this box.
std::optional<double> perBoxValue(const PerBoxJson& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number())
        throw PerBoxUnreadable{};
    const double v = it->get<double>();
    if (!std::isfinite(v))
        throw PerBoxUnreadable{};
    return v;
}

// The total stays none until a box has the count: honey of 4, none and 0 gives 4, while boxes
// without honey counts give none instead of 0.
std::optional<double> perBoxSum(const std::vector<std::pair<int, BoxCounts>>& boxes,
                                std::optional<double> BoxCounts::*field) {
    std::optional<double> total;
    for (const auto& [pos, counts] : boxes)
        if (const auto& v = counts.*field)
            total = total.value_or(0) + *v;
    return total;
}

} // namespace

// Tests presence, not size: a box with a recorded 0 is not empty.
bool BoxCounts::isEmpty() const {
    return !bees && !brood && !honey;
}

// Takes the list as it comes. Positions should be unique, as parse makes them, because at()
// returns the first match while the totals add every entry.
PerBoxInspection::PerBoxInspection(std::vector<std::pair<int, BoxCounts>> boxes)
    : m_boxes(std::move(boxes)) {}

PerBoxInspection PerBoxInspection::parse(const std::optional<QString>& json) {
    if (!json || json->trimmed().isEmpty())
        return {};
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    const PerBoxJson doc = PerBoxJson::parse(json->toStdString(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return {};
    const auto boxes = doc.find("boxes");
    if (boxes == doc.end() || !boxes->is_array())
        return {};
    std::vector<std::pair<int, BoxCounts>> read;
    // Maps a position to its index in the list, so a repeat is found while the list keeps the
    // order of first appearance.
    std::map<int, std::size_t> placeOf;
    try {
        for (const PerBoxJson& element : *boxes) {
            if (!element.is_object())
                continue;
            const auto pos = element.find("pos");
            // A box without a position is skipped and the rest are still read, unlike a position
            // of the wrong type, which rejects them all.
            if (pos == element.end() || pos->is_null())
                continue;
            if (!pos->is_number())
                throw PerBoxUnreadable{};
            // Fractions are cut off, so 2.7 becomes 2. The range is checked before the cast to
            // int, as converting a double outside it is undefined.
            const double p = std::trunc(pos->get<double>());
            if (!std::isfinite(p) || p < std::numeric_limits<int>::min() ||
                p > std::numeric_limits<int>::max())
                throw PerBoxUnreadable{};
            const BoxCounts counts{perBoxValue(element, "bees"), perBoxValue(element, "brood"),
                                   perBoxValue(element, "honey")};
            const int position = static_cast<int>(p);
            if (const auto seen = placeOf.find(position); seen != placeOf.end()) {
                // A later entry replaces the earlier counts entirely: bees 5 and then brood 3 at
                // one position leave only the brood.
                read[seen->second].second = counts;
            } else {
                placeOf.emplace(position, read.size());
                read.emplace_back(position, counts);
            }
        }
    } catch (const PerBoxUnreadable&) {
        return {};
    }
    return PerBoxInspection(std::move(read));
}

QString PerBoxInspection::toJsonString() const {
    PerBoxJson boxes = PerBoxJson::array();
    for (const auto& [pos, counts] : m_boxes) {
        PerBoxJson entry = PerBoxJson::object();
        // The ordered JSON type keeps keys as inserted, so the position comes first. A box without
        // counts is still written with its position alone.
        entry["pos"] = pos;
        if (counts.bees)
            entry["bees"] = *counts.bees;
        if (counts.brood)
            entry["brood"] = *counts.brood;
        if (counts.honey)
            entry["honey"] = *counts.honey;
        boxes.push_back(std::move(entry));
    }
    PerBoxJson doc = PerBoxJson::object();
    doc["boxes"] = std::move(boxes);
    return QString::fromStdString(doc.dump());
}

std::optional<BoxCounts> PerBoxInspection::at(int position) const {
    for (const auto& [pos, counts] : m_boxes)
        if (pos == position)
            return counts;
    return std::nullopt;
}

bool PerBoxInspection::isEmpty() const {
    for (const auto& [pos, counts] : m_boxes)
        if (!counts.isEmpty())
            return false;
    return true;
}

std::optional<double> PerBoxInspection::totalBees() const {
    return perBoxSum(m_boxes, &BoxCounts::bees);
}

std::optional<double> PerBoxInspection::totalBrood() const {
    return perBoxSum(m_boxes, &BoxCounts::brood);
}

std::optional<double> PerBoxInspection::totalHoney() const {
    return perBoxSum(m_boxes, &BoxCounts::honey);
}

QStringList boxLabels(const AppLocalizations& l10n, const HiveEquipment& equipment) {
    int counters[3] = {0, 0, 0};
    QStringList labels;
    for (const HiveBox& box : equipment.boxes) {
        // Boxes are numbered per frame size, supers included: a deep, a deep super and a medium
        // get 1, 2 and 1. A further frame size needs a larger counter array and its own case
        // below.
        const int n = ++counters[enumIndex(box.size)];
        const bool super = box.role == HiveBoxRole::super_;
        switch (box.size) {
        case FrameSize::deep:
            labels << (super ? l10n.perBoxDeepSuper(n) : l10n.perBoxDeep(n));
            break;
        case FrameSize::medium:
            labels << (super ? l10n.perBoxMediumSuper(n) : l10n.perBoxMedium(n));
            break;
        case FrameSize::shallow:
            labels << (super ? l10n.perBoxShallowSuper(n) : l10n.perBoxShallow(n));
            break;
        }
    }
    return labels;
}

} // namespace vd
