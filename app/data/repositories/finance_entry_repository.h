#pragma once

namespace vd {

class GardenDatabase;
struct FinanceEntriesCompanion;

// Finance entries written with their owning property stamped first.
class FinanceEntryRepository {
public:
    explicit FinanceEntryRepository(GardenDatabase& database)
        : m_db(database) {}

    // A given property (even a null one) is kept; otherwise the property of the related planting,
    // hive, flock, animal or equipment, else the active property.
    void insert(const FinanceEntriesCompanion& values);

private:
    GardenDatabase& m_db;
};

} // namespace vd
