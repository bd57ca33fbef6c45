#include "features/reports/domain_breakeven_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/reference/currency_by_country.h"
#include "data/services/finance/finance_labels.h"
#include "features/reports/reports_providers.h"
#include "l10n/app_localizations.h"
#include "shared/report_frame.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

QString breakevenWhole(const Money& amount) {
    return QChar(0x2066) + moneyFormat(amount.currencyCode()).formatWhole(amount) + QChar(0x2069);
}

// The running net as a line over a zero line, oldest at the reading start; nothing under two
// points.
class BreakevenLineChart : public QWidget {
public:
    BreakevenLineChart(std::vector<double> values, QWidget* parent)
        : QWidget(parent)
        , m_values(std::move(values)) {
        setObjectName(QStringLiteral("breakevenChart"));
        setFixedHeight(160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_values.size() < 2)
            return;
        const auto& s = activeColorScheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto [lo, hi] = std::minmax_element(m_values.begin(), m_values.end());
        const double low = std::min(0.0, *lo);
        const double high = std::max(0.0, *hi);
        const double span = high - low > 0 ? high - low : 1;
        const QRectF area = QRectF(rect()).adjusted(4, 8, -4, -8);
        const auto yOf = [&](double v) { return area.bottom() - (v - low) / span * area.height(); };
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const auto xOf = [&](std::size_t i) {
            const double f = double(i) / double(m_values.size() - 1);
            return rtl ? area.right() - f * area.width() : area.left() + f * area.width();
        };
        p.setPen(QPen(s.outlineVariant, 1, Qt::DashLine));
        p.drawLine(QPointF(area.left(), yOf(0)), QPointF(area.right(), yOf(0)));
        QPainterPath line;
        for (std::size_t i = 0; i < m_values.size(); ++i)
            i == 0 ? line.moveTo(xOf(i), yOf(m_values[i])) : line.lineTo(xOf(i), yOf(m_values[i]));
        p.setPen(QPen(m_values.back() >= 0 ? s.primary : s.error, 2));
        p.drawPath(line);
    }

private:
    std::vector<double> m_values;
};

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
    m_ref.listen(domainBreakevenProvider(domain),
                 [this](const AsyncValue<DomainBreakeven>& v) { showBreakeven(v); });
}

void DomainBreakevenScreen::showBreakeven(const AsyncValue<DomainBreakeven>& value) {
    if (value.hasError() && !value.isLoading())
        return m_states->showError(friendlyError(value.errorPtr()));
    if (!value.hasValue())
        return;
    const DomainBreakeven& b = value.value();
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    delete m_body;
    m_body = new QWidget(m_column->parentWidget());
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(spacing::l);
    m_column->insertWidget(0, m_body);
    m_points = int(b.points.size());
    if (!b.points.empty()) {
        auto* banner = new ReportStatusBanner(m_body);
        banner->set(t.breakevenNetSoFar(breakevenWhole(b.netToDate)), s.outline, QString());
        setLabelColor(banner->findChild<QLabel*>(QStringLiteral("reportStatusText")), s.onSurface);
        body->addWidget(banner);
        auto* card = new ReportSectionCard(QString(), QString(), m_body);
        std::vector<double> values;
        for (const CumulativePoint& point : b.points)
            values.push_back(double(point.cumulative.minorUnits()));
        card->body()->addWidget(new BreakevenLineChart(std::move(values), card));
        body->addWidget(card);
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
    m_states->showContent();
}

QString DomainBreakevenScreen::state() const {
    return m_states->state();
}

QStringList DomainBreakevenScreen::texts() const {
    QStringList out;
    if (m_body)
        for (QLabel* label : m_body->findChildren<QLabel*>())
            if (!label->isHidden() && !label->text().isEmpty())
                out << label->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    return out;
}

int DomainBreakevenScreen::chartPoints() const {
    return m_points;
}

} // namespace vd
