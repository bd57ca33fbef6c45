/*
 * Draws the finance card and keeps it current from provider subscriptions. One set, in
 * m_subscriptions, lasts as long as the card and follows the currency, the insights scope and the
 * latest break-even; the other, in m_scoped, is replaced by followScope() whenever the scope
 * changes. Their callbacks store the newest values in members, and refresh() redraws the net line
 * and the bars from those members alone, so the values may arrive in any order. The break-even
 * note is updated directly by its own callback.
 */
#include "features/finance/finance_chart_card.h"

#include "data/reference/currency_by_country.h"
#include "data/services/finance/public/finance_labels.h"
#include "features/finance/log_finance_entry_sheet.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/charts/finance_net_bars.h"
#include "shared/icons.h"
#include "shared/providers/expansion_planner_providers.h"
#include "shared/providers/finance_providers.h"
#include "shared/providers/insights_scope.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

namespace {

const AppLocalizations& cardTexts() {
    return AppLocalizations::ofOrTemplate();
}

// With its cents, as the Finances screen shows the same month.
QString cardExact(const Money& m) {
    return QChar(0x2066) + moneyFormat(m.currencyCode()).format(m) + QChar(0x2069);
}

// Takes the scope by value, because the coroutine outlives the click that started it and the
// card's m_scope may change while the sheet is open.
QCoro::Task<> cardEntrySheet(QPointer<QWidget> context, std::optional<QString> scope) {
    if (!context)
        co_return;
    LogFinanceEntryOptions options;
    options.scope = scope;
    auto sheet = showLogFinanceEntrySheet(context.data(), std::move(options));
    co_await sheet;
}

} // namespace

FinanceChartCard::FinanceChartCard(ProviderContainer* container, QWidget* parent)
    : RoundedBox(activeColorScheme().surfaceContainerHigh, 12, parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("financeChartCard"));
    setCursor(Qt::PointingHandCursor);
    const auto& t = cardTexts();
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    column->setSpacing(spacing::s);
    auto* header = new QHBoxLayout;
    header->setSpacing(spacing::m);
    header->addWidget(Icons::label(QStringLiteral("receipt_long"), 22, s.primary, this));
    header->addWidget(typeLabel(t.financeTitle(), TypeRole::titleMedium, s.onSurface, this), 1);
    // The arrow points towards the end of the line; the direction is read once, when the card is
    // built.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    header->addWidget(Icons::label(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20,
                                   s.outline, this));
    column->addLayout(header);
    m_net = typeLabel(QString(), TypeRole::bodyLarge, s.onSurface, this);
    m_net->setObjectName(QStringLiteral("financeCardNet"));
    column->addWidget(m_net);
    column->addWidget(typeLabel(t.financeCardLastSix(), TypeRole::labelMedium, s.outline, this));
    m_barsBox = new QVBoxLayout;
    m_barsBox->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_barsBox);
    m_note = new RoundedBox(withAlpha(s.primary, 0.08), 8, this);
    auto* noteRow = new QHBoxLayout(m_note);
    noteRow->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    noteRow->setSpacing(spacing::s);
    noteRow->addWidget(Icons::label(QStringLiteral("check_circle"), 16, s.primary, m_note));
    m_noteText = typeLabel(QString(), TypeRole::bodySmall, s.primary, m_note);
    m_noteText->setObjectName(QStringLiteral("financeCardNote"));
    m_noteText->setWordWrap(true);
    noteRow->addWidget(m_noteText, 1);
    // Stays hidden until a break-even arrives.
    m_note->hide();
    column->addWidget(m_note);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    setSurfaceRole(divider, SurfaceRole::outlineVariant, 0);
    column->addWidget(divider);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(spacing::m);
    auto* add = kitButton(ButtonRole::text, t.financeCardAddEntry(), this, QStringLiteral("add"),
                          QStringLiteral("financeCardAddEntry"));
    // Ignored drops the width hint of the label, so with equal stretch both buttons get half the
    // row however long their translated texts are.
    add->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(add, &QPushButton::clicked, this, [this] { cardEntrySheet(this, m_scope); });
    auto* invest = kitButton(ButtonRole::text, t.financeInvestments(), this, QStringLiteral("calculate"),
                             QStringLiteral("financeCardInvestments"));
    invest->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The hook is looked up again at each click instead of being captured when the card is built.
    connect(invest, &QPushButton::clicked, this, [this] {
        if (const auto& open = HomeServices::instance().openInvestments)
            open(this, QString());
    });
    // Decided once, here: a hook installed after the card is built does not make the button
    // appear. While it is hidden, the add button takes the whole row.
    invest->setVisible(bool(HomeServices::instance().openInvestments));
    buttons->addWidget(add, 1);
    buttons->addWidget(invest, 1);
    column->addLayout(buttons);
    // With no container there are no subscriptions to call refresh(), so the card is drawn once
    // here, without totals and with no bars.
    if (!m_container) {
        refresh();
        return;
    }
    auto& c = *m_container;
    m_subscriptions.push_back(c.listen(
        effectiveCurrencyProvider,
        [this](const QString& code) {
            m_currency = code;
            refresh();
        },
        true));
    m_subscriptions.push_back(c.listen(
        insightsScopePropertyIdProvider, [this](const std::optional<QString>& scope) { followScope(scope); },
        true));
    m_subscriptions.push_back(c.listen(
        mostRecentBreakevenProvider,
        [this](const std::optional<DomainBreakevenWithSavings>& latest) {
            // The note disappears again when the provider no longer has a break-even.
            m_note->setVisible(latest.has_value());
            if (latest)
                m_noteText->setText(cardTexts().financeCardPaidFor(
                    FinanceLabels::domainLabel(latest->breakeven.domain),
                    FinanceLabels::timeAgo(*latest->crossedAtWithSavings, Clock::now(),
                                           cardTexts().localeName())));
        },
        true));
}

// The subscription vectors are members and go before the QWidget base deletes the child labels, so
// the widgets the callbacks write to outlive the subscriptions.
FinanceChartCard::~FinanceChartCard() = default;

// Runs only from a subscription made in the constructor after m_container was tested, which is why
// it uses the pointer without a test of its own.
void FinanceChartCard::followScope(const std::optional<QString>& scope) {
    m_scope = scope;
    // The old subscriptions go first and the stored values with them, so that figures of the
    // previous scope are neither delivered late nor shown under the new one.
    m_scoped.clear();
    m_totals.reset();
    m_months.clear();
    auto& c = *m_container;
    m_scoped.push_back(c.listen(
        scopedFinanceMonthTotalsProvider(scope),
        [this](const AsyncValue<FinanceTotals>& v) {
            // A state without a value, such as loading or an error, keeps the last figures of this
            // scope on the card.
            if (v.hasValue())
                m_totals = v.value();
            refresh();
        },
        true));
    m_scoped.push_back(c.listen(
        financeMonthlyNetProvider(scope),
        [this](const AsyncValue<std::vector<FinanceMonthNet>>& v) {
            if (v.hasValue())
                m_months = v.value();
            refresh();
        },
        true));
}

void FinanceChartCard::refresh() {
    Money net(m_currency);
    // If there are no totals yet, or the subtraction gives no result, the net stays the Money
    // built from the currency code alone.
    if (m_totals)
        net = m_totals->sales.sumOf(m_currency).minus(m_totals->expenses.sumOf(m_currency)).value_or(net);
    m_net->setText(cardTexts().financeCardNet(cardExact(net)));
    static const char* const kInitials[] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
    std::vector<FinanceNetBarItem> items;
    for (const FinanceMonthNet& m : m_months) {
        // Turns minor units into the plain number that sets the bar height: 12345 with 2 digits
        // gives 123.45, and 500 with 0 digits stays 500.
        const double value = double(m.net.minorUnits()) / std::pow(10.0, m.net.digits());
        // Months count from 1, the array from 0: March is 3, so index 2 and "M".
        items.push_back({QString::fromLatin1(kInitials[(m.month - 1) % 12]),
                         DateFormats::format(QDateTime(QDate(m.year, m.month, 1), QTime(12, 0)),
                                             DateFormats::Skeleton::yMMMM),
                         value, moneyFormat(m.net.currencyCode()).formatWhole(m.net)});
    }
    // The bars are built anew on each refresh. Deleting the old widget also takes it out of
    // m_barsBox, so the layout holds one at a time; on the first call the pointer is null and
    // delete does nothing.
    delete m_bars;
    m_bars = new FinanceNetBars(std::move(items), 44, this);
    m_barsBox->addWidget(m_bars);
}

// Strips the direction isolates that cardExact() puts around the amount, leaving the text as it is
// read.
QString FinanceChartCard::netText() const {
    return m_net->text().remove(QChar(0x2066)).remove(QChar(0x2069));
}

QString FinanceChartCard::noteText() const {
    // isHidden() is true only if the note itself was hidden, so the text is also returned while
    // the card is not yet on screen; isVisible() would fail there.
    return m_note->isHidden() ? QString() : m_noteText->text();
}

std::vector<double> FinanceChartCard::barValues() const {
    std::vector<double> out;
    if (m_bars)
        for (const auto& item : m_bars->items())
            out.push_back(item.value);
    return out;
}

// Clicks on the two buttons are consumed by them and do not arrive here, while those on labels and
// empty space do. Qt delivers the release to the widget that was pressed, even with the pointer
// elsewhere, so sliding off the card before letting go cancels the tap.
void FinanceChartCard::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint()))
        return;
    if (Page* page = HomeTabPages::createPage(ShellPage::finances))
        HomeTabPages::pushFrom(this, page);
}

} // namespace vd
