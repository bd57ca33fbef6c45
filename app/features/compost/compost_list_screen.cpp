/*
 * Lists the compost bins as tiles and leads on to a single bin or to the dialog that adds one. The
 * bins provider feeds showBins, which picks one of four stacked pages and rebuilds the tiles;
 * m_state names the page in view and tells the zone listener whether to redraw. A new bin is
 * stored through CompostApi and gets its tile only when the provider delivers a new list.
 */
#include "features/compost/compost_list_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/services/compost/public/compost_api.h"
#include "features/compost/compost_detail_screen.h"
#include "features/compost/compost_labels.h"
#include "features/compost/compost_providers.h"
#include "features/compost/new_compost_bin_dialog.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/centred_text.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/place_zone_provider.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {

// Page numbers in m_states: the constructor must add its pages in this order, or showBins would
// bring up the wrong one.
enum CompostListPage { kCompostLoading, kCompostError, kCompostEmpty, kCompostList };

// Sets the child somewhat above the middle: of 300 spare pixels, 100 go above it and 200 below.
QWidget* compostCentred(QWidget* child, QWidget* parent, Qt::Alignment alignment = {}) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    layout->addStretch(1);
    // Texts take the full width: a child centred by alignment keeps the height of its first size
    // hint, and a wrapped text in it is cut once its lines fall differently.
    layout->addWidget(child, 0, alignment);
    layout->addStretch(2);
    return box;
}

QWidget* compostEmptyState(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("compostEmpty"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(spacing::m);
    column->addWidget(Icons::label(QStringLiteral("recycling"), 64, s.outline, box), 0, Qt::AlignHCenter);
    auto* title = typeLabel(t.compostNoCompostBinsYet(), TypeRole::titleMedium, s.onSurface, box);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = typeLabel(t.compostAddBinTrackTurns(), TypeRole::bodyMedium, s.outline, box);
    hint->setObjectName(QStringLiteral("compostEmptyHint"));
    addCentredText(column, hint, 420);
    return box;
}

} // namespace

CompostListScreen::CompostListScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().compostCompost(), parent)
    , m_ref(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("compostListScreen"));
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(m_body);
    m_states->addWidget(compostCentred(new ProgressRing(m_states), m_states, Qt::AlignHCenter));
    m_error = typeLabel(QString(), TypeRole::bodyLarge, activeColorScheme().onSurfaceVariant, m_states);
    m_error->setObjectName(QStringLiteral("compostError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    m_states->addWidget(compostCentred(m_error, m_states));
    m_states->addWidget(compostCentred(compostEmptyState(m_states), m_states));
    // Room below the last tile, so the add button does not cover it.
    auto* scroll =
        makeScrollingColumn(m_states, m_listColumn, QMargins(spacing::l, spacing::m, spacing::l, 80), 6, 720);
    scroll->setObjectName(QStringLiteral("compostBinList"));
    m_listContent = scroll->widget();
    m_states->addWidget(scroll);
    column->addWidget(m_states, 1);

    // A child of m_body and not of the stack, so the button stays in view whichever page is shown.
    m_add = kitButton(ButtonRole::fab, t.compostNewBin(), m_body, QStringLiteral("add"),
                      QStringLiteral("compostNewBin"));
    connect(m_add, &QPushButton::clicked, this, [this] { openNewBin(); });
    pinFloatingButton(m_add, m_body);
    setBody(m_body);
    m_states->setCurrentIndex(kCompostLoading);
    m_state = QStringLiteral("loading");

    // Without a container the page stays on its spinner, and openNewBin returns null.
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(placeZoneProvider, [this](const QTimeZone& zone) {
        // In "error" a redraw would replace the message with the old bins, and in "empty" there is
        // no day count to correct.
        m_zone = zone;
        // Day counts in the new zone, once the bins are in.
        if (m_state == QStringLiteral("list"))
            showBins(AsyncValue<std::vector<CompostBin>>::data(m_bins));
    });
    m_ref.listen(compostBinsProvider, [this](const AsyncValue<std::vector<CompostBin>>& v) { showBins(v); });
}

void CompostListScreen::showBins(const AsyncValue<std::vector<CompostBin>>& value) {
    // An error counts once loading has ended, even if an older value comes with it. m_bins and the
    // tiles stay as they were behind the error page, so tiles() may still return them.
    if (value.hasError() && !value.isLoading()) {
        m_error->setText(friendlyError(value.errorPtr()));
        m_states->setCurrentIndex(kCompostError);
        m_state = QStringLiteral("error");
        return;
    }
    // Nothing to show yet: the page in view stays, be it the first spinner or an earlier list.
    if (!value.hasValue())
        return;
    m_bins = value.value();
    // Also takes out the closing stretch, whose item has no widget; otherwise another would pile
    // up with each new list.
    while (QLayoutItem* item = m_listColumn->takeAt(0)) {
        // Hidden at once: a widget waiting for its deletion would still paint.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (m_bins.empty()) {
        m_states->setCurrentIndex(kCompostEmpty);
        m_state = QStringLiteral("empty");
        return;
    }
    // Taken once, so the tiles all count from the same moment.
    const QDateTime now = Clock::now();
    const AppLocalizations& l10n = AppLocalizations::ofOrTemplate();
    for (const CompostBin& bin : m_bins) {
        // A start that lies ahead gives a negative count, which is raised to 0: -2 reads as 0
        // days.
        const int days = std::max(0, compostCalendarDays(bin.startedAt, now, m_zone));
        ListTile spec;
        spec.icon = QStringLiteral("recycling");
        spec.title = bin.name;
        spec.subtitle = CompostLabels::method(bin.method) + QStringLiteral(" · ") +
                        CompostLabels::status(bin.status) + u'\n' + l10n.compostStartedDaysAgo(days);
        spec.objectName = QStringLiteral("compostBinTile");
        // Bins that are no longer worked on sit back.
        spec.surface =
            bin.status == CompostStatus::active ? SurfaceRole::container : SurfaceRole::surfaceVariant;
        QPushButton* tile = makeListTile(spec, m_listContent);
        tile->setProperty("binId", bin.id);
        // Copied for the click handler, because bin refers into m_bins, which the next answer
        // replaces.
        const QString id = bin.id;
        connect(tile, &QPushButton::clicked, this, [this, id] { openBin(id); });
        m_listColumn->addWidget(tile);
    }
    m_listColumn->addStretch(1);
    m_states->setCurrentIndex(kCompostList);
    m_state = QStringLiteral("list");
}

// Follows the layout's order. The closing stretch has no widget, so the cast gives null and it is
// passed over.
std::vector<QPushButton*> CompostListScreen::tiles() const {
    std::vector<QPushButton*> out;
    for (int i = 0; i < m_listColumn->count(); ++i)
        if (auto* tile = qobject_cast<QPushButton*>(m_listColumn->itemAt(i)->widget()))
            out.push_back(tile);
    return out;
}

// The dialog deletes itself on closing, so the returned pointer is good only while it is open.
NewCompostBinDialog* CompostListScreen::openNewBin() {
    if (!m_ref.hasContainer())
        return nullptr;
    auto compost = m_ref.read(faceProvider<CompostApi>());
    // The date at the place: at 23:30 UTC, a zone two hours ahead is already on the next day.
    const QDate today = Clock::now().toTimeZone(m_zone).date();
    // The callback holds compost itself and does not reach back into this screen.
    auto* dialog = new NewCompostBinDialog(
        today, [compost](NewCompostBin bin) { return compost->addBin(bin); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// Hands on the same container; if there is none, the detail screen stays on its spinner.
void CompostListScreen::openBin(const QString& binId) {
    HomeTabPages::pushFrom(this, new CompostDetailScreen(binId, m_ref.containerOrNull()));
}

} // namespace vd
