#pragma once

#include "data/services/apiary/public/buckets_row.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace vd {

// One pour of a bucket's calibration: the fill height (inches from the inside floor) and the
// volume (US gallons) it holds.
struct CalibrationPoint {
    double h = 0;
    double v = 0;

    // An object with numeric "h" and "v"; nothing for anything else.
    static std::optional<CalibrationPoint> fromJson(const nlohmann::ordered_json& value);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const CalibrationPoint&, const CalibrationPoint&) = default;
};

// A fill height read through a calibration.
struct BucketLookup {
    double gallons = 0;
    // The height lies above the highest point.
    bool extrapolated = false;
    // The bucket has no points at all.
    bool noCalibration = false;
    friend bool operator==(const BucketLookup&, const BucketLookup&) = default;
};

// What the bucket editor saves: the row is written whole, by its id.
struct BucketInput {
    QString id{};
    QString name{};
    double heightIn = 0;
    std::vector<CalibrationPoint> points{};
    // Kept when the row is new; an existing row keeps its own.
    std::optional<QDateTime> createdAt{};
};

// A bucket's calibration read and written: its points from the stored text, and a fill height
// through them.
struct BucketCalibration {
    static std::vector<CalibrationPoint> pointsFor(const Bucket& bucket);
    // Sorted by height; unreadable text gives no points, and so does a value that is present but
    // not a number anywhere in it.
    static std::vector<CalibrationPoint> decodePoints(const QString& text);
    static QString encodePoints(std::vector<CalibrationPoint> points);
    static BucketLookup lookup(std::vector<CalibrationPoint> points, double heightIn);
};

} // namespace vd
