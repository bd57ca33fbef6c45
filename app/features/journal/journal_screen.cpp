#include "features/journal/journal_screen.h"
#include "l10n/app_localizations.h"

#include "data/services/journal/public/journal_api.h"
#include "features/home/home_tab_pages.h"
#include "features/journal/journal_editor_screen.h"
#include "features/journal/journal_entry_list_model.h"
#include "features/journal/journal_providers.h"
#include "shared/buttons.h"
#include "shared/centred_text.h"
#include "shared/icons.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/place_zone_provider.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vd {

namespace {

enum JournalPage { kJournalLoading, kJournalEmpty, kJournalList };
constexpr int kJournalCardHeight = 92;
constexpr int kJournalFooter = 80;

// One entry as a card: the day (and title) in the primary colour, then the start of the notes.
class JournalCardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool last = index.row() == index.model()->rowCount() - 1;
        return {option.rect.width(), kJournalCardHeight + 8 + (last ? kJournalFooter : 0)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto& s = activeColorScheme();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card =
            QRect(option.rect.left(), option.rect.top(), option.rect.width(), kJournalCardHeight)
                .adjusted(spacing::s + 4, 4, -(spacing::s + 4), -4);
        QPainterPath path;
        path.addRoundedRect(card, 12, 12);
        painter->fillPath(path, (option.state & QStyle::State_MouseOver) ? s.surfaceContainerHigh
                                                                         : s.surfaceContainer);
        const QRect r = card.adjusted(12, 10, -12, -10);
        // The view's own direction (an Arabic window), with edges named absolutely from here on.
        const bool rtl = option.widget ? option.widget->layoutDirection() == Qt::RightToLeft
                                       : option.direction == Qt::RightToLeft;
        const Qt::Alignment side = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::AlignAbsolute;

        QFont dayFont = typeFont(TypeRole::bodyMedium);
        dayFont.setWeight(QFont::Medium);
        const QString day = index.data(JournalEntryListModel::HeadRole).toString();
        const QString title = index.data(JournalEntryListModel::TitleRole).toString();
        const QFontMetrics dm(dayFont);
        const int lineHeight = dm.height();
        QString head = day;
        painter->setFont(dayFont);
        painter->setPen(s.primary);
        const int dayWidth = dm.horizontalAdvance(day);
        painter->drawText(QRect(r.left(), r.top(), r.width(), lineHeight), side, day);
        if (!title.isEmpty()) {
            const QString dot = QStringLiteral("  ·  ");
            const int dotWidth = dm.horizontalAdvance(dot);
            QFont titleFont = dayFont;
            titleFont.setWeight(QFont::DemiBold);
            const int left = dayWidth + dotWidth;
            const int room = std::max(0, r.width() - left);
            const QRect dotRect = rtl ? QRect(r.right() - left + 1, r.top(), dotWidth, lineHeight)
                                      : QRect(r.left() + dayWidth, r.top(), dotWidth, lineHeight);
            painter->setPen(s.outline);
            painter->drawText(dotRect, side, dot);
            painter->setFont(titleFont);
            painter->setPen(s.onSurface);
            const QRect titleRect = rtl ? QRect(r.left(), r.top(), room, lineHeight)
                                        : QRect(r.left() + left, r.top(), room, lineHeight);
            painter->drawText(titleRect, side,
                              QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, room));
        }
        const QFont bodyFont = typeFont(TypeRole::bodyMedium);
        painter->setFont(bodyFont);
        painter->setPen(s.onSurface);
        const QRect bodyRect(r.left(), r.top() + lineHeight + 4, r.width(), r.height() - lineHeight - 4);
        painter->drawText(bodyRect, side | Qt::TextWordWrap,
                          index.data(JournalEntryListModel::PreviewRole).toString());
        painter->restore();
    }
};

QWidget* journalEmptyState(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("journalEmpty"));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(Icons::label(QStringLiteral("menu_book"), 48, s.outline, box), 0, Qt::AlignHCenter);
    auto* title = typeLabel(t.journalNoJournalEntriesYet(), TypeRole::bodyMedium, s.onSurface, box);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = typeLabel(t.journalClickNewEntryCapture(), TypeRole::bodySmall, s.outline, box);
    hint->setObjectName(QStringLiteral("journalEmptyHint"));
    addCentredText(column, hint, 420);
    column->addStretch(2);
    return box;
}

} // namespace

JournalScreen::JournalScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().journalScreenTitle(), parent)
    , m_ref(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("journalScreen"));
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(m_body);
    auto* spinner = new QWidget(m_states);
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->addStretch(1);
    spinnerColumn->addWidget(new ProgressRing(spinner), 0, Qt::AlignHCenter);
    spinnerColumn->addStretch(2);
    m_states->addWidget(spinner);
    m_states->addWidget(journalEmptyState(m_states));
    m_list = new QListView(m_states);
    m_list->setObjectName(QStringLiteral("journalList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(false);
    m_list->viewport()->setAutoFillBackground(false);
    m_model = new JournalEntryListModel(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new JournalCardDelegate(m_list));
    const auto open = [this](const QModelIndex& index) {
        if (index.isValid())
            openEditor(m_model->entryAt(index.row()));
    };
    connect(m_list, &QListView::clicked, this, open);
    connect(m_list, &QListView::activated, this, open);
    m_states->addWidget(m_list);
    column->addWidget(m_states, 1);

    m_add = kitButton(ButtonRole::fab, t.journalNewEntry(), m_body, QStringLiteral("edit"),
                      QStringLiteral("journalNewEntry"));
    connect(m_add, &QPushButton::clicked, this, [this] { openEditor(); });
    pinFloatingButton(m_add, m_body);
    setBody(m_body);
    m_state = QStringLiteral("loading");

    if (!m_ref.hasContainer())
        return;
    m_ref.listen(placeZoneProvider, [this](const QTimeZone& zone) { m_model->setZone(zone); });
    m_ref.listen(journalEntriesProvider, [this](const AsyncValue<std::vector<JournalEntry>>& v) {
        // A failing read keeps the spinner: there is nothing to show yet.
        if (!v.hasValue())
            return;
        m_model->setEntries(v.value());
        const bool empty = m_model->rowCount() == 0;
        m_states->setCurrentIndex(empty ? kJournalEmpty : kJournalList);
        m_state = empty ? QStringLiteral("empty") : QStringLiteral("list");
    });
}

void JournalScreen::openEditor(std::optional<JournalEntry> existing) {
    HomeTabPages::pushFrom(this, new JournalEditorScreen(std::move(existing), m_ref.containerOrNull()));
}

} // namespace vd
