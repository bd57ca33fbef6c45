/*
 * Declares the form for a single service event and the coroutine that shows it over another
 * widget.
 */
#pragma once

#include "data/services/finance/public/equipment_api.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vd {

class OutlinedField;
class ProviderContainer;

// One dated service event of a machine. A failed save keeps the sheet open with its message.
class ServiceLogSheet : public QWidget {
    Q_OBJECT
public:
    explicit ServiceLogSheet(EquipmentData equipment, ProviderContainer* container = nullptr,
                             QWidget* parent = nullptr);

Q_SIGNALS:
    // Emitted with true after a successful write; a failed write emits nothing.
    void finished(bool saved);

private:
    QCoro::Task<> save();

    EquipmentData m_equipment;
    ConsumerRef m_ref;
    // The moment the form was created, until a day is picked; then noon of that day.
    QDateTime m_when;
    OutlinedField* m_description = nullptr;
    QPushButton* m_dateButton = nullptr;
    OutlinedField* m_cost = nullptr;
    QCheckBox* m_expense = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_save = nullptr;
};

// Resolves when the sheet closes: true if the event was stored, false otherwise.
QCoro::Task<bool> showServiceLogSheet(QWidget* context, EquipmentData equipment,
                                      ProviderContainer* container = nullptr);

} // namespace vd
