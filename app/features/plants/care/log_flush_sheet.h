#pragma once

#include "data/enums.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vd {

class OutlinedField;

// Logs one harvest (flush) of a mushroom planting: its day, an optional yield in g, oz or lb and
// notes. A negative yield is refused with a reason; a failed write says so and keeps everything
// typed.
class LogFlushSheet : public QWidget {
    Q_OBJECT
public:
    LogFlushSheet(QString plantingId, ProviderContainer* container, QWidget* parent = nullptr);

    // Why a harvest of this yield cannot be saved; empty when it can.
    static QString rejection(std::optional<double> yield);

    QDate date() const { return m_date; }
    void setDate(const QDate& date);

Q_SIGNALS:
    void saved();

private:
    void buildUi();
    void save();

    QString m_plantingId;
    ConsumerRef m_ref;
    QDate m_date;

    QPushButton* m_dateButton = nullptr;
    OutlinedField* m_yield = nullptr;
    QComboBox* m_unitCombo = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
};

// Shows the sheet over `context`; true once a harvest was stored.
QCoro::Task<bool> openLogFlushSheet(QWidget* context, ProviderContainer* container, QString plantingId);

} // namespace vd
