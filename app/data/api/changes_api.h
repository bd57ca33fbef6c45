#pragma once

#include <QSet>
#include <QString>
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
    // touched one of `tables`, for as long as `context` lives.
    void whenTablesChange(const QSet<QString>& tables, QObject* context,
                          std::function<void()> onChange) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
