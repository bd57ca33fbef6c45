/*
 * Shows a list of past events as cards, or a loading, error or empty page in its place; a stacked
 * widget holds the four pages and the show methods switch between them. The delegate paints the
 * cards, while the row menus are real widgets laid over them. Entries go into the model, whose
 * reset creates the menus anew; a refresh with the same row count keeps them. Menu actions
 * therefore hold a row number and look the entry up in the model when used. Deleting asks first,
 * then runs the entry's own callback, and the shorter list arrives through a later showEntries.
 */
#include "shared/history/event_history_screen.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/friendly_error.h"
#include "l10n/app_localizations.h"
#include "shared/history/event_history_model.h"
#include "shared/icons.h"
#include "shared/progress_ring.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/row_actions/row_action_menu.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vd {

namespace {
constexpr int kListMargin = 12;
constexpr int kListBottom = 96; // room under the last card for a floating button
constexpr int kCardGap = spacing::s;
constexpr int kHistoryIconSize = 24;
constexpr int kMenuWidth = 40;

// A dense list row on a card: icon, title, subtitle (two or three lines), room for the row menu.
class EventCardDelegate : public QStyledItemDelegate {
public:
    explicit EventCardDelegate(QListView* view)
        : QStyledItemDelegate(view)
        , m_view(view) {}

    // Measures with the fonts and text column that paint uses, so a wrapped subtitle gets the
    // height it needs. Changes to margins or fonts must be made in both.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int width = m_view->viewport()->width();
        // Only the width of this rectangle matters; the 1000 is just ample height.
        const QRect text = textRect(QRect(0, 0, width, 1000));
        const QFontMetrics title(typeFont(TypeRole::bodyLarge));
        const QFontMetrics body(typeFont(TypeRole::bodyMedium));
        const QString subtitle = index.data(EventHistoryModel::SubtitleRole).toString();
        const int subtitleHeight =
            subtitle.isEmpty()
                ? 0
                : body.boundingRect(QRect(0, 0, text.width(), 2000), Qt::TextWordWrap, subtitle).height();
        const bool threeLine = index.data(EventHistoryModel::ThreeLineRole).toBool();
        // A subtitle with a line break raises the least card height from 72 to 88. Longer text,
        // wrapped or not, can still make the card taller.
        const int minimum = threeLine ? 88 : 72;
        int height =
            std::max(minimum, title.height() + subtitleHeight + 2 * spacing::m + spacing::xs) + kCardGap;
        // The last row swaps its gap for the bottom room: a card at the 72 minimum gives a row of
        // 72 + 96 = 168, and cardRect takes the same 96 off again.
        if (index.row() == index.model()->rowCount() - 1)
            height += kListBottom - kCardGap;
        return {width, height};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const ColorScheme& s = activeColorScheme();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect card = cardRect(option.rect, index);
        p->setPen(QPen(s.outlineVariant, 1));
        p->setBrush(s.surfaceContainer);
        // A pen 1 pixel wide is centred on its path, so moving the path in by half a pixel puts
        // the outline on whole pixels and inside the card.
        p->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius::medium, radius::medium);

        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect inner = card.adjusted(spacing::l, spacing::m, -spacing::l, -spacing::m);
        const QPixmap icon = Icons::pixmap(index.data(EventHistoryModel::IconRole).toString(),
                                           kHistoryIconSize, s.onSurfaceVariant);
        // QRect::right() is the last pixel inside, so the + 1 makes the icon end exactly at the
        // inner edge.
        const QPoint iconAt(rtl ? inner.right() - kHistoryIconSize + 1 : inner.left(), inner.top() + 2);
        p->drawPixmap(iconAt, icon);

        const QRect text = textRect(card);
        // Each text keeps its own reading order (a note in English stays whole in the Arabic
        // interface) and starts at the interface's start side; absolute, or the painter would
        // mirror the side once more.
        const auto drawAtStart = [&](const QRect& r, int flags, const QString& value) {
            p->setLayoutDirection(value.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
            p->drawText(r, flags | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft), value);
        };
        p->setFont(typeFont(TypeRole::bodyLarge));
        p->setPen(s.onSurface);
        const QFontMetrics title(p->font());
        // The title keeps to one line, as sizeHint assumes, and is cut with an ellipsis where the
        // text column ends.
        drawAtStart(QRect(text.left(), text.top(), text.width(), title.height()), Qt::AlignVCenter,
                    title.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
        p->setFont(typeFont(TypeRole::bodyMedium));
        p->setPen(s.onSurfaceVariant);
        drawAtStart(
            QRect(text.left(), text.top() + title.height() + spacing::xs, text.width(), text.height()),
            Qt::AlignTop | Qt::TextWordWrap, index.data(EventHistoryModel::SubtitleRole).toString());
        p->restore();
    }

    // The painted part of an item without the gap below it or, in the last row, without the bottom
    // room. This undoes what sizeHint added, so the two must change together.
    QRect cardRect(const QRect& item, const QModelIndex& index) const {
        QRect r = item.adjusted(0, 0, 0, -kCardGap);
        if (index.row() == index.model()->rowCount() - 1)
            r.setHeight(item.height() - kListBottom);
        return r;
    }

private:
    // The texts' column inside a card, between the icon and the row menu.
    QRect textRect(const QRect& card) const {
        // The icon stands at the start side and the menu at the end side, so the two reserves
        // trade places in a right-to-left layout.
        const bool rtl = m_view->layoutDirection() == Qt::RightToLeft;
        QRect r = card.adjusted(spacing::l, spacing::m, -spacing::l, -spacing::m);
        const int lead = kHistoryIconSize + spacing::l;
        return rtl ? r.adjusted(kMenuWidth, 0, -lead, 0) : r.adjusted(lead, 0, -kMenuWidth, 0);
    }
    QListView* m_view;
};

// Plain text format keeps characters such as < in an error or empty message from being read as
// markup.
QLabel* centredText(const char* name, int margin, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(typeFont(TypeRole::bodyLarge));
    setLabelColor(label, activeColorScheme().onSurfaceVariant);
    label->setContentsMargins(margin, margin, margin, margin);
    return label;
}
} // namespace

EventHistoryScreen::EventHistoryScreen(const QString& title, const QString& emptyText, QWidget* parent,
                                       ProviderContainer* container)
    : Page(title, parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("eventHistoryScreen"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // The pages are told apart by widget pointer and not by index, so the order in which they are
    // added has no effect on the show methods.
    m_states = new QStackedWidget(body);
    layout->addWidget(m_states);

    // The body and its pages are created once here; later state changes swap the current page and
    // keep the list and its scroll position.
    m_loading = new QWidget(m_states);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(new ProgressRing(m_loading), 0, Qt::AlignCenter);
    m_loading->setObjectName(QStringLiteral("eventHistoryLoading"));
    m_states->addWidget(m_loading);

    m_error = centredText("eventHistoryError", spacing::xl, m_states);
    m_states->addWidget(m_error);
    m_empty = centredText("eventHistoryEmpty", spacing::xl, m_states);
    m_empty->setText(emptyText);
    m_states->addWidget(m_empty);

    auto* listHolder = new QWidget(m_states);
    auto* listLayout = new QVBoxLayout(listHolder);
    listLayout->setContentsMargins(kListMargin, kListMargin, kListMargin, 0);
    m_list = new QListView(listHolder);
    m_list->setObjectName(QStringLiteral("eventHistoryList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_model = new EventHistoryModel(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new EventCardDelegate(m_list));
    listLayout->addWidget(m_list);
    m_states->addWidget(listHolder);
    // Must come after setModel. The view connects to modelReset there, and slots run in the order
    // of connection, so the view first drops the old row widgets and the new menus are attached
    // afterwards. The other way round, the view would discard the menus just made.
    connect(m_model, &QAbstractItemModel::modelReset, this, &EventHistoryScreen::attachRowMenus);

    setBody(body);
    showLoading();
}

void EventHistoryScreen::showLoading() {
    m_states->setCurrentWidget(m_loading);
}

// The model keeps its rows while the error page covers the list, so a later refresh with the same
// count updates them in place.
void EventHistoryScreen::showError(std::exception_ptr error) {
    m_error->setText(friendlyError(error));
    m_states->setCurrentWidget(m_error);
}

void EventHistoryScreen::showEntries(std::vector<EventHistoryEntry> entries) {
    if (entries.empty()) {
        // Clears the rows too, so that a menu action still pending finds no entry at its row.
        m_model->setEntries({});
        m_states->setCurrentWidget(m_empty);
        return;
    }
    // Another row count resets the model, and the reset attaches the menus.
    const bool menusChange = [&] {
        // With equal counts, the menus need rebuilding only if some row gained or lost its edit
        // action: the choice of menu items was fixed when the menu was made. The answer has to be
        // worked out before setEntries, which overwrites the old entries and moves the new ones
        // away.
        if (static_cast<int>(entries.size()) != m_model->rowCount())
            return false;
        for (int row = 0; row < m_model->rowCount(); ++row)
            if (static_cast<bool>(entries[static_cast<size_t>(row)].onEdit) !=
                static_cast<bool>(m_model->entry(row).onEdit))
                return true;
        return false;
    }();
    m_model->setEntries(std::move(entries));
    if (menusChange)
        attachRowMenus();
    // The page in the stack is the holder around the list, not the list itself.
    m_states->setCurrentWidget(m_list->parentWidget());
}

// Gives each row a menu widget. Runs after a model reset, or from showEntries when the edit
// actions differ; setIndexWidget replaces a widget that a row already has.
void EventHistoryScreen::attachRowMenus() {
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row);
        // Over the card's trailing edge; the rest of the holder is see-through.
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, spacing::xs, spacing::xs, 0);
        // The stretch pushes the menu to the trailing edge, into the room that textRect leaves
        // free; the layout mirrors itself for right-to-left.
        layout->addStretch(1);
        // The actions hold a guarded pointer and the row number, not the entry. After an in-place
        // refresh the same menu thus acts on the new entry, and after the screen is gone it does
        // nothing.
        QPointer<EventHistoryScreen> self(this);
        // Stays empty for an entry without onEdit, which leaves the menu with Delete alone.
        std::function<void()> edit;
        if (m_model->entry(row).onEdit)
            edit = [self, row] {
                if (self && row < self->m_model->rowCount() && self->m_model->entry(row).onEdit)
                    self->m_model->entry(row).onEdit();
            };
        auto* menu = new RowActionMenu(
            std::move(edit),
            [self, row] {
                if (self)
                    self->requestDelete(row);
            },
            holder);
        menu->setObjectName(QStringLiteral("eventRowMenu"));
        layout->addWidget(menu, 0, Qt::AlignTop);
        // The view takes ownership of the holder and, with it, of the menu inside.
        m_list->setIndexWidget(index, holder);
    }
}

// The row comes from a menu made earlier, so it is checked against the present count before use.
void EventHistoryScreen::requestDelete(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    // A copy, not a reference: a refresh may replace the entries while the confirmation is open,
    // and the delete must still be that of the record named in the message.
    const EventHistoryEntry entry = m_model->entry(row);
    if (!confirmDeleteDialog(window(), entry.deleteConfirmation) || !entry.onDelete)
        return;
    // The provider brings the shorter list; the screen removes nothing itself. A delete that
    // fails leaves the row and says so.
    QFuture<void> deleting;
    // A callback that throws before it returns a future is turned into a failed future, so both
    // kinds of failure reach the one handler below.
    try {
        deleting = entry.onDelete();
    } catch (...) {
        deleting = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    QPointer<EventHistoryScreen> self(this);
    // Taking the future itself as the argument makes the continuation run after a failure as well;
    // with no argument it would be skipped. Passing this as context runs it in the screen's
    // thread, where showing a snack bar is allowed.
    deleting.then(this, [self](QFuture<void> done) {
        try {
            // The future has already finished, so this does not block; it is called to rethrow the
            // stored exception.
            done.waitForFinished();
        } catch (...) {
            // The log gets the exception itself, while the user sees a general message that the
            // delete failed.
            CrashLog::instance().log(QStringLiteral("event history delete"), std::current_exception());
            if (self)
                showSnackBarNow(SnackBarMessenger::root(),
                                AppLocalizations::ofOrTemplate().eventHistoryDeleteFailed());
        }
    });
}

} // namespace vd
