#pragma once

#include "data/db/table_watch.h"

#include <functional>
#include <memory>

class QObject;

namespace vd {

class GardenDatabase;

// Changes to the file, for what must be rebuilt when tables change but reads nothing itself.
class ChangesApi {
public:
    explicit ChangesApi(std::shared_ptr<GardenDatabase> db);

    // Calls `onChange` on `context`'s thread, at most once per event-loop turn, after a write
    // made a change `tables` follows, for as long as `context` lives.
    void whenTablesChange(const TableWatch& tables, QObject* context, std::function<void()> onChange) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
