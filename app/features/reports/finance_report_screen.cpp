#include "features/reports/finance_report_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/reference/currency_by_country.h"
#include "data/services/finance/public/finance_api.h"
#include "data/services/finance/public/finance_labels.h"
#include "data/services/reports/public/report_texts.h"
#include "data/services/reports/public/reports_api.h"
#include "features/home/home_tab_pages.h"
#include "features/reports/domain_breakeven_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/choice_drop_down.h"
#include "shared/icons.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/expansion_planner_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/finance_providers.h"
#include "shared/report_frame.h"
#include "shared/scrolling_column.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/toggle_switch.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/windowed_list_model.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

constexpr int kLedgerLogRowHeight = 60;
constexpr int kLedgerLogRows = 8;

const AppLocalizations& ledgerTexts(const QWidget* w = nullptr) {
    return AppLocalizations::ofOrTemplate(w);
}

// Isolated left to right: a sign and the code stay beside the number in Arabic.
QString ledgerIsolated(const QString& text) {
    return QChar(0x2066) + text + QChar(0x2069);
}

QString ledgerMoneyText(const Money& amount) {
    return ledgerIsolated(moneyFormat(amount.currencyCode()).format(amount));
}

// "+ 50.00 EUR, not converted", a minus for a negative sum.
QString ledgerOtherText(const Money& amount) {
    QString text = FinanceLabels::notConvertedText(amount.abs());
    if (amount.isNegative() && text.startsWith(u'+'))
        text[0] = u'-';
    return ledgerIsolated(text);
}

QStringList ledgerOthers(const MoneyTotals& totals, const QString& code) {
    QStringList lines;
    for (const Money& m : totals.otherThan(code))
        if (!m.isZero())
            lines << ledgerOtherText(m);
    return lines;
}

QLabel* ledgerLabel(const QString& text, TypeRole role, const QColor& color, QWidget* parent,
                    bool semibold = false) {
    auto* label = typeLabel(text, role, color, parent);
    label->setWordWrap(true);
    if (semibold) {
        QFont f = label->font();
        f.setWeight(QFont::DemiBold);
        label->setFont(f);
    }
    return label;
}

// Deletes the card's old body and gives it a fresh one.
QVBoxLayout* ledgerFreshBody(QWidget*& body, ReportSectionCard* card, int spacingBetween = spacing::s) {
    delete body;
    body = new QWidget(card);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacingBetween);
    card->body()->addWidget(body);
    return layout;
}

// A title (with a muted subtitle) at the start and a value at the end.
void ledgerHighlightRow(QVBoxLayout* into, QWidget* parent, const QString& title, const QString& subtitle,
                        const QString& value, const QColor& color) {
    const auto& s = activeColorScheme();
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing::m);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(ledgerLabel(title, TypeRole::bodyMedium, s.onSurface, parent));
    if (!subtitle.isEmpty())
        texts->addWidget(ledgerLabel(subtitle, TypeRole::labelSmall, s.outline, parent));
    row->addLayout(texts, 1);
    auto* amount = ledgerLabel(value, TypeRole::bodyMedium, color, parent, true);
    amount->setWordWrap(false);
    row->addWidget(amount, 0, Qt::AlignTop);
    into->addLayout(row);
}

// A domain's row of the profit by area: the same line, tappable as a whole.
QPushButton* ledgerDomainRow(QVBoxLayout* into, QWidget* parent, const QString& title, const QString& value,
                             const QColor& color) {
    const auto& s = activeColorScheme();
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("ledgerDomainRow"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(title);
    button->setProperty("listTile", true);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    row->setSpacing(spacing::m);
    auto* label = ledgerLabel(title, TypeRole::bodyMedium, s.onSurface, button);
    auto* amount = ledgerLabel(value, TypeRole::bodyMedium, color, button, true);
    amount->setWordWrap(false);
    for (QLabel* l : {label, amount})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    row->addWidget(amount, 0, Qt::AlignTop);
    button->setMinimumHeight(row->sizeHint().height());
    into->addWidget(button);
    return button;
}

// A bar of a category's amount against the scale, 6 px high, from the line's start.
class LedgerBar : public QWidget {
public:
    LedgerBar(double fraction, QColor color, QWidget* parent)
        : QWidget(parent)
        , m_fraction(std::clamp(fraction, 0.0, 1.0))
        , m_color(std::move(color)) {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, 0.12));
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        const double w = width() * m_fraction;
        const double x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(x, 0, w, height()), 3, 3);
    }

private:
    double m_fraction;
    QColor m_color;
};

// Twelve months' nets as bars over and under a middle line, the month's initial below each; the
// month and its net in a tooltip.
class LedgerMonthBars : public QWidget {
public:
    struct Month {
        QString initial;
        QString tip;
        double value = 0;
    };
    LedgerMonthBars(std::vector<Month> months, QWidget* parent)
        : QWidget(parent)
        , m_months(std::move(months)) {
        setObjectName(QStringLiteral("ledgerMonthBars"));
        setFixedHeight(80 + 20);
        setMinimumWidth(12 * 12);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(e);
            const int i = indexAt(help->pos().x());
            if (i >= 0)
                QToolTip::showText(help->globalPos(), m_months[std::size_t(i)].tip, this);
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        const auto& s = activeColorScheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        double most = 0;
        for (const Month& m : m_months)
            most = std::max(most, std::abs(m.value));
        const double chart = 80;
        const double middle = chart / 2;
        const double slot = double(width()) / 12;
        p.setPen(QPen(s.outlineVariant, 1));
        p.drawLine(QPointF(0, middle), QPointF(width(), middle));
        p.setFont(typeFont(TypeRole::labelSmall));
        for (int i = 0; i < int(m_months.size()); ++i) {
            const Month& m = m_months[std::size_t(i)];
            const double x = xOf(i, slot);
            const double h = most > 0 ? (middle - 2) * std::abs(m.value) / most : 0;
            p.setPen(Qt::NoPen);
            p.setBrush(m.value >= 0 ? s.primary : s.error);
            const double barWidth = std::max(4.0, slot * 0.55);
            if (h > 0)
                p.drawRoundedRect(
                    QRectF(x + (slot - barWidth) / 2, m.value >= 0 ? middle - h : middle, barWidth, h), 2, 2);
            p.setPen(s.onSurfaceVariant);
            p.drawText(QRectF(x, chart, slot, 20), Qt::AlignCenter, m.initial);
        }
    }

private:
    double xOf(int i, double slot) const {
        return layoutDirection() == Qt::RightToLeft ? width() - (i + 1) * slot : i * slot;
    }
    int indexAt(int x) const {
        const double slot = double(width()) / 12;
        for (int i = 0; i < 12; ++i)
            if (x >= xOf(i, slot) && x < xOf(i, slot) + slot)
                return i < int(m_months.size()) ? i : -1;
        return -1;
    }
    std::vector<Month> m_months;
};

} // namespace

// The entry log's rows, read a window at a time in the order asked; their texts are made as they
// are shown.
class LedgerEntryModel : public WindowedListModel {
public:
    enum Role { NotesRole = Qt::UserRole + 1, AmountRole, IsSaleRole };
    using Source = std::function<QFuture<Result<std::vector<FinanceEntry>>>(int offset, int limit)>;
    static constexpr int kWindow = 60;
    using WindowedListModel::WindowedListModel;

    // Starts over from the first window of `source`; none is an empty log.
    void setSource(Source source, const QTimeZone& zone, const QString& localeName) {
        m_source = std::move(source);
        m_zone = zone;
        m_localeName = localeName;
        beginResetModel();
        m_entries.clear();
        startOver(!m_source);
        endResetModel();
        readNext();
    }
    QString idAt(int row) const {
        return row >= 0 && row < int(m_entries.size()) ? m_entries[std::size_t(row)].id : QString();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_entries.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(m_entries.size()))
            return {};
        const FinanceEntry& e = m_entries[std::size_t(index.row())];
        const bool sale = e.entryType == FinanceEntryType::sale;
        switch (role) {
        case Qt::DisplayRole:
            return DateFormats::formatIn(m_localeName, e.occurredAt.toTimeZone(m_zone),
                                         DateFormats::Skeleton::yMMMd) +
                   QStringLiteral(" · ") + FinanceLabels::categoryLabel(e.category);
        case NotesRole:
            return e.notes.value_or(QString()).trimmed();
        case AmountRole: {
            const auto amount = Money::fromStored(e.amount, e.currencyCode);
            return amount ? ledgerIsolated((sale ? QStringLiteral("+") : QStringLiteral("-")) +
                                           moneyFormat(e.currencyCode).format(*amount))
                          : QStringLiteral("—");
        }
        case IsSaleRole:
            return sale;
        default:
            return {};
        }
    }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && m_source && !isAtEnd() && !isBusy();
    }
    void fetchMore(const QModelIndex& parent) override {
        if (canFetchMore(parent))
            readNext();
    }

private:
    void readNext() {
        if (m_source)
            appendWindow<FinanceEntry>(m_source(int(m_entries.size()), kWindow), m_entries, kWindow);
    }

    Source m_source;
    QTimeZone m_zone;
    QString m_localeName;
    std::vector<FinanceEntry> m_entries;
};

namespace {

// The date and category over the notes at the start, the signed amount and a chevron at the end.
class LedgerLogDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kLedgerLogRowHeight};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto& s = activeColorScheme();
        painter->save();
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, withAlpha(s.onSurface, 0.06));
        const bool rtl = option.direction == Qt::RightToLeft;
        const bool sale = index.data(LedgerEntryModel::IsSaleRole).toBool();
        const QRect r = option.rect.adjusted(spacing::xs, 0, -spacing::xs, 0);
        const int chevronSize = 20;
        const QRect chevron(rtl ? r.left() : r.right() - chevronSize + 1, r.center().y() - chevronSize / 2,
                            chevronSize, chevronSize);
        painter->drawPixmap(
            chevron, Icons::pixmap(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                   chevronSize, s.outline));
        QFont amountFont = typeFont(TypeRole::bodyMedium);
        amountFont.setWeight(QFont::DemiBold);
        const QString amount = index.data(LedgerEntryModel::AmountRole).toString();
        const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount) + 2;
        const int end = chevronSize + spacing::s;
        const QRect amountRect(rtl ? r.left() + end : r.right() - end - amountWidth + 1, r.top(), amountWidth,
                               r.height());
        painter->setFont(amountFont);
        painter->setPen(sale ? s.primary : s.error);
        // Absolute sides: the painter would mirror them again right to left.
        painter->drawText(amountRect,
                          Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight),
                          amount);

        const int textWidth = std::max(0, r.width() - end - amountWidth - spacing::m);
        const QRect textRect(rtl ? r.right() - textWidth + 1 : r.left(), r.top(), textWidth, r.height());
        const Qt::Alignment side =
            (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
        const QString notes = index.data(LedgerEntryModel::NotesRole).toString();
        const QFont titleFont = typeFont(TypeRole::bodyMedium);
        const QFont notesFont = typeFont(TypeRole::labelSmall);
        const int titleHeight = QFontMetrics(titleFont).height();
        const int notesHeight = notes.isEmpty() ? 0 : QFontMetrics(notesFont).height() + 2;
        const int top = textRect.center().y() - (titleHeight + notesHeight) / 2;
        painter->setFont(titleFont);
        painter->setPen(s.onSurface);
        painter->drawText(
            QRect(textRect.left(), top, textRect.width(), titleHeight), side,
            QFontMetrics(titleFont).elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
        if (!notes.isEmpty()) {
            painter->setFont(notesFont);
            painter->setPen(s.outline);
            painter->drawText(
                QRect(textRect.left(), top + titleHeight + 2, textRect.width(), notesHeight - 2), side,
                QFontMetrics(notesFont).elidedText(notes, Qt::ElideRight, textRect.width()));
        }
        painter->restore();
    }
};

QString ledgerPeriodLabel(LedgerPeriod period, const AppLocalizations& t) {
    switch (period) {
    case LedgerPeriod::thisMonth:
        return t.ledgerThisMonth();
    case LedgerPeriod::last30Days:
        return t.ledgerLast30Days();
    case LedgerPeriod::last90Days:
        return t.ledgerLast90Days();
    case LedgerPeriod::thisYear:
        break;
    }
    return t.ledgerThisYear();
}

} // namespace

std::vector<FinanceEntry> ledgerEntriesInOrder(const std::vector<FinanceEntry>& entries, LedgerSort sort,
                                               const QString& reportCurrency) {
    std::vector<FinanceEntry> out = entries;
    if (sort == LedgerSort::dateDesc)
        return out;
    QStringList order{reportCurrency};
    for (const FinanceEntry& e : entries)
        if (!order.contains(e.currencyCode))
            order << e.currencyCode;
    // Minor units compare only within one currency, which the order groups first.
    struct Keyed {
        int currency;
        bool readable;
        std::int64_t minor;
        const FinanceEntry* entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (const FinanceEntry& e : entries) {
        const auto amount = Money::fromStored(e.amount, e.currencyCode);
        keyed.push_back(
            {int(order.indexOf(e.currencyCode)), amount.has_value(), amount ? amount->minorUnits() : 0, &e});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.readable != b.readable)
            return a.readable;
        if (a.currency != b.currency)
            return a.currency < b.currency;
        return a.minor > b.minor;
    });
    out.clear();
    for (const Keyed& k : keyed)
        out.push_back(*k.entry);
    return out;
}

FinanceReportScreen::FinanceReportScreen(ProviderContainer* container, QWidget* parent)
    : Page(ledgerTexts(parent).reportsFinanceLedger(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_year(Clock::now().toTimeZone(zone()).date().year()) {
    setObjectName(QStringLiteral("financeReportScreen"));
    const auto& t = ledgerTexts(parent);
    const auto& s = activeColorScheme();

    m_pdf = new ReportPdfAction(this);
    addAction(m_pdf);

    auto* content = new QWidget(this);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    outer->addWidget(makeScrollingColumn(
        content, column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl), spacing::m, 840));
    QWidget* host = column->parentWidget();

    m_stepper = new ReportYearStepper(m_year, m_year, host);
    connect(m_stepper, &ReportYearStepper::yearChanged, this, [this](int year) { setShownYear(year); });
    column->addWidget(m_stepper);

    m_netCard = new ReportSectionCard(t.ledgerNetThisYear(), {}, host);
    column->addWidget(m_netCard);

    m_highlightsCard = new ReportSectionCard(t.ledgerHighlights(), {}, host);
    m_periodChooser = new ChoiceDropDown(m_highlightsCard);
    m_periodChooser->setObjectName(QStringLiteral("ledgerPeriod"));
    for (LedgerPeriod p : kLedgerPeriods)
        m_periodChooser->addItem(ledgerPeriodLabel(p, t));
    m_periodChooser->setCurrentIndex(int(m_period));
    m_periodChooser->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(m_periodChooser, &ChoiceDropDown::chosen, this,
            [this](int index) { setPeriod(kLedgerPeriods[std::clamp(index, 0, 3)]); });
    m_highlightsCard->body()->addWidget(m_periodChooser, 0, Qt::AlignLeading);
    column->addWidget(m_highlightsCard);

    m_categoryCard = new ReportSectionCard(t.ledgerByCategory(), {}, host);
    column->addWidget(m_categoryCard);

    m_monthCard = new ReportSectionCard(t.ledgerMonthByMonth(), {}, host);
    auto* legend = new QHBoxLayout;
    legend->setSpacing(spacing::s);
    for (const auto& [color, text] :
         {std::pair{s.primary, t.ledgerNetGain()}, std::pair{s.error, t.ledgerNetLoss()}}) {
        auto* swatch = new QLabel(m_monthCard);
        QPixmap square(10, 10);
        square.fill(color);
        swatch->setPixmap(square);
        legend->addWidget(swatch);
        legend->addWidget(ledgerLabel(text, TypeRole::labelSmall, s.onSurfaceVariant, m_monthCard));
        legend->addSpacing(spacing::s);
    }
    legend->addStretch(1);
    m_monthCard->body()->addLayout(legend);
    column->addWidget(m_monthCard);

    m_logCard = new ReportSectionCard(t.ledgerEntryLog(), {}, host);
    m_sortChooser = new SegmentedButton({{t.ledgerNewestFirst(), {}, QStringLiteral("ledgerNewestFirst")},
                                         {t.ledgerLargestFirst(), {}, QStringLiteral("ledgerLargestFirst")}},
                                        m_logCard);
    m_sortChooser->setCurrent(0);
    connect(m_sortChooser, &SegmentedButton::chosen, this,
            [this](int index) { setSort(index == 1 ? LedgerSort::amountDesc : LedgerSort::dateDesc); });
    m_logCard->body()->addWidget(m_sortChooser, 0, Qt::AlignLeading);
    m_logEmpty = ledgerLabel(QString(), TypeRole::bodyMedium, s.outline, m_logCard);
    m_logEmpty->setObjectName(QStringLiteral("ledgerLogEmpty"));
    m_logCard->body()->addWidget(m_logEmpty);
    m_log = new QListView(m_logCard);
    m_log->setObjectName(QStringLiteral("ledgerEntryLog"));
    m_log->setFrameShape(QFrame::NoFrame);
    m_log->setMouseTracking(true);
    m_log->setUniformItemSizes(true);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_log->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_log->viewport()->setAutoFillBackground(false);
    m_logModel = new LedgerEntryModel(this);
    m_log->setModel(m_logModel);
    connect(m_logModel, &QAbstractItemModel::rowsInserted, this, [this] { fitLog(); });
    connect(m_logModel, &QAbstractItemModel::modelReset, this, [this] { fitLog(); });
    m_log->setItemDelegate(new LedgerLogDelegate(m_log));
    connect(m_log, &QListView::clicked, this, [this](const QModelIndex& i) { openLogRow(i.row()); });
    connect(m_log, &QListView::activated, this, [this](const QModelIndex& i) { openLogRow(i.row()); });
    m_logCard->body()->addWidget(m_log);
    column->addWidget(m_logCard);
    column->addSpacing(spacing::xl);
    column->addStretch(1);

    m_states = new ReportStateView(content, this);
    setBody(m_states);
    m_states->showLoading();
    if (!m_container)
        return;
    m_subscriptions.push_back(m_container->listen(
        financeZoneProvider,
        [this](const std::optional<QTimeZone>&) {
            m_stepper->setCurrentYear(Clock::now().toTimeZone(zone()).date().year());
            listenToHighlights();
        },
        false));
    m_subscriptions.push_back(m_container->listen(
        expansionScenariosProvider,
        [this](const AsyncValue<std::vector<ExpansionScenario>>& v) {
            if (v.hasValue())
                m_scenarios = v.value();
            scheduleHighlights();
        },
        true));
    listenToLedger();
    listenToHighlights();
}

FinanceReportScreen::~FinanceReportScreen() = default;

QTimeZone FinanceReportScreen::zone() const {
    if (m_container)
        if (const auto z = m_container->read(financeZoneProvider))
            return *z;
    return QTimeZone::systemTimeZone();
}

LedgerRange FinanceReportScreen::currentRange() const {
    return ledgerRangeFor(m_period, m_year, Clock::now(), zone());
}

void FinanceReportScreen::setShownYear(int year) {
    if (year == m_year)
        return;
    m_year = year;
    m_stepper->setYear(year);
    m_report.reset();
    listenToLedger();
    if (m_period == LedgerPeriod::thisYear)
        listenToHighlights();
}

void FinanceReportScreen::setPeriod(LedgerPeriod period) {
    m_periodChooser->setCurrentIndex(int(period));
    if (period == m_period)
        return;
    m_period = period;
    listenToHighlights();
}

void FinanceReportScreen::setSort(LedgerSort sort) {
    m_sort = sort;
    m_sortChooser->setCurrent(sort == LedgerSort::amountDesc ? 1 : 0);
    fillLog();
}

void FinanceReportScreen::listenToLedger() {
    m_ledgerSub.reset();
    m_states->showLoading();
    m_pdf->setWriter({}, {});
    if (m_container)
        m_ledgerSub = m_container->listen(
            financeLedgerProvider(m_year), [this](const AsyncValue<FinanceReportData>& v) { showLedger(v); },
            true);
}

void FinanceReportScreen::listenToHighlights() {
    m_highlightsSub.reset();
    m_highlights.reset();
    if (m_container)
        m_highlightsSub = m_container->listen(
            financeLedgerHighlightsProvider(currentRange()),
            [this](const AsyncValue<FinanceHighlights>& v) { showHighlights(v); }, true);
}

void FinanceReportScreen::showLedger(const AsyncValue<FinanceReportData>& value) {
    if (value.hasError() && !value.isLoading()) {
        m_pdf->setWriter({}, {});
        m_states->showError(friendlyError(value.errorPtr()));
        return;
    }
    if (!value.hasValue())
        return;
    m_report = value.value();
    const FinanceReportData& report = *m_report;
    fillNet(report);
    fillCategories(report);
    fillMonths(report);
    fillLog();
    m_states->showContent();
    const auto& t = ledgerTexts(this);
    std::shared_ptr<const ReportsApi> reports =
        m_container ? m_container->read(faceProvider<ReportsApi>()) : nullptr;
    if (reports) {
        const QString language = t.localeName();
        const QTimeZone z = zone();
        m_pdf->setWriter(
            [reports, report, language, z] { return reports->writeFinancePdf(report, language, z); },
            financePdfSubject(report.year, t));
    }
}

void FinanceReportScreen::fillNet(const FinanceReportData& report) {
    const auto& t = ledgerTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* body = ledgerFreshBody(m_netBody, m_netCard);
    const Money net = report.net();
    auto* netLabel = ledgerLabel(ledgerMoneyText(net), TypeRole::headlineSmall,
                                 net.isNegative() ? s.error : s.primary, m_netBody, true);
    netLabel->setObjectName(QStringLiteral("ledgerNet"));
    body->addWidget(netLabel);
    if (const auto delta = report.yoyDeltaPct()) {
        const bool down = *delta < 0;
        const QString percent = QLocale().toString(qint64(std::llround(std::abs(*delta) * 100)));
        body->addWidget(ledgerLabel(t.ledgerVersusYear(down ? QString(QChar(0x2212)) : QStringLiteral("+"),
                                                       percent, QString::number(report.year - 1)),
                                    TypeRole::bodyMedium, down ? s.error : s.primary, m_netBody));
    } else if (!report.priorYearNet) {
        body->addWidget(ledgerLabel(t.ledgerFirstYear(), TypeRole::bodyMedium, s.outline, m_netBody));
    }
    auto* stats = new QHBoxLayout;
    stats->setSpacing(spacing::l);
    const auto stat = [&](const QString& label, const Money& value, const MoneyTotals& totals,
                          const QColor& color) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(ledgerLabel(label, TypeRole::labelSmall, s.outline, m_netBody));
        column->addWidget(ledgerLabel(ledgerMoneyText(value), TypeRole::titleSmall, color, m_netBody, true));
        for (const QString& other : ledgerOthers(totals, report.currencyCode))
            column->addWidget(ledgerLabel(other, TypeRole::bodySmall, s.onSurfaceVariant, m_netBody));
        column->addStretch(1);
        stats->addLayout(column, 1);
    };
    stat(t.ledgerSales(), report.totalSales(), report.sales, s.primary);
    stat(t.ledgerExpenses(), report.totalExpenses(), report.expenses, s.error);
    body->addLayout(stats);
    if (!report.leftOut.isEmpty())
        body->addWidget(ledgerLabel(FinanceLabels::leftOutText(int(report.leftOut.size()), t.localeName()),
                                    TypeRole::bodySmall, s.error, m_netBody));
}

void FinanceReportScreen::showHighlights(const AsyncValue<FinanceHighlights>& value) {
    if (value.hasValue())
        m_highlights = value.value();
    else if (value.hasError() && !value.isLoading())
        m_highlights.reset();
    m_highlightsLoading = !m_highlights && value.isLoading();
    renderHighlights();
    followUnpaidLedgers();
}

void FinanceReportScreen::scheduleHighlights() {
    // A scenario change and the ledgers it moves land together: the card is made once.
    if (m_highlightsPending)
        return;
    m_highlightsPending = true;
    QTimer::singleShot(0, this, [this] {
        m_highlightsPending = false;
        followUnpaidLedgers();
        renderHighlights();
    });
}

void FinanceReportScreen::followUnpaidLedgers() {
    const LedgerRange range = currentRange();
    std::vector<FinanceDomain> wanted;
    if (m_includeUnpaid && m_highlights && m_scenarios)
        for (const DomainProfit& p : m_highlights->domainProfits)
            wanted.push_back(p.domain);
    bool same = range == m_unpaidRange && wanted.size() == m_unpaidLedgers.size();
    for (const FinanceDomain d : wanted)
        same = same && m_unpaidLedgers.count(d);
    if (same || !m_container)
        return;
    m_unpaidSubs.clear();
    m_unpaidLedgers.clear();
    m_unpaidRange = range;
    for (const FinanceDomain d : wanted) {
        m_unpaidLedgers[d];
        m_unpaidSubs.push_back(m_container->listen(
            domainRecoveryLedgerAsOfProvider(RecoveryLedgerAsOfKey{range.start, d}),
            [this, d](const AsyncValue<DomainRecoveryLedger>& v) {
                // A failed ledger counts as nothing unpaid.
                m_unpaidLedgers[d] = v.hasValue() && !v.hasError() ? std::optional(v.value()) : std::nullopt;
                scheduleHighlights();
            },
            true));
    }
}

std::optional<Money> FinanceReportScreen::unpaidFor(FinanceDomain domain, const LedgerRange& range,
                                                    QStringList& names) const {
    if (!m_includeUnpaid || !m_scenarios || !m_highlights)
        return std::nullopt;
    const QString& currency = m_highlights->currencyCode;
    Money unpaid(currency);
    const auto it = m_unpaidLedgers.find(domain);
    if (it != m_unpaidLedgers.end() && it->second && it->second->currencyCode == currency)
        unpaid = unpaid.plus(it->second->totalRemaining()).value_or(unpaid);
    for (const ExpansionScenario& s : *m_scenarios) {
        if (s.domainHint != domain || !s.startedAt)
            continue;
        names << s.name;
        if (s.currencyCode == currency && *s.startedAt >= range.start && *s.startedAt < range.endExclusive)
            if (const auto cost = Money::fromStored(s.oneTimeCost, currency))
                unpaid = unpaid.plus(*cost).value_or(unpaid);
    }
    if (unpaid.isZero() || unpaid.isNegative())
        return std::nullopt;
    return unpaid;
}

void FinanceReportScreen::renderHighlights() {
    const auto& t = ledgerTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* body = ledgerFreshBody(m_highlightsBody, m_highlightsCard, spacing::xs);
    if (m_highlightsLoading) {
        body->addWidget(new ProgressRing(m_highlightsBody, 24, 3), 0, Qt::AlignCenter);
        return;
    }
    const FinanceHighlights* h = m_highlights ? &*m_highlights : nullptr;
    if (!h || (h->topSaleCategories.empty() && h->topExpenseCategories.empty() && h->domainProfits.empty())) {
        body->addWidget(
            ledgerLabel(t.ledgerNoEntriesInPeriod(), TypeRole::bodyMedium, s.outline, m_highlightsBody));
    } else {
        const auto block = [&](const QString& heading, const std::vector<FinanceCategorySum>& sums,
                               const QColor& color) {
            if (sums.empty())
                return;
            body->addSpacing(spacing::s);
            body->addWidget(ledgerLabel(heading, TypeRole::labelLarge, s.onSurfaceVariant, m_highlightsBody));
            for (const auto& sum : sums)
                ledgerHighlightRow(body, m_highlightsBody, FinanceLabels::categoryLabel(sum.category), {},
                                   ledgerMoneyText(sum.amount), color);
        };
        block(t.ledgerTopSellers(), h->topSaleCategories, s.primary);
        block(t.ledgerTopExpenses(), h->topExpenseCategories, s.error);
        if (!h->domainProfits.empty()) {
            body->addSpacing(spacing::s);
            body->addWidget(ledgerLabel(t.ledgerProfitByArea(), TypeRole::labelLarge, s.onSurfaceVariant,
                                        m_highlightsBody));
            body->addWidget(
                ledgerLabel(t.ledgerProfitCaption(), TypeRole::labelSmall, s.outline, m_highlightsBody));
            const bool anyStarted = m_scenarios && std::any_of(m_scenarios->begin(), m_scenarios->end(),
                                                               [](const ExpansionScenario& sc) {
                                                                   return sc.startedAt.has_value();
                                                               });
            if (anyStarted) {
                auto* switchRow = new QPushButton(m_highlightsBody);
                switchRow->setObjectName(QStringLiteral("ledgerIncludeUnpaidRow"));
                switchRow->setFlat(true);
                switchRow->setProperty("listTile", true);
                auto* line = new QHBoxLayout(switchRow);
                line->setContentsMargins(0, spacing::xs, 0, spacing::xs);
                auto* label =
                    ledgerLabel(t.ledgerIncludeUnrecovered(), TypeRole::bodyMedium, s.onSurface, switchRow);
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
                line->addWidget(label, 1);
                auto* toggle = new ToggleSwitch(switchRow);
                toggle->setObjectName(QStringLiteral("ledgerIncludeUnpaid"));
                toggle->setChecked(m_includeUnpaid);
                line->addWidget(toggle);
                switchRow->setMinimumHeight(line->sizeHint().height());
                const auto flip = [this] {
                    m_includeUnpaid = !m_includeUnpaid;
                    scheduleHighlights();
                };
                connect(toggle, &QAbstractButton::clicked, this, flip);
                connect(switchRow, &QPushButton::clicked, this, flip);
                body->addWidget(switchRow);
            }
            const LedgerRange range = currentRange();
            for (const DomainProfit& p : h->domainProfits) {
                QStringList names;
                const auto unpaid = unpaidFor(p.domain, range, names);
                const Money net = unpaid ? p.net().minus(*unpaid).value_or(p.net()) : p.net();
                auto* row = ledgerDomainRow(body, m_highlightsBody, FinanceLabels::domainLabel(p.domain),
                                            ledgerMoneyText(net), net.isNegative() ? s.error : s.primary);
                if (unpaid) {
                    auto* caption = ledgerLabel(t.ledgerIncludesUnrecovered(ledgerMoneyText(*unpaid),
                                                                            names.join(QStringLiteral(", "))),
                                                TypeRole::bodySmall, s.outline, m_highlightsBody);
                    caption->setObjectName(QStringLiteral("ledgerUnpaidCaption"));
                    body->addWidget(caption);
                }
                const FinanceDomain domain = p.domain;
                connect(row, &QPushButton::clicked, this, [this, domain] {
                    HomeTabPages::pushFrom(this, new DomainBreakevenScreen(domain, m_container));
                });
            }
        }
    }
    if (h)
        for (const Money& other : h->notConverted.sums())
            if (!other.isZero())
                body->addWidget(ledgerLabel(ledgerOtherText(other), TypeRole::bodySmall, s.onSurfaceVariant,
                                            m_highlightsBody));
}

void FinanceReportScreen::fillCategories(const FinanceReportData& report) {
    const auto& t = ledgerTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* body = ledgerFreshBody(m_categoryBody, m_categoryCard, spacing::xs);
    m_categoryCard->setVisible(!report.salesByCategory.empty() || !report.expensesByCategory.empty());
    // One scale for both lists, never under one whole unit.
    double scale = 1.0;
    const auto units = [](const Money& m) { return double(m.minorUnits()) / std::pow(10.0, m.digits()); };
    for (const auto* list : {&report.salesByCategory, &report.expensesByCategory})
        for (const auto& sum : *list)
            scale = std::max(scale, units(sum.amount));
    const auto bars = [&](const QString& heading, std::vector<FinanceCategorySum> sums, const QColor& color) {
        if (sums.empty())
            return;
        std::stable_sort(sums.begin(), sums.end(),
                         [](const auto& a, const auto& b) { return a.amount.compare(b.amount) > 0; });
        body->addWidget(ledgerLabel(heading, TypeRole::labelLarge, s.onSurfaceVariant, m_categoryBody));
        for (const auto& sum : sums) {
            auto* line = new QHBoxLayout;
            line->addWidget(ledgerLabel(FinanceLabels::categoryLabel(sum.category), TypeRole::bodySmall,
                                        s.onSurface, m_categoryBody),
                            1);
            auto* amount = ledgerLabel(ledgerMoneyText(sum.amount), TypeRole::labelMedium, s.onSurface,
                                       m_categoryBody, true);
            amount->setWordWrap(false);
            line->addWidget(amount);
            body->addLayout(line);
            auto* bar = new LedgerBar(units(sum.amount) / scale, color, m_categoryBody);
            bar->setObjectName(QStringLiteral("ledgerBar"));
            body->addWidget(bar);
        }
        body->addSpacing(spacing::s);
    };
    bars(t.ledgerSales(), report.salesByCategory, s.primary);
    bars(t.ledgerExpenses(), report.expensesByCategory, s.error);
}

void FinanceReportScreen::fillMonths(const FinanceReportData& report) {
    const auto& t = ledgerTexts(this);
    m_monthCard->setCaption(QString::number(report.year));
    QVBoxLayout* body = ledgerFreshBody(m_monthBody, m_monthCard);
    const QStringList initials = t.ledgerMonthInitials().split(u' ', Qt::SkipEmptyParts);
    std::vector<LedgerMonthBars::Month> months;
    for (int m = 0; m < 12; ++m) {
        const Money net = m < int(report.monthlyNet.size()) ? report.monthlyNet[std::size_t(m)]
                                                            : Money(report.currencyCode);
        months.push_back(
            {initials.value(m),
             DateFormats::formatIn(t.localeName(), QDateTime(QDate(report.year, m + 1, 1), QTime(12, 0)),
                                   DateFormats::Skeleton::yMMMM) +
                 QStringLiteral(": ") + ledgerMoneyText(net),
             double(net.minorUnits())});
    }
    body->addWidget(new LedgerMonthBars(std::move(months), m_monthBody));
}

void FinanceReportScreen::fillLog() {
    if (!m_report)
        return;
    const auto& t = ledgerTexts(this);
    m_logCard->setCaption(QString::number(m_report->year));
    const bool empty = m_report->entryCount == 0;
    m_logEmpty->setText(t.ledgerNoEntriesInYear(QString::number(m_report->year)));
    m_logEmpty->setVisible(empty);
    m_sortChooser->setVisible(!empty);
    m_log->setVisible(!empty);
    std::shared_ptr<const FinanceApi> finance =
        m_container && !empty ? m_container->read(faceProvider<FinanceApi>()) : nullptr;
    LedgerEntryModel::Source source;
    if (finance) {
        FinanceLogWindow window{.year = m_report->year,
                                .propertyId = m_report->propertyId,
                                .largestFirst = m_sort == LedgerSort::amountDesc,
                                .reportCurrency = m_report->currencyCode,
                                .currencies = m_report->currencies};
        source = [finance, z = zone(), window](int offset, int limit) mutable {
            window.offset = offset;
            window.limit = limit;
            return finance->yearLog(z, window);
        };
    }
    m_logModel->setSource(std::move(source), zone(), t.localeName());
    fitLog();
}

void FinanceReportScreen::fitLog() {
    // As tall as its rows, up to a few screens' worth of them; the rest scroll in the list.
    m_log->setFixedHeight(std::clamp(m_logModel->rowCount(), 1, kLedgerLogRows) * kLedgerLogRowHeight);
}

void FinanceReportScreen::openLogRow(int row) {
    const QString id = m_logModel->idAt(row);
    const auto& edit = HomeServices::instance().editFinanceEntry;
    if (!id.isEmpty() && edit)
        edit(this, id);
}

QString FinanceReportScreen::logIdAt(int row) const {
    return m_logModel->idAt(row);
}

QString FinanceReportScreen::state() const {
    return m_states->state();
}

ReportSectionCard* FinanceReportScreen::section(const QString& title) const {
    for (auto* card : findChildren<ReportSectionCard*>())
        if (card->title() == title)
            return card;
    return nullptr;
}

QStringList FinanceReportScreen::texts(const QString& sectionTitle) const {
    QStringList out;
    if (ReportSectionCard* card = section(sectionTitle))
        for (QLabel* label : card->findChildren<QLabel*>())
            if (!label->isHidden() && !label->text().isEmpty() &&
                label->objectName() != QStringLiteral("reportSectionTitle"))
                out << label->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    return out;
}

} // namespace vd
