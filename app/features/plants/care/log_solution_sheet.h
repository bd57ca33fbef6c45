#pragma once

#include "data/enums.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vd {

class OutlinedField;

// Logs one entry of a hydroponic planting's nutrient solution: a reading, a top-up, a change, an
// adjustment or a flush, on a day up to today. A reading needs an EC, pH or temperature; values
// no solution can have are refused with a reason. A failed write says so and keeps everything
// typed.
class LogSolutionSheet : public QWidget {
    Q_OBJECT
public:
    LogSolutionSheet(QString plantingId, std::optional<HydroSystem> system, ProviderContainer* container,
                     QWidget* parent = nullptr);

    // The values a save would store, each none when blank or not a number.
    struct Reading {
        HydroSolutionAction action = HydroSolutionAction::reading;
        std::optional<double> ec = std::nullopt;
        std::optional<double> ph = std::nullopt;
        std::optional<double> tempC = std::nullopt;
        std::optional<double> water = std::nullopt;
    };
    // Why the entry cannot be saved; empty when it can.
    static QString rejection(const Reading& reading);
    // Whether the action records water added.
    static bool addsWater(HydroSolutionAction action);

    QDate date() const { return m_date; }
    void setDate(const QDate& date);
    void setAction(HydroSolutionAction action);

Q_SIGNALS:
    // The entry was stored.
    void saved();

private:
    void buildUi();
    void showAction();
    void save();
    void clearError();

    QString m_plantingId;
    std::optional<HydroSystem> m_system;
    ConsumerRef m_ref;
    HydroSolutionAction m_action = HydroSolutionAction::reading;
    QDate m_date;

    QPushButton* m_dateButton = nullptr;
    QComboBox* m_actionCombo = nullptr;
    OutlinedField* m_ec = nullptr;
    OutlinedField* m_ph = nullptr;
    OutlinedField* m_temp = nullptr;
    QWidget* m_waterRow = nullptr;
    OutlinedField* m_water = nullptr;
    QComboBox* m_unitCombo = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
};

// Shows the sheet over `context`; true once an entry was stored.
QCoro::Task<bool> openLogSolutionSheet(QWidget* context, ProviderContainer* container, QString plantingId,
                                       std::optional<HydroSystem> system);

} // namespace vd
