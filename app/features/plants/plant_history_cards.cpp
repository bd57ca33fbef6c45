/*
 * Fills three widgets with live data about one planting: its plot chips, its partial losses and
 * the other plantings of its crop. Each holds its provider subscriptions as members and, on a
 * change, throws its rows away and builds new ones from the current state, hiding itself when
 * there is nothing to show. Pointers to single chips or cards therefore must not be kept across a
 * refresh. Clicks on chips and history cards push a new page, while a plot edit is written through
 * PlantsApi without touching the chips directly.
 */
#include "features/plants/plant_history_cards.h"

#include "data/services/plant_names/public/regional_crop_names.h"
#include "data/services/plants/public/plants_api.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plot_detail_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {
const QString kHistoryPartSeparator = QStringLiteral("  \u00B7  ");
constexpr int kCropHistoryLimit = 8;

// Empties a layout whose items are plain widgets. A layout doesn't own the widgets in it, so both
// the item taken out and its widget have to be disposed of here. deleteLater keeps a card alive
// until control is back in the event loop, so one whose click is still being handled isn't
// destroyed under it. Widgets inside a nested layout would not be reached.
void clearHistoryLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}
} // namespace

// ---- plot tags

PlotTagsRow::PlotTagsRow(QString plantingId, ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_plantingId(std::move(plantingId))
    , m_container(container) {
    setObjectName(QStringLiteral("plotTagsRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    row->setSpacing(spacing::m);
    row->addWidget(Icons::label(QStringLiteral("yard"), 20, activeColorScheme().outline, this), 0,
                   Qt::AlignTop);
    auto* chipsHost = new QWidget(this);
    m_chips = new FlowLayout(chipsHost, 6, 4);
    row->addWidget(chipsHost, 1);
    hide();
    // The two providers deliver different types, hence the generic parameter. Its value is
    // ignored, because showTags needs both lists and reads them itself whichever one changed.
    auto refresh = [this](const auto&) { showTags(); };
    m_subscriptions.push_back(container.listen(allPlotsProvider, refresh));
    m_subscriptions.push_back(container.listen(plotsForPlantingProvider(m_plantingId), refresh));
    // Fills the row from whatever the providers hold already, without waiting for a change.
    showTags();
}

void PlotTagsRow::setAllowed(bool allowed) {
    m_allowed = allowed;
    showTags();
}

// Decides visibility and rebuilds the chips from scratch, so it can be called at any time and in
// any order with setAllowed.
void PlotTagsRow::showTags() {
    const auto& all = m_container.read(allPlotsProvider);
    const auto& tagged = m_container.read(plotsForPlantingProvider(m_plantingId));
    const bool hasPlots = all.hasValue() && !all.value().empty();
    // Tags that are still loading or have failed hide the row, even if an older value is at hand,
    // so that "no plot" is shown only when the list is known to be empty.
    const bool shown = m_allowed && hasPlots && tagged.hasValue() && !tagged.hasError();
    setVisible(shown);
    // Old chips may stay in the hidden row; they are cleared before it is filled again.
    if (!shown)
        return;
    m_chips->clear();
    auto* host = m_chips->parentWidget();
    const auto& s = activeColorScheme();
    if (tagged.value().empty())
        m_chips->addWidget(
            styledLabel(plantTexts().plantsNoPlotTagged(), TypeRole::bodyMedium, host, s.outline));
    for (const Zone& plot : tagged.value()) {
        auto* chip = new QPushButton(buttonText(plot.name), host);
        chip->setObjectName(QStringLiteral("plotChip_") + plot.id);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFont(typeFont(TypeRole::bodySmall));
        setStyleRole(chip, StyleRole::chip);
        // Copied, because `plot` refers into the provider's list, which may have been replaced by
        // the time the chip is clicked.
        const QString plotId = plot.id;
        connect(chip, &QPushButton::clicked, this,
                [this, plotId] { pushPage(this, new PlotDetailScreen(plotId, &m_container)); });
        m_chips->addWidget(chip);
    }
    auto* edit =
        textButton(tagged.value().empty() ? plantTexts().plantsAddPlot() : plantTexts().plantsEditPlots(),
                   host, QStringLiteral("edit"));
    edit->setObjectName(QStringLiteral("editPlotsButton"));
    edit->setMinimumHeight(28);
    connect(edit, &QPushButton::clicked, this, &PlotTagsRow::editTags);
    m_chips->addWidget(edit);
}

void PlotTagsRow::editTags() {
    const auto& all = m_container.read(allPlotsProvider);
    // Copied rather than referenced: the picker runs an event loop, during which the provider can
    // take on a new list.
    const std::vector<Zone> plots = all.hasValue() ? all.value() : std::vector<Zone>{};
    QStringList current;
    if (const auto& tagged = m_container.read(plotsForPlantingProvider(m_plantingId)); tagged.hasValue())
        for (const Zone& z : tagged.value())
            current << z.id;
    // The row can be destroyed while the picker is open, for instance when its page closes, so it
    // is watched from here.
    QPointer<PlotTagsRow> self(this);
    const auto chosen = pickPlots(window(), plots, current, plantTexts().plantsSave());
    // `self` has to be tested before any member is used. Only a cancelled picker ends here; an
    // empty selection goes on and is written.
    if (!self || !chosen)
        return;
    // Passes the whole new selection rather than the difference from the old one. Success needs no
    // handling here, and a failure shows a message.
    whenAnswered(
        this, m_container.read(faceProvider<PlantsApi>())->setPlots(m_plantingId, *chosen), [] {},
        [](const Failure& failure) { showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure)); });
}

// ---- losses

LossHistoryCard::LossHistoryCard(const QString& plantingId, ProviderContainer& container, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("lossHistory"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    column->addWidget(new SectionTitle(plantTexts().plantsLossesCaption(), this));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(spacing::xs);
    column->addLayout(m_rows);
    hide();
    // Runs on each change of the loss list and rebuilds all cards.
    auto show = [this](const AsyncValue<std::vector<PlantingLossEvent>>& state) {
        // An error hides the card even when an earlier value is still there.
        const bool any = state.hasValue() && !state.hasError() && !state.value().empty();
        setVisible(any);
        // Cleared before the early return, so that cards of earlier losses don't linger when the
        // list becomes empty.
        clearHistoryLayout(m_rows);
        if (!any)
            return;
        // Cards follow the order the provider delivers; nothing is sorted here.
        for (const auto& loss : state.value()) {
            const QString reason =
                loss.reason ? archiveReasonLabel(*loss.reason) : plantTexts().plantsNoReason();
            m_rows->addWidget(
                new CompactCard(QStringLiteral("remove"), false,
                                plantTexts().plantsLostTitle(static_cast<int>(loss.quantity), reason),
                                DateFormats::yMMMd(loss.occurredAt), {}, this));
        }
    };
    m_subscription = container.listen(lossesForPlantingProvider(plantingId), show, true);
}

// ---- crop history

CropHistory::CropHistory(PlantingListItem item, ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_container(container) {
    setObjectName(QStringLiteral("cropHistory"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    m_caption = new SectionTitle(QString(), this);
    column->addWidget(m_caption);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(spacing::xs);
    column->addLayout(m_rows);
    hide();
    auto refresh = [this](const auto&) { showHistory(); };
    // The item passed in must have its crop set, as it is dereferenced here and on each refresh.
    m_subscriptions.push_back(container.listen(plantingsByCropProvider(m_item.crop->id), refresh));
    // The caption shows the crop under its regional name, so a change of region has to redraw it
    // too.
    m_subscriptions.push_back(container.listen(nameRegionProvider, refresh));
    showHistory();
}

// The status comes first, then the archive reason, the rating and the place, each left out when
// unset. An archived planting with a reason and a place but no rating gives three parts; an active
// one with nothing else set gives its status alone. The reason is looked at only for archived
// plantings.
QString CropHistory::subtitleFor(const Planting& p) {
    const auto& t = plantTexts();
    QStringList parts;
    if (p.status == PlantingStatus::archived) {
        parts << t.plantsStatusArchived();
        if (p.archivedReason)
            parts << archiveReasonLabel(*p.archivedReason);
    } else {
        parts << (p.status == PlantingStatus::planned ? t.plantsStatusPlanned() : t.plantsStatusActive());
    }
    if (p.performanceRating)
        parts << ratingPastLabel(*p.performanceRating);
    if (p.locationText)
        parts << *p.locationText;
    return parts.join(kHistoryPartSeparator);
}

namespace {
// A rating takes precedence over the status, so a rated archived planting shows its rating's emoji
// and not the tick.
QString historyMark(const Planting& p) {
    if (p.performanceRating)
        return ratingEmoji(*p.performanceRating);
    switch (p.status) {
    case PlantingStatus::active:
        return QStringLiteral("🌱");
    case PlantingStatus::planned:
        return QStringLiteral("📅");
    case PlantingStatus::archived:
        return QStringLiteral("✓");
    }
    // Reached only by a status outside the three cases above.
    return {};
}
} // namespace

void CropHistory::showHistory() {
    const auto& state = m_container.read(plantingsByCropProvider(m_item.crop->id));
    clearHistoryLayout(m_rows);
    // The provider lists the whole crop, so the planting being viewed is filtered out. Loading and
    // failed states leave this empty, which hides the section.
    std::vector<Planting> others;
    if (state.hasValue() && !state.hasError())
        for (const auto& p : state.value())
            if (p.id != m_item.planting.id)
                others.push_back(p);
    // Latest start first; plantings with equal dates keep the provider's order.
    std::stable_sort(others.begin(), others.end(),
                     [](const Planting& a, const Planting& b) { return a.startedDate > b.startedDate; });
    setVisible(!others.empty());
    if (others.empty())
        return;
    const QString region = m_container.read(nameRegionProvider);
    m_caption->setText(plantTexts().plantsCropHistory(cropDisplayName(m_item.crop->name, region)).toUpper());
    const auto& t = plantTexts();
    // The limit applies after sorting, so the latest entries stay: of 11 others, the three oldest
    // are dropped.
    for (std::size_t i = 0; i < others.size() && i < kCropHistoryLimit; ++i) {
        const Planting& p = others[i];
        // The stored start date's own year, without a zone shift.
        const QString year = QString::number(p.startedDate.date().year());
        const QString title = p.status == PlantingStatus::planned ? t.plantsHistoryPlannedFor(year)
                                                                  : t.plantsHistorySeason(year);
        // The click handler runs long after this function, so it checks through this pointer that
        // the widget still exists, and takes its own copy of the id because `others` is a local.
        QPointer<CropHistory> self(this);
        auto* card = new CompactCard(
            historyMark(p), true, title, subtitleFor(p),
            [self, id = p.id] {
                if (self)
                    pushPage(self, new PlantDetailScreen(id, &self->m_container));
            },
            this);
        card->setObjectName(QStringLiteral("history_") + p.id);
        m_rows->addWidget(card);
    }
}

} // namespace vd
