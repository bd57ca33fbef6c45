#pragma once

#include "data/services/backup/public/backup_api.h"
#include "shared/page.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace vd {

class ProviderContainer;
class RestoreScreenStates;

// "Recently deleted": the plant and animal rows deleted in the last 90 days, newest first, each
// put back with a tap or dropped for good. Follows the tombstones as they change.
class RecentlyDeletedScreen : public Page {
    Q_OBJECT
public:
    explicit RecentlyDeletedScreen(ProviderContainer* container, QWidget* parent = nullptr);

    // "Planting: Tomato" for an item, as its card shows it.
    static QString itemTitle(QWidget* view, const TrashItem& item);
    QCoro::Task<> restore(TrashItem item);
    QCoro::Task<> purge(TrashItem item);

private:
    // Follows the tombstones (again, after a failed read).
    void watch();
    void show(const std::vector<TrashItem>& items);
    void say(const QString& text);

    QPointer<ProviderContainer> m_container;
    std::shared_ptr<QueryStream<std::vector<TrashItem>>> m_stream;
    RestoreScreenStates* m_states = nullptr;
};

} // namespace vd
