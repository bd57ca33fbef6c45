/*
 * Shows one machine, found by id in the equipment list, with its details, cost and service
 * history. Four provider listeners feed it: each stores what it got in a member and redraws what
 * depends on it, showRecord for the title and card, showLogs for the history. Both redraw from
 * scratch out of those members, so the answers may arrive in any order. Editing and logging a
 * service open sheets for the current record, and deletion asks first, then leaves the page once
 * the removal succeeded.
 */
#include "features/finance/equipment/equipment_detail_screen.h"

#include "data/reference/currency_by_country.h"
#include "data/services/finance/public/equipment_api.h"
#include "features/finance/equipment/equipment_edit_sheet.h"
#include "features/finance/equipment/equipment_labels.h"
#include "features/finance/equipment/equipment_providers.h"
#include "features/finance/equipment/service_log_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/buttons.h"
#include "shared/confirm_async.h"
#include "shared/failure_reason.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/finance_providers.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
QWidget* equipmentDetailRow(const QString& label, const QString& value, QWidget* parent) {
    const auto& s = activeColorScheme();
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("detailRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    QLabel* name = plainTextLabel(label, TypeRole::bodyMedium, s.outline, row, QStringLiteral("detailLabel"));
    line->addWidget(name, 1);
    QLabel* shown =
        plainTextLabel(value, TypeRole::bodyMedium, s.onSurface, row, QStringLiteral("detailValue"));
    shown->setWordWrap(true);
    line->addWidget(shown);
    return row;
}

// Returns the frame and hands back its inner column through the reference; the column sits on the
// frame, so column->parentWidget() later gives the card again.
QFrame* equipmentCard(QWidget* parent, QVBoxLayout*& column) {
    auto* card = new QFrame(parent);
    setSurfaceRole(card, SurfaceRole::container);
    column = new QVBoxLayout(card);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    column->setSpacing(0);
    return card;
}

// Empties a column for a redraw. Taking an item out frees neither the item nor its widget, so both
// are deleted here, the widget once control is back in the event loop. It suits columns that hold
// widgets directly: the widgets of a nested layout would stay behind.
void clearColumn(QVBoxLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

QString shortDay(const QDateTime& time) {
    return DateFormats::yMMMd(time);
}
} // namespace

EquipmentDetailScreen::EquipmentDetailScreen(QString equipmentId, ProviderContainer* container,
                                             QWidget* parent)
    : Page(QString(), parent)
    , m_id(std::move(equipmentId))
    , m_ref(container) {
    setObjectName(QStringLiteral("equipmentDetailScreen"));
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();

    QVBoxLayout* column = nullptr;
    QScrollArea* scroll =
        makeScrollingColumn(this, column, QMargins(spacing::l, spacing::l, spacing::l, 80), spacing::m, 720);
    m_content = column->parentWidget();
    m_message =
        plainTextLabel({}, TypeRole::bodyMedium, s.error, m_content, QStringLiteral("equipmentMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    column->addWidget(m_message);
    column->addWidget(equipmentCard(m_content, m_details));
    column->addWidget(
        plainTextLabel(t.equipmentServiceHistory(), TypeRole::titleMedium, s.onSurface, m_content));
    auto* logs = new QWidget(m_content);
    m_logList = new QVBoxLayout(logs);
    m_logList->setContentsMargins(0, 0, 0, 0);
    m_logList->setSpacing(spacing::s);
    column->addWidget(logs);
    QPushButton* remove = kitButton(ButtonRole::text, t.equipmentDelete(), m_content,
                                    QStringLiteral("delete"), QStringLiteral("deleteEquipmentButton"));
    setButtonRole(remove, ButtonRole::outlinedDanger);
    // The returned task is not awaited: a QCoro task starts at once and runs on after its handle
    // is gone.
    connect(remove, &QPushButton::clicked, this, [this] { confirmDelete(); });
    column->addWidget(remove, 0, startAlignment());
    column->addStretch(1);
    setBody(scroll);
    m_content->hide();

    m_edit =
        iconButton(QStringLiteral("edit"), t.equipmentEdit(), QStringLiteral("editEquipmentButton"), this);
    addAction(m_edit);
    m_edit->hide();
    // The sheet takes the record by value, so a list update while it is open does not change what
    // is being edited. Its answer is not used; the page redraws when the list provider reports a
    // new list.
    connect(m_edit, &QToolButton::clicked, this, [this] {
        if (m_record)
            showEquipmentEditSheet(this, m_record, m_ref.containerOrNull());
    });
    // Child of the page and not of the scrolled column, so it stays in place while the content
    // scrolls; placeLogButton positions it by hand.
    m_logService = kitButton(ButtonRole::fab, t.equipmentLogService(), this, QStringLiteral("build"),
                             QStringLiteral("logServiceButton"));
    m_logService->hide();
    connect(m_logService, &QPushButton::clicked, this, [this] {
        if (m_record)
            showServiceLogSheet(this, *m_record, m_ref.containerOrNull());
    });

    // The listeners come last because their callbacks write to the widgets built above. The record
    // is looked up anew in each list; when the list has no value or lacks this id, m_record stays
    // empty and showRecord hides the content.
    m_ref.listen(equipmentListProvider, [this](const AsyncValue<std::vector<EquipmentData>>& v) {
        m_record.reset();
        if (v.hasValue())
            for (const EquipmentData& e : v.value())
                if (e.id == m_id)
                    m_record = e;
        showRecord();
    });
    m_ref.listen(equipmentServiceLogsProvider(m_id),
                 [this](const AsyncValue<std::vector<EquipmentServiceLog>>& v) {
                     m_logsError = v.hasError() ? readFailedText(v.errorPtr()) : QString();
                     m_logs = v.valueOrNull();
                     showLogs();
                 });
    m_ref.listen(equipmentCostToDateProvider(m_id), [this](const AsyncValue<std::optional<Money>>& v) {
        m_cost = v.hasValue() ? v.value() : std::nullopt;
        showRecord();
    });
    m_ref.listen(effectiveCurrencyProvider, [this](const QString& code) {
        m_currency = code;
        showRecord();
        showLogs();
    });
}

void EquipmentDetailScreen::showRecord() {
    const bool shown = m_record.has_value();
    m_content->setVisible(shown);
    m_edit->setVisible(shown);
    m_logService->setVisible(shown);
    placeLogButton();
    // Without a record the old rows stay in the hidden card; the next record clears them before it
    // is drawn.
    if (!shown) {
        setTitle(QString());
        return;
    }
    const auto& t = AppLocalizations::ofOrTemplate();
    const EquipmentData& e = *m_record;
    setTitle(e.name);
    clearColumn(m_details);
    QWidget* card = m_details->parentWidget();
    // A missing or blank value gets no row, so a serial number of only spaces leaves no empty
    // line.
    const auto addRow = [&](const QString& label, const std::optional<QString>& value) {
        if (value && !value->trimmed().isEmpty())
            m_details->addWidget(equipmentDetailRow(label, *value, card));
    };
    addRow(t.equipmentCategory(), equipmentDisplayCategoryLabel(e));
    addRow(t.equipmentManufacturer(), e.manufacturer);
    addRow(t.equipmentModel(), e.model);
    addRow(t.equipmentSerialNumber(), e.serialNumber);
    if (e.purchaseDate)
        addRow(t.equipmentPurchaseDate(), shortDay(*e.purchaseDate));
    if (e.warrantyExpiresAt)
        addRow(t.equipmentWarrantyExpires(), shortDay(*e.warrantyExpiresAt));
    addRow(t.equipmentStatus(), equipmentStatusLabel(e.status));
    // m_currency is empty until its listener has run; USD bridges that time, here and in showLogs.
    const QString currency = m_currency.isEmpty() ? QStringLiteral("USD") : m_currency;
    const MoneyFormat format = moneyFormat(currency);
    // Amounts are not converted here: the total is shown only when its code equals the display
    // currency, and zero is shown when there is no such total.
    const QString cost =
        m_cost && m_cost->currencyCode() == currency ? format.format(*m_cost) : format.format(0.0);
    m_details->addWidget(equipmentDetailRow(t.equipmentCostToDate(), cost, card));
    if (e.notes && !e.notes->trimmed().isEmpty()) {
        QLabel* notes = plainTextLabel(*e.notes, TypeRole::bodyMedium, activeColorScheme().onSurface, card,
                                       QStringLiteral("equipmentNotes"));
        notes->setWordWrap(true);
        m_details->addWidget(notes);
    }
}

// Shows one of four states: the read error, nothing while the logs have not arrived, a line saying
// there are none, or a card for each event in the order received. The error is tested first, so it
// takes the place of rows that are still held.
void EquipmentDetailScreen::showLogs() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    clearColumn(m_logList);
    QWidget* holder = m_logList->parentWidget();
    if (!m_logsError.isEmpty()) {
        m_logList->addWidget(plainTextLabel(m_logsError, TypeRole::bodyMedium, s.error, holder));
        return;
    }
    if (!m_logs)
        return;
    if (m_logs->empty()) {
        m_logList->addWidget(plainTextLabel(t.equipmentNoServiceEvents(), TypeRole::bodyMedium, s.outline,
                                            holder, QStringLiteral("noServiceEvents")));
        return;
    }
    const QString currency = m_currency.isEmpty() ? QStringLiteral("USD") : m_currency;
    for (const EquipmentServiceLog& log : *m_logs) {
        QVBoxLayout* inner = nullptr;
        QFrame* card = equipmentCard(holder, inner);
        card->setObjectName(QStringLiteral("serviceEvent"));
        // Made without a parent; addLayout further down ties both to the card, which is already
        // the parent of their labels.
        auto* line = new QHBoxLayout;
        auto* words = new QVBoxLayout;
        QLabel* title = plainTextLabel(log.description, TypeRole::bodyLarge, s.onSurface, card,
                                       QStringLiteral("serviceTitle"));
        title->setWordWrap(true);
        words->addWidget(title);
        words->addWidget(plainTextLabel(shortDay(log.occurredAt), TypeRole::bodySmall, s.onSurfaceVariant,
                                        card, QStringLiteral("serviceDate")));
        line->addLayout(words, 1);
        if (log.cost)
            line->addWidget(plainTextLabel(moneyFormat(currency).format(*log.cost), TypeRole::bodyMedium,
                                           s.onSurface, card, QStringLiteral("serviceCost")));
        inner->addLayout(line);
        m_logList->addWidget(card);
    }
}

// Asks, removes, then leaves the page. The page can be destroyed during either co_await, so self
// is checked after each one before a member is touched.
QCoro::Task<> EquipmentDetailScreen::confirmDelete() {
    if (m_deleting || !m_ref.hasContainer())
        co_return;
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<EquipmentDetailScreen> self(this);
    auto asking = askToConfirm(this, t.equipmentDeleteTitle(), t.equipmentDeleteBody(), t.equipmentDelete(),
                               t.equipmentCancel(), "deleteEquipmentDialog");
    const bool yes = co_await asking;
    if (!yes || !self)
        co_return;
    m_deleting = true;
    // The shared pointer lives in the coroutine, so the service outlasts the wait even if the page
    // does not.
    const std::shared_ptr<const EquipmentApi> equipment = m_ref.read(faceProvider<EquipmentApi>());
    auto removing = equipment->remove(m_id);
    const Result<bool> removed = co_await removing;
    if (!self)
        co_return;
    // Cleared on failure too, so that the removal can be tried again from the same page.
    m_deleting = false;
    if (!removed) {
        m_message->setText(writeFailedText(removed.failure()));
        m_message->show();
        co_return;
    }
    if (Navigator* nav = navigator())
        nav->pop();
}

void EquipmentDetailScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeLogButton();
}

// Puts the button in the lower trailing corner at its preferred size. With a page 400 wide and a
// button 120 wide, x is 280 less the margin; in right-to-left layouts x is the margin alone. It
// must run again on each resize, as no layout moves the button, and raise() keeps it above the
// scroll area.
void EquipmentDetailScreen::placeLogButton() {
    const QSize size = m_logService->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? spacing::l : width() - size.width() - spacing::l;
    m_logService->setGeometry(x, height() - size.height() - spacing::l, size.width(), size.height());
    m_logService->raise();
}

} // namespace vd
