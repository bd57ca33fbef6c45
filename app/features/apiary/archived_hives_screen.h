#pragma once

#include "data/services/apiary/public/archived_hives_window.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListView;

namespace vd {

class ArchivedHiveListModel;

// The hives out of service, newest archive first; each opens its read-only page. The list is a
// model and view over windows of the archived hives read in that order, the next read as the list
// nears its end; each window follows the hives' changes.
class ArchivedHivesScreen : public Page {
    Q_OBJECT
public:
    explicit ArchivedHivesScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~ArchivedHivesScreen() override;

private:
    struct Window;
    void openWindow(std::optional<ArchivedHiveCursor> after);
    void showRows();
    void showMoreWhenNearEnd();
    ConsumerRef m_ref;
    QLabel* m_message = nullptr;
    QListView* m_list = nullptr;
    ArchivedHiveListModel* m_model = nullptr;
    // The windows read, in the list's order.
    std::vector<std::unique_ptr<Window>> m_windows;
};

} // namespace vd
