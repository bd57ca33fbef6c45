#pragma once

#include "data/services/finance/public/domain_breakeven.h"
#include "shared/providers/provider_container.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimeZone>
#include <QWidget>
#include <optional>
#include <utility>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vd {

class OutlinedField;
class RoundedBox;
struct ColorScheme;

// The wording of a payback estimate and its colour: none without a one-time cost or a gain, the
// "decades" line past 240 months, else the months rounded (halves away from zero).
std::pair<QString, QColor> expansionResultDisplay(const ColorScheme& colors, std::optional<double> months,
                                                  std::optional<double> oneTimeCost);

// The form of a planned expansion, new or edited, with the live estimate of its payback. Nothing
// is written before SAVE or a confirmed delete; a failed write shows its message and keeps every
// field as typed.
class ExpansionScenarioSheet : public QWidget {
    Q_OBJECT
public:
    explicit ExpansionScenarioSheet(std::optional<ExpansionScenario> existing,
                                    ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    QString estimateText() const;
    bool canSave() const;
    bool isSaving() const { return m_saving; }
    QCoro::Task<> save();
    QCoro::Task<> confirmAndDelete();

Q_SIGNALS:
    void finished(bool saved);

private:
    void refresh();
    void rebuildDomains();
    void showMessage(const QString& text);
    QString currency() const;

    QPointer<ProviderContainer> m_container;
    std::optional<ExpansionScenario> m_existing;
    std::optional<FinanceDomain> m_domain;
    QString m_currency = QStringLiteral("USD");
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    QString m_newId;
    bool m_saving = false;
    bool m_done = false;

    OutlinedField* m_name = nullptr;
    QWidget* m_domains = nullptr;
    OutlinedField* m_oneTime = nullptr;
    OutlinedField* m_annualCost = nullptr;
    OutlinedField* m_savings = nullptr;
    OutlinedField* m_sales = nullptr;
    RoundedBox* m_estimateBox = nullptr;
    QLabel* m_estimate = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
};

// Completes with true after a save, false after a delete or a dismissal.
QCoro::Task<bool> showExpansionScenarioSheet(QWidget* context, std::optional<ExpansionScenario> existing = {},
                                             ProviderContainer* container = nullptr);

} // namespace vd
