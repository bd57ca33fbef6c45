/*
 * Shows the month's figures above a scrolling ledger and paints each ledger row. Changes of
 * currency or totals are stored in members and drawn again by showTotals, while the time zone goes
 * straight to the list model. The model reads through two functions that wrap the finance API, and
 * its settled and failed signals decide which page of a three-page stack is seen: ring, message or
 * list. The constructor builds the widgets first, then subscribes, then connects the model, and
 * sets the source last, because that starts the first read.
 */
#include "features/finance/finance_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/reference/currency_by_country.h"
#include "data/services/finance/public/finance_api.h"
#include "data/services/finance/public/finance_labels.h"
#include "features/finance/finance_entry_list_model.h"
#include "features/finance/log_finance_entry_sheet.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/finance_providers.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vd {

namespace {

// The height every row is painted in. The last row is taller only in its size hint: 72 + 80 = 152,
// with the lower 80 left blank.
constexpr int kLedgerRowHeight = 72;
// Room below the last row, so the add button does not cover it.
constexpr int kLedgerListFooter = 80;

// One entry: the trend icon, the category over the day and notes, the signed amount at the end.
class LedgerRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Heights differ between rows, so the list must not be switched to uniform item sizes: one
    // row's height would then stand for all of them.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool last = index.row() == index.model()->rowCount() - 1;
        return {option.rect.width(), kLedgerRowHeight + (last ? kLedgerListFooter : 0)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& given,
               const QModelIndex& index) const override {
        const auto& s = activeColorScheme();
        QStyleOptionViewItem option = given;
        // The view hands the last row a 152 high rectangle. Cutting it back to 72 keeps the hover
        // tint off the footer and centres the icon and texts as in the other rows.
        option.rect.setHeight(kLedgerRowHeight);
        painter->save();
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, withAlpha(s.onSurface, 0.06));
        const bool rtl = option.direction == Qt::RightToLeft;
        const bool sale = index.data(FinanceEntryListModel::IsSaleRole).toBool();
        const QColor tone = sale ? s.primary : s.error;
        const QRect r = option.rect.adjusted(spacing::l, 0, -spacing::l, 0);
        const int iconSize = 24;
        // QRect::right() is left + width - 1, hence the + 1 when placing from the right edge. With
        // r spanning 0 to 99, the icon starts at 99 - 24 + 1 = 76 and fills 76 to 99.
        const QRect iconRect(rtl ? r.right() - iconSize + 1 : r.left(), r.center().y() - iconSize / 2,
                             iconSize, iconSize);
        painter->drawPixmap(
            iconRect, Icons::pixmap(sale ? QStringLiteral("trending_up") : QStringLiteral("trending_down"),
                                    iconSize, tone));

        QFont amountFont = typeFont(TypeRole::titleSmall);
        amountFont.setWeight(QFont::DemiBold);
        const QString amount = index.data(FinanceEntryListModel::AmountRole).toString();
        // The amount is measured before the texts are laid out because it is never shortened: the
        // title and subtitle get the width it leaves and are elided to fit.
        const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount) + 2;
        const QRect amountRect(rtl ? r.left() : r.right() - amountWidth + 1, r.top(), amountWidth,
                               r.height());
        painter->setFont(amountFont);
        painter->setPen(tone);
        // Absolute sides: the painter would mirror them again right to left.
        painter->drawText(amountRect,
                          Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight),
                          amount);

        const int textStart = iconSize + spacing::l;
        // In a narrow row a long amount can use up the whole width. The lower bound of 0 keeps the
        // text rectangle from getting a negative width.
        const int textWidth = std::max(0, r.width() - textStart - amountWidth - spacing::m);
        // Right to left, the block is mirrored by hand: it ends textStart in from the right edge,
        // just as it starts textStart in from the left edge otherwise.
        const QRect textRect(rtl ? r.right() - textStart - textWidth + 1 : r.left() + textStart, r.top(),
                             textWidth, r.height());
        const Qt::Alignment side = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        const QFont titleFont = typeFont(TypeRole::bodyLarge);
        const QFont subtitleFont = typeFont(TypeRole::bodyMedium);
        const int titleHeight = QFontMetrics(titleFont).height();
        const int subtitleHeight = QFontMetrics(subtitleFont).height();
        // Centres the two lines and the gap of 2 between them as one block. With a title 20 high
        // and a subtitle 16 high, the block is 38, so it starts 19 above the centre and the
        // subtitle starts 22 below the top.
        const int top = textRect.center().y() - (titleHeight + subtitleHeight + 2) / 2;
        painter->setFont(titleFont);
        painter->setPen(s.onSurface);
        painter->drawText(QRect(textRect.left(), top, textRect.width(), titleHeight), side | Qt::AlignVCenter,
                          QFontMetrics(titleFont).elidedText(index.data(Qt::DisplayRole).toString(),
                                                             Qt::ElideRight, textRect.width()));
        painter->setFont(subtitleFont);
        painter->setPen(s.onSurfaceVariant);
        painter->drawText(QRect(textRect.left(), top + titleHeight + 2, textRect.width(), subtitleHeight),
                          side | Qt::AlignVCenter,
                          QFontMetrics(subtitleFont)
                              .elidedText(index.data(FinanceEntryListModel::SubtitleRole).toString(),
                                          Qt::ElideRight, textRect.width()));
        painter->restore();
    }
};

const AppLocalizations& ledgerTexts() {
    return AppLocalizations::ofOrTemplate();
}

// The two characters are a pair: 0x2066 opens a left-to-right isolate and 0x2069 closes it.
// Without the closing one the isolate would run on to the end of the paragraph.
QString ledgerMoney(const Money& amount) {
    // Isolated left to right: the minus sign stays beside its number in Arabic.
    return QChar(0x2066) + moneyFormat(amount.currencyCode()).format(amount) + QChar(0x2069);
}

// What another currency's figure holds, named and not added.
QString ledgerOtherLine(const Money& amount) {
    // A negative amount is worded from its absolute value, and the leading plus of that text is
    // then swapped for a minus. Amounts of zero or more keep the text as it comes.
    if (!amount.isNegative())
        return FinanceLabels::notConvertedText(amount);
    QString text = FinanceLabels::notConvertedText(amount.abs());
    if (text.startsWith(u'+'))
        text[0] = u'-';
    return text;
}

// One line for each sum in a currency other than the given one, with zero sums skipped. An empty
// result means there is nothing to add, and showTotals hides the label on it.
QString ledgerOthersText(const std::vector<Money>& sums, const QString& currency) {
    QStringList lines;
    for (const Money& sum : sums)
        if (sum.currencyCode() != currency && !sum.isZero())
            lines << ledgerOtherLine(sum);
    return lines.join(u'\n');
}

// Sales minus expenses, per currency, in first-met order.
std::vector<Money> ledgerNets(const FinanceTotals& totals) {
    // The currencies of the sales come first, then those found only among the expenses. Sales in
    // USD 50 and EUR 10 with expenses in EUR 30 and GBP 5 give the order USD, EUR, GBP, and EUR
    // nets to 10 - 30 = -20.
    std::vector<Money> nets;
    QStringList codes;
    for (const Money& m : totals.sales.sums())
        codes << m.currencyCode();
    for (const Money& m : totals.expenses.sums())
        if (!codes.contains(m.currencyCode()))
            codes << m.currencyCode();
    // minus() answers with an optional. A currency whose difference cannot be given is left out of
    // the list rather than shown with a made-up figure.
    for (const QString& code : codes)
        if (const auto net = totals.sales.sumOf(code).minus(totals.expenses.sumOf(code)))
            nets.push_back(*net);
    return nets;
}

// Builds one figure's column and adds it to the row. The value label is returned and the smaller
// label below it is handed back through others, both owned by the tile. Their object names come
// from the tile's: netTile gives netTileValue and netTileOthers.
QLabel* ledgerTile(const QString& label, TypeRole valueRole, QWidget* parent, QHBoxLayout* row,
                   const QString& name, QLabel*& others) {
    const auto& s = activeColorScheme();
    auto* tile = new QWidget(parent);
    tile->setObjectName(name);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(typeLabel(label, TypeRole::labelMedium, s.onSurfaceVariant, tile, true));
    auto* value = typeLabel(QString(), valueRole, s.onSurface, tile, true);
    value->setObjectName(name + QStringLiteral("Value"));
    QFont f = value->font();
    f.setWeight(QFont::DemiBold);
    value->setFont(f);
    column->addWidget(value);
    others = typeLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, tile);
    others->setObjectName(name + QStringLiteral("Others"));
    others->hide();
    column->addWidget(others);
    // Takes up the spare height, so the labels stay at the top when a neighbouring tile has more
    // lines.
    column->addStretch(1);
    row->addWidget(tile, 1);
    return value;
}

// The stretches of 1 above and 2 below set the child above the middle: of 300 spare pixels, 100 go
// above it and 200 below. The layout makes the box the child's parent, whatever parent it was
// created with.
QWidget* centredLedgerChild(QWidget* child, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignCenter);
    layout->addStretch(2);
    return box;
}

} // namespace

// A null container falls back to the current one, and there may be none at all. The widgets are
// complete before anything is subscribed, since the callbacks write to the labels and the model.
FinanceScreen::FinanceScreen(ProviderContainer* container, QWidget* parent)
    : Page(ledgerTexts().financeTitle(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("financeScreen"));
    const auto& t = ledgerTexts();
    const auto& s = activeColorScheme();
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(m_body);
    header->setObjectName(QStringLiteral("financeHeader"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    headerColumn->setSpacing(spacing::m);
    headerColumn->addWidget(
        typeLabel(t.financeMonthCaption(), TypeRole::bodyMedium, s.onSurfaceVariant, header));
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(spacing::l);
    m_expenses.value = ledgerTile(t.financeExpenses(), TypeRole::titleMedium, header, tiles,
                                  QStringLiteral("expensesTile"), m_expenses.others);
    m_sales.value = ledgerTile(t.financeSales(), TypeRole::titleMedium, header, tiles,
                               QStringLiteral("salesTile"), m_sales.others);
    m_net.value = ledgerTile(t.financeNet(), TypeRole::titleLarge, header, tiles, QStringLiteral("netTile"),
                             m_net.others);
    headerColumn->addLayout(tiles);
    m_leftOut = typeLabel(QString(), TypeRole::bodySmall, s.error, header);
    m_leftOut->setObjectName(QStringLiteral("financeLeftOut"));
    m_leftOut->hide();
    headerColumn->addWidget(m_leftOut);
    column->addWidget(header);

    auto* divider = new QFrame(m_body);
    divider->setFixedHeight(1);
    setSurfaceRole(divider, SurfaceRole::outlineVariant, 0);
    column->addWidget(divider);

    m_states = new QStackedWidget(m_body);
    // The order in which pages are added fixes their index: 0 is the ring, 1 the message, 2 the
    // list. showEntries and showFailure select pages by these numbers, so a new page belongs at
    // the end.
    m_states->addWidget(centredLedgerChild(new ProgressRing(m_states), m_states));
    m_message = typeLabel(QString(), TypeRole::bodyLarge, s.onSurfaceVariant, m_states);
    m_message->setObjectName(QStringLiteral("financeMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setMaximumWidth(480);
    m_states->addWidget(centredLedgerChild(m_message, m_states));
    m_list = new QListView(m_states);
    m_list->setObjectName(QStringLiteral("financeEntryList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->setAutoFillBackground(false);
    m_model = new FinanceEntryListModel(this);
    m_list->setModel(m_model);
    // setItemDelegate does not take ownership, so the delegate is given the list as its parent to
    // be deleted with it.
    m_list->setItemDelegate(new LedgerRowDelegate(m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { openEntry(index.row()); });
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex& index) { openEntry(index.row()); });
    m_states->addWidget(m_list);
    column->addWidget(m_states, 1);

    m_add = kitButton(ButtonRole::fab, t.financeLogEntry(), m_body, QStringLiteral("add"),
                      QStringLiteral("financeAddEntry"));
    m_add->setToolTip(t.financeLogEntry());
    connect(m_add, &QPushButton::clicked, this, [this] { openNewEntry(); });
    pinFloatingButton(m_add, m_body);
    setBody(m_body);
    m_states->setCurrentIndex(0);
    m_state = QStringLiteral("loading");
    // Fills the tiles before any provider has answered: with no totals yet, the figures are those
    // of an empty FinanceTotals in the default currency.
    showTotals();

    // Without a container there is nothing to read from: the screen stays on the ring, and the
    // model never gets a source.
    if (!m_container)
        return;
    auto& c = *m_container;
    // The callbacks capture this, so the handles are kept in a member and do not outlive the
    // screen.
    m_subscriptions.push_back(c.listen(
        effectiveCurrencyProvider,
        [this](const QString& code) {
            m_currency = code;
            showTotals();
        },
        true));
    m_subscriptions.push_back(c.listen(
        financeZoneProvider,
        [this](const std::optional<QTimeZone>& zone) {
            // With no zone known, the model keeps the one it has, which at first is the system's.
            if (zone)
                m_model->setZone(*zone);
        },
        true));
    m_subscriptions.push_back(c.listen(
        financeMonthTotalsProvider,
        [this](const AsyncValue<FinanceTotals>& v) {
            // A failed read keeps the last figures received.
            if (v.hasValue())
                m_totals = v.value();
            showTotals();
        },
        true));
    // Connected before setSource below, so the outcome of the first read cannot be missed.
    connect(m_model, &FinanceEntryListModel::settled, this, [this] { showEntries(); });
    connect(m_model, &FinanceEntryListModel::failed, this, [this](const Failure& failure) {
        // A failure after rows were shown keeps them; the first window's shows why.
        if (!m_model->isLoaded())
            showFailure(failure);
    });
    // Both source functions copy this shared pointer, and the model stores them, so the API object
    // lives at least as long as the model holds its source.
    const std::shared_ptr<const FinanceApi> finance = c.read(faceProvider<FinanceApi>());
    finance->whenEntriesChange(
        m_model, [model = m_model](const std::optional<QStringList>& ids) { model->entriesChanged(ids); });
    m_model->setSource({[finance](std::optional<FinanceLedgerKey> after, int limit) {
                            return finance->ledgerWindow(after, limit);
                        },
                        [finance](QStringList ids) { return finance->entriesWithIds(ids); }});
}

// Members are destroyed before the QWidget base deletes the child widgets, so the subscription
// handles are released while the labels and the model their callbacks use still exist.
FinanceScreen::~FinanceScreen() = default;

// Draws the whole header from m_totals and m_currency, so either may change first and the call can
// be repeated freely. Sales of 50 and expenses of 30 in the user's currency show a net of 20; sums
// in other currencies go to the line below their tile.
void FinanceScreen::showTotals() {
    const FinanceTotals totals = m_totals.value_or(FinanceTotals{});
    const QString& code = m_currency;
    const Money expenses = totals.expenses.sumOf(code);
    const Money sales = totals.sales.sumOf(code);
    // The tile needs a figure even when minus() gives none, so it falls back to a bare Money in
    // the user's currency; ledgerNets drops such a currency instead.
    const Money net = sales.minus(expenses).value_or(Money(code));
    const auto show = [](Tile& tile, const Money& value, const QString& others) {
        tile.value->setText(ledgerMoney(value));
        tile.others->setText(others);
        // A hidden label takes no room in the tile's layout, so a tile with no other currencies
        // ends at its figure.
        tile.others->setVisible(!others.isEmpty());
    };
    show(m_expenses, expenses, ledgerOthersText(totals.expenses.sums(), code));
    show(m_sales, sales, ledgerOthersText(totals.sales.sums(), code));
    show(m_net, net, ledgerOthersText(ledgerNets(totals), code));
    // Amounts left out of either total are counted together: two among the expenses and one among
    // the sales are reported as 3. At zero the line is cleared and hidden.
    const int leftOut = int(totals.expenses.leftOut().size() + totals.sales.leftOut().size());
    m_leftOut->setText(leftOut ? FinanceLabels::leftOutText(leftOut, ledgerTexts().localeName()) : QString());
    m_leftOut->setVisible(leftOut > 0);
}

// Reached only while the first window has not landed. It uses the same message page as the empty
// ledger, so m_state is what tells the two apart.
void FinanceScreen::showFailure(const Failure& failure) {
    m_message->setText(friendlyError(failure));
    m_states->setCurrentIndex(1);
    m_state = QStringLiteral("error");
}

// Runs after each read that landed, so the screen can go from list to empty when the last entry is
// deleted, and back when one is added. Until the first window is in, the ring or the failure
// message stays.
void FinanceScreen::showEntries() {
    if (!m_model->isLoaded())
        return;
    if (m_model->rowCount() == 0) {
        m_message->setText(ledgerTexts().financeNoEntries());
        m_states->setCurrentIndex(1);
        m_state = QStringLiteral("empty");
    } else {
        m_states->setCurrentIndex(2);
        m_state = QStringLiteral("list");
    }
}

// Reads the labels themselves, so the text is what the tile holds now. The second line is joined
// on only when there is one, which avoids a trailing line break.
QString FinanceScreen::expensesText() const {
    return m_expenses.value->text() +
           (m_expenses.others->text().isEmpty() ? QString() : u'\n' + m_expenses.others->text());
}

QString FinanceScreen::salesText() const {
    return m_sales.value->text() +
           (m_sales.others->text().isEmpty() ? QString() : u'\n' + m_sales.others->text());
}

QString FinanceScreen::netText() const {
    return m_net.value->text() + (m_net.others->text().isEmpty() ? QString() : u'\n' + m_net.others->text());
}

// Rows can leave the model when entries change, and entryAt() throws on a row out of range, so the
// row is checked against the present count first.
void FinanceScreen::openEntry(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    LogFinanceEntryOptions options;
    // The sheet gets a copy of the entry as the list holds it, so later changes to the model's
    // rows do not reach into the open sheet.
    options.existing = m_model->entryAt(row);
    // The sheet's answer is not waited for here: a write reaches the list through the callback
    // given to whenEntriesChange.
    showLogFinanceEntrySheet(this, std::move(options), m_container);
}

void FinanceScreen::openNewEntry() {
    // Default options carry no existing entry, and that is what makes this a new one rather than
    // an edit.
    showLogFinanceEntrySheet(this, {}, m_container);
}

} // namespace vd
