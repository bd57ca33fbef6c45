#pragma once

#include "data/services/apiary/public/bucket_calibration.h"
#include "data/stream/query_stream.h"
#include "data/tables/buckets_table.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The saved honey buckets and their calibration: heights in inches, volumes in US gallons.
class BucketService : public BucketCalibration {
public:
    explicit BucketService(GardenDatabase& db)
        : m_db(db) {}

    // Every bucket by name; re-run on every change of the buckets table.
    std::shared_ptr<QueryStream<std::vector<Bucket>>> watchAll() const;
    std::vector<Bucket> all() const;
    std::optional<Bucket> get(const QString& id) const;
    // Inserts, or updates the row of that id. A blank name or a height that is not a positive
    // number is refused.
    void save(const BucketInput& input);
    // Deletes the row with a tombstone that carries it, so that it can be restored and paired
    // devices delete it too. False when there was no such bucket.
    bool deleteBucket(const QString& id);

private:
    GardenDatabase& m_db;
};

} // namespace vd
