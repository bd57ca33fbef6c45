#pragma once

#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QDate>
#include <QDateTime>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace vd {

class ChoiceDropDown;
class SegmentedButton;

// Hives a caught swarm: the queen who left moves into a new hive made here (in the swarmed
// hive's place) or into an existing hive without a queen. One write per press of SAVE.
class CatchSwarmScreen : public Page {
    Q_OBJECT
public:
    CatchSwarmScreen(QString swarmEventId, QString swarmedHiveId, QString swarmedHiveLabel,
                     QString queenLabel, QDateTime swarmDate, ProviderContainer* container = nullptr,
                     QWidget* parent = nullptr);

    QPushButton* saveButton() const { return m_save; }
    QLabel* errorLabel() const { return m_error; }

private:
    void updateSave();
    void save();

    QString m_eventId;
    QString m_swarmedHiveId;
    ConsumerRef m_ref;
    QDate m_established;
    bool m_saving = false;
    QPushButton* m_save = nullptr;
    QLabel* m_error = nullptr;
    SegmentedButton* m_mode = nullptr;
    QStackedWidget* m_modes = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_yard = nullptr;
    ChoiceDropDown* m_type = nullptr;
    QStackedWidget* m_existing = nullptr;
    QLabel* m_existingError = nullptr;
    ChoiceDropDown* m_target = nullptr;
};

} // namespace vd
