#pragma once

#include "data/services/finance/public/equipment_api.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QToolButton;

namespace vd {

class ProviderContainer;

// One machine: its details and cost to date, its service history, edit, log a service, delete.
// A failed deletion leaves the page open with its message.
class EquipmentDetailScreen : public Page {
    Q_OBJECT
public:
    explicit EquipmentDetailScreen(QString equipmentId, ProviderContainer* container = nullptr,
                                   QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showRecord();
    void showLogs();
    QCoro::Task<> confirmDelete();
    void placeLogButton();

    QString m_id;
    ConsumerRef m_ref;
    std::optional<EquipmentData> m_record;
    std::optional<std::vector<EquipmentServiceLog>> m_logs;
    QString m_logsError;
    std::optional<Money> m_cost;
    QString m_currency;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_details = nullptr;
    QVBoxLayout* m_logList = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_logService = nullptr;
    QToolButton* m_edit = nullptr;
    bool m_deleting = false;
};

} // namespace vd
