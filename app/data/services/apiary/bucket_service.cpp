#include "data/services/apiary/bucket_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/readable_rows.h"
#include "data/repositories/tombstone_repository.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

using BucketJson = nlohmann::ordered_json;

// A value present but of the wrong kind spoils the whole text.
struct SpoiltCalibration {};

void sortByHeight(std::vector<CalibrationPoint>& points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const CalibrationPoint& a, const CalibrationPoint& b) { return a.h < b.h; });
}

bool usablePoint(const CalibrationPoint& p) {
    return std::isfinite(p.h) && std::isfinite(p.v) && p.h > 0 && p.v >= 0;
}

std::optional<double> bucketNumberAt(const BucketJson& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number())
        throw SpoiltCalibration{};
    return it->get<double>();
}

} // namespace

std::optional<CalibrationPoint> CalibrationPoint::fromJson(const nlohmann::ordered_json& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto h = bucketNumberAt(value, "h");
    const auto v = bucketNumberAt(value, "v");
    if (!h || !v)
        return std::nullopt;
    return CalibrationPoint{*h, *v};
}

nlohmann::ordered_json CalibrationPoint::toJson() const {
    return BucketJson{{"h", h}, {"v", v}};
}

std::shared_ptr<QueryStream<std::vector<Bucket>>> BucketService::watchAll() const {
    return m_db.watch<std::vector<Bucket>>({QStringLiteral("buckets")},
                                           std::function<std::vector<Bucket>(GardenDatabase&)>(
                                               [](GardenDatabase& db) { return BucketService(db).all(); }));
}

std::vector<Bucket> BucketService::all() const {
    return readableRows<Bucket>(m_db.select(QStringLiteral("SELECT * FROM buckets ORDER BY name, id")),
                                QStringLiteral("bucket"), QStringLiteral("Buckets"));
}

std::optional<Bucket> BucketService::get(const QString& id) const {
    return m_db.buckets().findById(id);
}

void BucketService::save(const BucketInput& input) {
    const QString name = input.name.trimmed();
    if (name.isEmpty())
        throw std::invalid_argument("A bucket needs a name.");
    if (!std::isfinite(input.heightIn) || input.heightIn <= 0)
        throw std::invalid_argument("A bucket's height must be a number above 0.");
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        const auto existing = get(input.id);
        const QDateTime created = existing ? existing->createdAt : input.createdAt.value_or(now);
        m_db.buckets().insertOnConflictUpdate(
            BucketsCompanion{.id = input.id,
                             .name = name,
                             .heightIn = input.heightIn,
                             .calibrationPointsJson = encodePoints(input.points),
                             .createdAt = created,
                             .updatedAt = now});
        // A bucket saved again under a deleted id must not be deleted again by a peer.
        TombstoneRepository(m_db).forget(QStringLiteral("buckets"), input.id);
    });
}

bool BucketService::deleteBucket(const QString& id) {
    return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("buckets"), id);
}

std::vector<CalibrationPoint> BucketCalibration::pointsFor(const Bucket& bucket) {
    return decodePoints(bucket.calibrationPointsJson);
}

std::vector<CalibrationPoint> BucketCalibration::decodePoints(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    const BucketJson list = BucketJson::parse(text.toStdString(), nullptr, false);
    if (list.is_discarded() || !list.is_array())
        return {};
    std::vector<CalibrationPoint> points;
    try {
        for (const auto& element : list)
            if (const auto point = CalibrationPoint::fromJson(element); point && usablePoint(*point))
                points.push_back(*point);
    } catch (const SpoiltCalibration&) {
        return {};
    }
    sortByHeight(points);
    return points;
}

QString BucketCalibration::encodePoints(std::vector<CalibrationPoint> points) {
    sortByHeight(points);
    BucketJson list = BucketJson::array();
    for (const CalibrationPoint& p : points)
        list.push_back(p.toJson());
    return QString::fromStdString(list.dump());
}

BucketLookup BucketCalibration::lookup(std::vector<CalibrationPoint> points, double heightIn) {
    std::erase_if(points, [](const CalibrationPoint& p) { return !usablePoint(p); });
    if (points.empty())
        return {.gallons = 0, .noCalibration = true};
    if (!std::isfinite(heightIn) || heightIn <= 0)
        return {};
    sortByHeight(points);
    const CalibrationPoint& lowest = points.front();
    if (heightIn <= lowest.h)
        return {.gallons = heightIn / lowest.h * lowest.v};
    const auto upper = std::find_if(points.begin(), points.end(),
                                    [heightIn](const CalibrationPoint& p) { return p.h >= heightIn; });
    if (upper != points.end()) {
        // The point before has a lower height (the first at or above was searched for).
        const CalibrationPoint& a = *(upper - 1);
        const CalibrationPoint& b = *upper;
        return {.gallons = a.v + (heightIn - a.h) / (b.h - a.h) * (b.v - a.v)};
    }
    // Past the top: along the last segment that rises, so two top points at one height never
    // divide by zero; from the empty bucket when no lower point is left.
    const CalibrationPoint& last = points.back();
    CalibrationPoint previous{0, 0};
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (it->h < last.h) {
            previous = *it;
            break;
        }
    const double slope = (last.v - previous.v) / (last.h - previous.h);
    return {.gallons = last.v + (heightIn - last.h) * slope, .extrapolated = true};
}

} // namespace vd
