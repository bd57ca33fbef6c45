/*
 * Shows which irrigation units need water, with heat and drought notes taken from the first unit.
 * The constructor builds the sections once and then subscribes to irrigationUnitsProvider; values
 * go through present() to showData, which shows, hides and fills the sections. Unit blocks are
 * kept in m_entries by unit key, so an update reuses the widgets of units still due and drops the
 * others. The schedule button shows only when scheduleFactory finds something to open, and
 * openSchedule looks it up again on the click.
 */
#include "features/home/irrigation_card.h"
#include "l10n/app_localizations.h"

#include "features/home/drought_pill.h"
#include "features/home/home_tab_pages.h"
#include "features/home/irrigation_unit_block.h"
#include "shared/buttons.h"
#include "shared/dashboard_card.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/dashboard_water_providers.h"
#include "shared/rounded_box.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

namespace vd {

namespace {

// The irrigation settings, mounted under their page name or as the settings row.
HomeTabPages::PageFactory scheduleFactory() {
    // The page name wins over the settings row. The returned lambda asks createPage when it is
    // called, so it uses the factory mounted at that moment.
    if (HomeTabPages::hasPage(ShellPage::irrigationSettings))
        return [] { return HomeTabPages::createPage(ShellPage::irrigationSettings); };
    // An entry with the right name but an empty open is passed over, so an empty result means
    // there is nothing to open.
    for (const auto& entry : HomeTabPages::settingsEntries())
        if (entry.objectName == QLatin1String("irrigationRow") && entry.open)
            return entry.open;
    return {};
}

// Hands the label back through text, a reference to the caller's pointer, so the caller can name
// and fill it. The row owns the label.
QWidget* iconRow(const QString& icon, const QColor& color, QLabel*& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(spacing::s);
    h->addWidget(Icons::label(icon, 18, color, row), 0, Qt::AlignTop);
    text = typeLabel(QString(), TypeRole::bodyMedium, activeColorScheme().onSurface, row);
    h->addWidget(text, 1);
    return row;
}

} // namespace

// The callback reads m_container when it runs, because the base class is constructed before that
// member is set. A null container falls back to ProviderContainer::current(); if that is null too,
// the card is built but does not subscribe.
IrrigationCard::IrrigationCard(QWidget* parent, ProviderContainer* container)
    : AsyncCardGate(
          AppLocalizations::ofOrTemplate().dashboardIrrigationTitle(),
          [this] {
              if (m_container)
                  m_container->invalidate(irrigationUnitsProvider);
          },
          new SectionCard(AppLocalizations::ofOrTemplate().dashboardIrrigationTitle()), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("irrigationCard"));
    const auto& c = activeColorScheme();
    // The cast relies on card() being the SectionCard given to the base class above.
    m_frame = static_cast<SectionCard*>(card());
    m_frame->setAccessibleName(QStringLiteral("irrigationCard"));
    auto* column = m_frame->content();

    QLabel* offlineText = nullptr;
    m_offline = iconRow(QStringLiteral("cloud_off"), c.outline, offlineText, m_frame);
    offlineText->setObjectName(QStringLiteral("irrigationOffline"));
    offlineText->setText(t.dashboardCouldNotReachForecast());
    column->addWidget(m_offline);

    m_heat = new RoundedBox({}, radius::small, m_frame);
    m_heat->setObjectName(QStringLiteral("heatBanner"));
    auto* heatRow = new QHBoxLayout(m_heat);
    heatRow->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    heatRow->setSpacing(spacing::s);
    m_heatIcon = new QLabel(m_heat);
    m_heatIcon->setFixedSize(18, 18);
    heatRow->addWidget(m_heatIcon, 0, Qt::AlignTop);
    m_heatText = typeLabel(QString(), TypeRole::labelLarge, {}, m_heat);
    m_heatText->setObjectName(QStringLiteral("heatBannerText"));
    heatRow->addWidget(m_heatText, 1);
    column->addWidget(m_heat);

    m_pill = new DroughtPill(m_frame);
    column->addWidget(m_pill, 0, startAlignment());

    m_units = new QWidget(m_frame);
    m_unitColumn = new QVBoxLayout(m_units);
    m_unitColumn->setContentsMargins(0, 0, 0, 0);
    m_unitColumn->setSpacing(spacing::m);
    column->addWidget(m_units);

    m_onTrack = iconRow(QStringLiteral("check_circle"), c.primary, m_onTrackText, m_frame);
    m_onTrackText->setObjectName(QStringLiteral("irrigationOnTrack"));
    column->addWidget(m_onTrack);

    m_update = kitButton(ButtonRole::outlined, t.dashboardUpdateSchedule(), m_frame, QStringLiteral("tune"),
                         QStringLiteral("updateSchedule"));
    setCompact(m_update);
    connect(m_update, &QPushButton::clicked, this, [this] { openSchedule(); });
    column->addWidget(m_update, 0, startAlignment());

    if (!m_container)
        return;
    // Subscribing comes last because showData uses the widgets built above, which must exist
    // before the first value arrives.
    m_subscription = m_container->listen(
        irrigationUnitsProvider,
        [this](const AsyncValue<IrrigationCardData>& v) {
            present<IrrigationCardData>(v, [this](const IrrigationCardData& d) { return showData(d); });
        },
        true);
}

IrrigationCard::~IrrigationCard() = default;

// The pointers lead into units, so they are valid only while that vector lives unchanged; showData
// uses them within one call. List order is kept. A deficit exactly at kAttentionDeficitIn counts
// as due, and coming rain takes a unit off the list however large its deficit.
std::vector<const UnitAdvice*> IrrigationCard::needingAttention(const std::vector<UnitAdvice>& units) {
    std::vector<const UnitAdvice*> due;
    for (const auto& u : units)
        if (u.rec.deficitIn >= kAttentionDeficitIn && !u.rec.rainComing)
            due.push_back(&u);
    return due;
}

QString IrrigationCard::onTrackText(int units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (units < 2)
        return t.dashboardTrackNoWateringNeeded();
    return t.dashboardAllUnitsZonesTrack(units);
}

// Builds the parts that stay the same for the entry's life. The icon, header text, divider and
// position depend on the current list, so showData sets them on each update and also puts the
// widget into the layout.
IrrigationCard::Entry IrrigationCard::makeEntry(const UnitAdvice& advice) {
    const auto& c = activeColorScheme();
    Entry e;
    e.widget = new QWidget(m_units);
    e.widget->setObjectName(QStringLiteral("irrigationUnit"));
    auto* column = new QVBoxLayout(e.widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    auto* divider = new QFrame(e.widget);
    divider->setFrameShape(QFrame::HLine);
    setLabelColor(divider, c.outlineVariant);
    e.divider = divider;
    column->addWidget(divider);
    e.header = new QWidget(e.widget);
    auto* h = new QHBoxLayout(e.header);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(spacing::s);
    e.headerIcon = new QLabel(e.header);
    e.headerIcon->setFixedSize(18, 18);
    h->addWidget(e.headerIcon);
    e.headerLabel = typeLabel(QString(), TypeRole::labelLarge, c.onSurfaceVariant, e.header, true);
    e.headerLabel->setObjectName(QStringLiteral("unitHeader"));
    h->addWidget(e.headerLabel, 1);
    column->addWidget(e.header);
    e.block = new IrrigationUnitBlock(advice.rec, e.widget);
    column->addWidget(e.block);
    return e;
}

bool IrrigationCard::showData(const IrrigationCardData& data) {
    // No units and a reachable forecast leave nothing to show, which false reports to present().
    // An unreachable forecast still fills the card with the offline row and, if there is a page to
    // open, the schedule button.
    if (data.units.empty()) {
        if (!data.forecastUnreachable())
            return false;
        m_offline->show();
        m_heat->hide();
        m_pill->hide();
        m_units->hide();
        m_onTrack->hide();
        m_update->setVisible(bool(scheduleFactory()));
        return true;
    }
    m_offline->hide();
    const auto& first = data.units.front().rec;
    showHeat(first);
    m_pill->setVisible(first.droughtLevel != DroughtLevel::none);
    if (first.droughtLevel != DroughtLevel::none)
        m_pill->setLevel(first.droughtLevel);

    const auto due = needingAttention(data.units);
    // Counts all units, not only the due ones: with three units and one due, the header still
    // tells which one it is.
    const bool headers = data.units.size() >= 2;
    const auto& c = activeColorScheme();
    std::set<QString> keep;
    for (std::size_t i = 0; i < due.size(); ++i) {
        const UnitAdvice& advice = *due[i];
        const QString key = advice.unit.key();
        keep.insert(key);
        auto found = m_entries.find(key);
        if (found == m_entries.end())
            found = m_entries.emplace(key, makeEntry(advice)).first;
        else
            found->second.block->setRecommendation(advice.rec);
        Entry& e = found->second;
        // Set on every pass because an entry that was second can become first, which has no line
        // above it.
        e.divider->setVisible(i > 0);
        e.header->setVisible(headers);
        const bool zone = advice.unit.kind == IrrigationUnitKind::irrigationZone;
        e.headerIcon->setPixmap(
            Icons::pixmap(zone ? QStringLiteral("water_drop") : QStringLiteral("local_florist"), 18,
                          c.primary, devicePixelRatioF()));
        e.headerLabel->setText(advice.unit.label);
        // Placed in list order; an entry already there just moves.
        m_unitColumn->removeWidget(e.widget);
        // Slots before i are already final here. With A, B shown and B, A due, the first pass puts
        // B at 0 and the second puts A at 1; widgets no longer due slide to the end.
        m_unitColumn->insertWidget(static_cast<int>(i), e.widget);
        e.widget->show();
    }
    // Drops entries whose unit is no longer due. deleteLater waits for the event loop, so the
    // widget is hidden first; its header and block are children and go with it. erase returns the
    // next iterator, which keeps the loop valid.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        it->second.widget->hide();
        it->second.widget->deleteLater();
        it = m_entries.erase(it);
    }
    m_units->setVisible(!due.empty());
    m_onTrack->setVisible(due.empty());
    if (due.empty())
        m_onTrackText->setText(onTrackText(static_cast<int>(data.units.size())));
    m_update->setVisible(bool(scheduleFactory()));
    return true;
}

void IrrigationCard::showHeat(const IrrigationRecommendation& first) {
    if (!first.heatNote || first.heatNote->isEmpty()) {
        m_heat->hide();
        return;
    }
    const auto& c = activeColorScheme();
    QColor color = c.primary;
    QString icon = QStringLiteral("wb_sunny");
    // Warm keeps the defaults set above; hot changes only the colour, mild only the icon, extreme
    // both.
    switch (first.heatTier) {
    case HeatTier::extreme:
        color = c.error;
        icon = QStringLiteral("warning");
        break;
    case HeatTier::hot:
        color = c.tertiary.isValid() ? c.tertiary : c.secondary;
        break;
    case HeatTier::warm:
        break;
    case HeatTier::mild:
        icon = QStringLiteral("ac_unit");
        break;
    }
    m_heat->setTint(color);
    m_heatIcon->setPixmap(Icons::pixmap(icon, 18, color, devicePixelRatioF()));
    setLabelColor(m_heatText, color);
    m_heatText->setText(*first.heatNote);
    m_heat->show();
}

void IrrigationCard::openSchedule() {
    const auto make = scheduleFactory();
    if (!make)
        return;
    // The factory may answer null, and then the click does nothing.
    if (Page* page = make())
        HomeTabPages::pushFrom(this, page);
}

} // namespace vd
