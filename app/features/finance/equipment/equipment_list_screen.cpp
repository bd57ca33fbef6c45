/*
 * Shows the equipment list as one of four stacked pages: waiting, error, empty or tiles. The
 * constructor builds the pages once and then listens to equipmentListProvider; show() picks the
 * page for each delivered state and rebuilds the tiles when there are records. A tile pushes the
 * detail page for its id, and a floating button opens the edit sheet. That button belongs to no
 * layout, so each resize places it again. A static initializer at the end registers the screen
 * with the home tabs.
 */
#include "features/finance/equipment/equipment_list_screen.h"

#include "features/finance/equipment/equipment_detail_screen.h"
#include "features/finance/equipment/equipment_edit_sheet.h"
#include "features/finance/equipment/equipment_labels.h"
#include "features/finance/equipment/equipment_providers.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {
// The equal stretches above and below keep the icon and the two texts vertically centred.
QWidget* equipmentEmptyState(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("equipmentEmptyState"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    column->addStretch(1);
    column->addWidget(Icons::label(QStringLiteral("agriculture"), 48, s.outline, box), 0, Qt::AlignHCenter);
    QLabel* title = plainTextLabel(t.equipmentEmptyTitle(), TypeRole::titleMedium, s.onSurface, box);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    QLabel* body = plainTextLabel(t.equipmentEmptyBody(), TypeRole::bodyMedium, s.outline, box);
    body->setAlignment(Qt::AlignHCenter);
    body->setWordWrap(true);
    column->addWidget(body);
    column->addStretch(1);
    return box;
}
} // namespace

// Builds the parts in a fixed order and joins them, so a skipped part leaves no stray separator.
// An active tractor without a running warranty gives just its category label; a retired one gets
// the status as a second part. The caller passes now, which lets one list use a single moment for
// every tile.
QString EquipmentListScreen::tileSubtitle(const EquipmentData& equipment, const QDateTime& now) {
    QStringList parts{equipmentDisplayCategoryLabel(equipment)};
    if (equipment.status != EquipmentStatus::active)
        parts << equipmentStatusLabel(equipment.status);
    // The comparison is strict: a warranty that expires exactly at now is no longer shown.
    if (equipment.warrantyExpiresAt && *equipment.warrantyExpiresAt > now)
        parts << AppLocalizations::ofOrTemplate().equipmentUnderWarrantyUntil(
            DateFormats::yMMMd(*equipment.warrantyExpiresAt));
    return parts.join(QStringLiteral(" · "));
}

EquipmentListScreen::EquipmentListScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().equipmentTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("equipmentListScreen"));
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    // The order in which pages are added fixes the indices used by show(): 0 waiting, 1 error, 2
    // empty, 3 tiles. Inserting a page means changing those numbers too.
    m_states = new QStackedWidget(this);
    auto* waiting = new QWidget(m_states);
    (new QVBoxLayout(waiting))->addWidget(new ProgressRing(waiting), 0, Qt::AlignCenter);
    m_states->addWidget(waiting);
    m_error = plainTextLabel({}, TypeRole::bodyMedium, s.error, m_states, QStringLiteral("equipmentError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_states->addWidget(m_error);
    m_states->addWidget(equipmentEmptyState(m_states));
    // Room below the last tile, so that the add button does not cover it.
    QScrollArea* scroll = makeScrollingColumn(
        m_states, m_list, QMargins(spacing::l, spacing::l, spacing::l, 80), spacing::s, 720);
    scroll->setObjectName(QStringLiteral("equipmentList"));
    m_states->addWidget(scroll);
    setBody(m_states);

    m_add = kitButton(ButtonRole::fab, t.equipmentAdd(), this, QStringLiteral("add"),
                      QStringLiteral("addEquipmentButton"));
    // The outcome of the sheet is not used here; the tiles change only when the provider delivers
    // a new state.
    connect(m_add, &QPushButton::clicked, this,
            [this] { showEquipmentEditSheet(this, std::nullopt, m_ref.containerOrNull()); });
    m_add->raise();
    // Comes last because show() uses the stack, the error label and the list layout, which must
    // exist before a state can arrive.
    m_ref.listen(equipmentListProvider, [this](const AsyncValue<std::vector<EquipmentData>>& v) { show(v); });
}

// Tests the error first, so a state that has both an error and an earlier value shows the error.
// The tiles are touched only for a non-empty value.
void EquipmentListScreen::show(const AsyncValue<std::vector<EquipmentData>>& state) {
    if (state.hasError()) {
        m_error->setText(readFailedText(state.errorPtr()));
        m_states->setCurrentIndex(1);
        return;
    }
    if (!state.hasValue()) {
        m_states->setCurrentIndex(0);
        return;
    }
    if (state.value().empty()) {
        m_states->setCurrentIndex(2);
        return;
    }
    // takeAt hands over the layout item but not its widget, so both are released separately. The
    // trailing stretch has no widget and only its item is deleted. deleteLater lets a tile finish
    // handling an event before it goes.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const QDateTime now = Clock::now();
    for (const EquipmentData& equipment : state.value()) {
        QPushButton* tile = makeListTile(
            {equipmentCategoryIcon(equipment.category), equipment.name, tileSubtitle(equipment, now),
             QStringLiteral("equipmentTile_") + equipment.id, SurfaceRole::container},
            m_list->parentWidget());
        // Retired and sold machines get a struck-through name, in addition to the status in the
        // subtitle.
        if (equipment.status != EquipmentStatus::active)
            if (auto* title = tile->findChild<QLabel*>(QStringLiteral("tileTitle"))) {
                QFont font = title->font();
                font.setStrikeOut(true);
                title->setFont(font);
            }
        // The id is copied into the handler because the equipment reference is valid only during
        // this loop pass.
        connect(tile, &QPushButton::clicked, this, [this, id = equipment.id] {
            HomeTabPages::pushFrom(this, new EquipmentDetailScreen(id, m_ref.containerOrNull()));
        });
        m_list->addWidget(tile);
    }
    // Keeps a short list at the top. The clearing loop removes the old stretch with the tiles, so
    // each rebuild adds one again.
    m_list->addStretch(1);
    m_states->setCurrentIndex(3);
}

void EquipmentListScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeAddButton();
}

// Puts the button in the bottom corner at the trailing edge. In a page 400 wide with a button 120
// wide, x is 280 less the margin from left to right, and just the margin from right to left.
// Raising it keeps it above the page body.
void EquipmentListScreen::placeAddButton() {
    const QSize size = m_add->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? spacing::l : width() - size.width() - spacing::l;
    m_add->setGeometry(x, height() - size.height() - spacing::l, size.width(), size.height());
    m_add->raise();
}

namespace {
// Initializing this constant runs the registration once, without an explicit call. Only a factory
// is handed over; the screen itself is built when the factory is called.
const bool kEquipmentMounted = [] {
    HomeTabPages::mountPage(ShellPage::equipment, [] { return new EquipmentListScreen(); });
    return true;
}();
} // namespace

} // namespace vd
