/*
 * Lists the rain-fed plants that are running short of water, one row per planting, between an
 * opening line and a fixed tip. Two listeners feed it: the profile supplies the units and the
 * plants provider the list, and both end in showPlants(). The last list is kept in m_plants, so a
 * change of units redraws without a new fetch. Rows are kept by planting id and moved, not
 * rebuilt, when the list changes.
 */
#include "features/home/rainfed_card.h"
#include "l10n/app_localizations.h"

#include "shared/dashboard_card.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/dashboard_water_providers.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <set>

namespace vd {

RainfedCard::RainfedCard(QWidget* parent, ProviderContainer* container)
    : AsyncCardGate(
          AppLocalizations::ofOrTemplate().dashboardRainfedTitle(),
          [this] {
              // m_container is initialised after the base class that takes this callback, so it is
              // read when the callback runs, not when it is created.
              if (m_container)
                  m_container->invalidate(rainfedPlantsProvider);
          },
          new SectionCard(AppLocalizations::ofOrTemplate().dashboardRainfedTitle()), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("rainfedCard"));
    const auto& c = activeColorScheme();
    // The cast matches the SectionCard handed to the base class above.
    m_frame = static_cast<SectionCard*>(card());
    m_frame->setAccessibleName(QStringLiteral("rainfedCard"));
    auto* column = m_frame->content();
    m_opening = typeLabel(QString(), TypeRole::bodyMedium, c.onSurface, m_frame);
    m_opening->setObjectName(QStringLiteral("rainfedOpening"));
    column->addWidget(m_opening);
    m_rows = new QWidget(m_frame);
    m_rowColumn = new QVBoxLayout(m_rows);
    m_rowColumn->setContentsMargins(0, 0, 0, 0);
    m_rowColumn->setSpacing(spacing::s);
    column->addWidget(m_rows);
    const QString closing = t.dashboardSoakRootZoneSlow();
    auto* tip = typeLabel(closing, TypeRole::bodySmall, c.outline, m_frame);
    tip->setObjectName(QStringLiteral("rainfedTip"));
    QFont tf = tip->font();
    // Only left-to-right text is slanted; a right-to-left translation stays upright.
    tf.setItalic(!closing.isRightToLeft());
    tip->setFont(tf);
    column->addWidget(tip);

    // Without a container the card is fully built but listens to nothing.
    if (!m_container)
        return;
    m_subscriptions.push_back(m_container->listen(
        userProfileProvider,
        [this](const AsyncValue<std::optional<UserProfileData>>& v) {
            const auto& profile = v.valueOrNull();
            // With no profile the units are unset, and formatPrecipIn() receives that empty value.
            m_units = profile && *profile ? UnitSystem((*profile)->units) : std::nullopt;
            // The profile may arrive before any plants, in which case there is nothing to redraw
            // yet.
            if (m_plants)
                showPlants(*m_plants);
        },
        true));
    m_subscriptions.push_back(m_container->listen(
        rainfedPlantsProvider,
        [this](const AsyncValue<std::vector<RainfedPlant>>& v) {
            present<std::vector<RainfedPlant>>(v, [this](const std::vector<RainfedPlant>& plants) {
                // Stored before showing, so a later change of units works from this list. The
                // result of showPlants() goes back to present(): false means there is nothing to
                // show.
                m_plants = plants;
                return showPlants(plants);
            });
        },
        true));
}

RainfedCard::~RainfedCard() = default;

QString RainfedCard::openingText(int plants) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (plants == 1)
        return t.dashboardRainfedPlantRunningBelow();
    return t.dashboardPlantsRainfedPlantsRunning(plants);
}

// Creates a row with empty texts for showPlants() to fill. Each row carries its own divider, even
// the first, because its position can change later.
RainfedCard::Row RainfedCard::makeRow() {
    const auto& c = activeColorScheme();
    Row r;
    r.widget = new QWidget(m_rows);
    r.widget->setObjectName(QStringLiteral("rainfedRow"));
    auto* column = new QVBoxLayout(r.widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    auto* divider = new QFrame(r.widget);
    divider->setFrameShape(QFrame::HLine);
    setLabelColor(divider, c.outlineVariant);
    r.divider = divider;
    column->addWidget(divider);
    auto* line = new QHBoxLayout;
    line->setSpacing(spacing::m);
    line->addWidget(Icons::label(QStringLiteral("water_drop"), 20, c.primary, r.widget), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    r.label = typeLabel(QString(), TypeRole::titleMedium, c.onSurface, r.widget);
    r.label->setObjectName(QStringLiteral("rainfedLabel"));
    QFont lf = r.label->font();
    lf.setWeight(QFont::DemiBold);
    r.label->setFont(lf);
    texts->addWidget(r.label);
    r.deficit = typeLabel(QString(), TypeRole::bodySmall, c.outline, r.widget);
    r.deficit->setObjectName(QStringLiteral("rainfedDeficit"));
    texts->addWidget(r.deficit);
    line->addLayout(texts, 1);
    column->addLayout(line);
    return r;
}

bool RainfedCard::showPlants(const std::vector<RainfedPlant>& plants) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Leaves before touching anything, so the rows of the previous list stay as they were.
    if (plants.empty())
        return false;
    m_opening->setText(openingText(static_cast<int>(plants.size())));
    std::set<QString> keep;
    // Puts each row at its plant's index. From rows A, B, C and the plants C, A, the first pass
    // gives C, A, B, the second leaves A at 1, and B is removed below.
    for (std::size_t i = 0; i < plants.size(); ++i) {
        const auto& plant = plants[i];
        keep.insert(plant.plantingId);
        auto found = m_rowsById.find(plant.plantingId);
        if (found == m_rowsById.end())
            found = m_rowsById.emplace(plant.plantingId, makeRow()).first;
        Row& r = found->second;
        // The divider sits above its row, so the topmost one hides it.
        r.divider->setVisible(i > 0);
        r.label->setText(plant.label);
        r.deficit->setText(t.dashboardDeficitUnitsOverLast(formatPrecipIn(plant.state.deficitIn, m_units)));
        // Taken out first so that the index counts only the other rows.
        m_rowColumn->removeWidget(r.widget);
        m_rowColumn->insertWidget(static_cast<int>(i), r.widget);
        // A child added to a parent that is already visible stays hidden until shown.
        r.widget->show();
    }
    for (auto it = m_rowsById.begin(); it != m_rowsById.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        // deleteLater() waits for the event loop, so the row is hidden now to vanish at once. The
        // map entry goes right away, and erase() supplies the next valid iterator.
        it->second.widget->hide();
        it->second.widget->deleteLater();
        it = m_rowsById.erase(it);
    }
    return true;
}

} // namespace vd
