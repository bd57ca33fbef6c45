#include "features/reports/domain_breakeven_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/reference/currency_by_country.h"
#include "data/services/finance/public/finance_labels.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/buttons.h"
#include "shared/charts/recovery_line_chart.h"
#include "shared/providers/expansion_planner_providers.h"
#include "shared/report_frame.h"
#include "shared/rounded_box.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

QString breakevenWhole(const Money& amount) {
    return QChar(0x2066) + moneyFormat(amount.currencyCode()).formatWhole(amount) + QChar(0x2069);
}

QString breakevenDate(const QDateTime& at) {
    return DateFormats::yMMMd(at.toLocalTime());
}

QWidget* breakevenChartCard(const std::vector<CumulativePoint>& points, QWidget* parent) {
    auto* card = new ReportSectionCard(QString(), QString(), parent);
    card->body()->addWidget(new RecoveryLineChart(
        points, [](const Money& m) { return moneyFormat(m.currencyCode()).formatWhole(m); }, card));
    return card;
}

} // namespace

DomainBreakevenScreen::DomainBreakevenScreen(FinanceDomain domain, ProviderContainer* container,
                                             QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate(parent).reportsBreakevenTitle(FinanceLabels::domainLabel(domain)),
           parent)
    , m_domain(domain)
    , m_ref(container) {
    setObjectName(QStringLiteral("domainBreakevenScreen"));
    m_content = new QWidget(this);
    auto* outer = new QVBoxLayout(m_content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(makeScrollingColumn(
        m_content, m_column, QMargins(spacing::l, spacing::l, spacing::l, spacing::l), spacing::l, 840));
    m_column->addStretch(1);
    m_states = new ReportStateView(m_content, this);
    setBody(m_states);
    m_states->showLoading();
    m_ref.listen(domainRecoveryLedgerProvider(domain),
                 [this](const AsyncValue<DomainRecoveryLedger>& v) { showLedger(v); });
    m_ref.listen(domainBreakevenProvider(domain), [this](const AsyncValue<DomainBreakevenWithSavings>& v) {
        m_breakeven = v;
        if (!m_hasInvestments && m_body)
            showNoInvestment(v);
    });
}

QWidget* DomainBreakevenScreen::freshBody() {
    replaceReportBody(m_body, m_column, spacing::l);
    return m_body;
}

void DomainBreakevenScreen::showLedger(const AsyncValue<DomainRecoveryLedger>& value) {
    if (value.hasError() && !value.isLoading())
        return m_states->showError(friendlyError(value.errorPtr()));
    if (!value.hasValue())
        return;
    const DomainRecoveryLedger& ledger = value.value();
    m_hasInvestments = !ledger.recoveries.empty();
    if (!m_hasInvestments) {
        freshBody();
        if (m_breakeven)
            showNoInvestment(*m_breakeven);
        return;
    }
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    auto* body = static_cast<QVBoxLayout*>(freshBody()->layout());
    auto* banner = new ReportStatusBanner(m_body);
    if (const auto crossed = ledger.crossedAt())
        banner->set(t.breakevenPaidFor(breakevenDate(*crossed)), s.primary, QStringLiteral("check_circle"));
    else
        banner->set(t.breakevenNotYet(breakevenWhole(ledger.totalRemaining())), s.error,
                    QStringLiteral("trending_flat"));
    body->addWidget(banner);
    body->addWidget(breakevenChartCard(ledger.points, m_body));
    m_points = int(ledger.points.size());
    if (ledger.recoveries.size() >= 2) {
        auto* list = new QWidget(m_body);
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        column->addWidget(typeLabel(t.breakevenByInvestment(), TypeRole::titleSmall, s.onSurface, list));
        for (const InvestmentRecovery& r : ledger.recoveries) {
            auto* row = new QHBoxLayout;
            auto* name = typeLabel(r.scenario.name, TypeRole::bodyMedium, s.onSurface, list);
            name->setWordWrap(true);
            row->addWidget(name, 1);
            QLabel* standing =
                r.paidBackAt ? typeLabel(t.breakevenPaidFor(breakevenDate(*r.paidBackAt)),
                                         TypeRole::bodyMedium, s.primary, list)
                             : typeLabel(breakevenWhole(r.remaining), TypeRole::bodyMedium, s.error, list);
            QFont bold = standing->font();
            bold.setWeight(QFont::DemiBold);
            standing->setFont(bold);
            standing->setObjectName(QStringLiteral("investmentStanding"));
            standing->setWordWrap(false);
            row->addWidget(standing);
            column->addLayout(row);
        }
        body->addWidget(list);
    }
    m_states->showContent();
}

void DomainBreakevenScreen::showNoInvestment(const AsyncValue<DomainBreakevenWithSavings>& value) {
    if (value.hasError() && !value.isLoading())
        return m_states->showError(friendlyError(value.errorPtr()));
    if (!value.hasValue())
        return;
    const DomainBreakeven& b = value.value().breakeven;
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    auto* body = static_cast<QVBoxLayout*>(freshBody()->layout());
    m_points = int(b.points.size());
    if (!b.points.empty()) {
        auto* banner = new ReportStatusBanner(m_body);
        banner->set(t.breakevenNetSoFar(breakevenWhole(b.netToDate)), s.outline, QString());
        setLabelColor(banner->findChild<QLabel*>(QStringLiteral("reportStatusText")), s.onSurface);
        body->addWidget(banner);
        body->addWidget(breakevenChartCard(b.points, m_body));
    } else {
        auto* none = typeLabel(t.breakevenNoEntries(), TypeRole::bodyMedium, s.outline, m_body);
        none->setObjectName(QStringLiteral("breakevenNoEntries"));
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
        body->addWidget(none);
    }
    for (const Money& other : b.notConverted.sums()) {
        if (other.isZero())
            continue;
        QString text = FinanceLabels::notConvertedText(other.abs());
        if (other.isNegative() && text.startsWith(u'+'))
            text[0] = u'-';
        body->addWidget(
            typeLabel(QChar(0x2066) + text + QChar(0x2069), TypeRole::bodySmall, s.onSurfaceVariant, m_body));
    }
    addLogOriginalCost(body);
    m_states->showContent();
}

void DomainBreakevenScreen::addLogOriginalCost(QVBoxLayout* body) {
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    auto* hint = typeLabel(t.breakevenNeverLogged(FinanceLabels::domainLabel(m_domain)), TypeRole::bodySmall,
                           s.outline, m_body);
    hint->setWordWrap(true);
    body->addWidget(hint);
    const auto& open = HomeServices::instance().openInvestments;
    auto* log = kitButton(ButtonRole::outlined, t.breakevenLogOriginalCost(), m_body,
                          QStringLiteral("savings"), QStringLiteral("logOriginalCost"));
    log->setVisible(bool(open));
    connect(log, &QPushButton::clicked, this, [this] {
        if (const auto& open = HomeServices::instance().openInvestments)
            open(this, enumName(m_domain));
    });
    body->addWidget(log, 0, startAlignment());
}

QString DomainBreakevenScreen::state() const {
    return m_states->state();
}

QStringList DomainBreakevenScreen::texts() const {
    QStringList out;
    if (m_body)
        for (QLabel* label : m_body->findChildren<QLabel*>())
            if (!label->isHidden() && !label->text().isEmpty() &&
                label->objectName() != QStringLiteral("recoveryAxisLabel") &&
                !label->parentWidget()->inherits("vd::RecoveryLineChart") &&
                label->parentWidget()->objectName() != QStringLiteral("recoveryLineChart"))
                out << label->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    return out;
}

int DomainBreakevenScreen::chartPoints() const {
    return m_points;
}

} // namespace vd
