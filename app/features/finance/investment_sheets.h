#pragma once

#include "data/services/finance/public/domain_breakeven.h"
#include "shared/providers/provider_container.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimeZone>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace vd {

class OutlinedField;

// The form of an investment the user already has: a started scenario with its domain, start, the
// cost of getting started and the household savings it brings. Nothing is written before the
// main button or a confirmed delete; a failed write shows its message and keeps what was typed.
class RetroactiveInvestmentSheet : public QWidget {
    Q_OBJECT
public:
    RetroactiveInvestmentSheet(std::optional<FinanceDomain> domain, std::optional<ExpansionScenario> existing,
                               ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    bool canSave() const;
    QDateTime startDate() const { return m_startDate; }
    void setStartDay(const QDate& day);
    QCoro::Task<> save();
    QCoro::Task<> confirmAndDelete();

Q_SIGNALS:
    void finished(bool saved);

private:
    void rebuildDomains();
    void refresh();
    void showMessage(const QString& text);
    QString currency() const;

    QPointer<ProviderContainer> m_container;
    std::optional<ExpansionScenario> m_existing;
    std::optional<FinanceDomain> m_domain;
    QDateTime m_startDate;
    QString m_currency = QStringLiteral("USD");
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    QString m_newId;
    bool m_saving = false;
    bool m_done = false;

    OutlinedField* m_name = nullptr;
    QWidget* m_domains = nullptr;
    QPushButton* m_dateButton = nullptr;
    OutlinedField* m_cost = nullptr;
    OutlinedField* m_savings = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
};

// Turns a planned scenario into a started one: a start day and a domain.
class StartTrackingSheet : public QWidget {
    Q_OBJECT
public:
    StartTrackingSheet(ExpansionScenario scenario, ProviderContainer* container = nullptr,
                       QWidget* parent = nullptr);
    bool canStart() const { return m_domain.has_value() && !m_saving; }
    void setStartDay(const QDate& day);
    QCoro::Task<> start();

Q_SIGNALS:
    void finished(bool started);

private:
    void rebuildDomains();

    QPointer<ProviderContainer> m_container;
    ExpansionScenario m_scenario;
    std::optional<FinanceDomain> m_domain;
    QDateTime m_startDate;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    bool m_saving = false;
    QWidget* m_domains = nullptr;
    QPushButton* m_dateButton = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_start = nullptr;
};

// "Planning ahead, or already have it?": the scenario sheet or the investment sheet; true when
// something was saved.
QCoro::Task<bool> showAddInvestmentSheet(QWidget* context, ProviderContainer* container = nullptr);
QCoro::Task<bool> showRetroactiveInvestmentSheet(QWidget* context, std::optional<FinanceDomain> domain = {},
                                                 std::optional<ExpansionScenario> existing = {},
                                                 ProviderContainer* container = nullptr);
QCoro::Task<bool> showStartTrackingDialog(QWidget* context, ExpansionScenario scenario,
                                          ProviderContainer* container = nullptr);

} // namespace vd
