/*
 * Lets the user put a plot on an irrigation zone or on none, and hands the choice to m_onPick
 * without changing m_plot. The stream fills m_zones and the owner supplies the plot through
 * setPlot(); both end in showZones(), which rebuilds the list and selects the plot's zone. The
 * busy bar shows until the first reading, then either the combo or a note that there are no zones.
 */
#include "features/plants/plots/plot_irrigation_zone_picker.h"

#include "data/services/irrigation/public/irrigation_api.h"
#include "features/plants/plant_style.h"
#include "l10n/app_localizations.h"
#include "shared/choice_drop_down.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vd {

PlotIrrigationZonePicker::PlotIrrigationZonePicker(const Zone& plot, ProviderContainer& container,
                                                   Pick onPick, QWidget* parent)
    : QWidget(parent)
    , m_plot(plot)
    , m_onPick(std::move(onPick)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("irrigationZonePicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_loading = new QProgressBar(this);
    m_loading->setRange(0, 0);
    m_loading->setMaximumHeight(4);
    m_loading->setTextVisible(false);
    column->addWidget(m_loading);
    m_none =
        typeLabel(t.plantsNoIrrigationZonesYet(), TypeRole::bodySmall, activeColorScheme().outline, this);
    m_none->setObjectName(QStringLiteral("noIrrigationZones"));
    column->addWidget(m_none);
    m_combo = new ChoiceDropDown(this);
    m_combo->setObjectName(QStringLiteral("irrigationZoneCombo"));
    m_field = labelledField(t.plantsIrrigationZone(), m_combo, this);
    column->addWidget(m_field);
    // activated comes from the user's choice, not from setCurrentIndex(), so showing a plot never
    // reports a pick.
    connect(m_combo, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        // The "off" entry is added without data, so its invalid variant becomes no zone; the other
        // entries carry their zone's id.
        const QVariant v = m_combo->itemData(i);
        m_onPick(v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt);
    });
    m_none->hide();
    m_field->hide();
    // Bound to the property of the plot given here; setPlot() does not start another watch.
    m_stream = container.read(faceProvider<IrrigationApi>())->watchZonesOf(plot.propertyId);
    QPointer<PlotIrrigationZonePicker> self(this);
    m_stream->listen(
        [self](const std::vector<IrrigationZone>& zones) {
            if (!self)
                return;
            self->m_zones = zones;
            self->showZones();
        },
        [](std::exception_ptr) {}); // a failed read leaves the progress bar
}

void PlotIrrigationZonePicker::setPlot(const Zone& plot) {
    m_plot = plot;
    showZones();
}

void PlotIrrigationZonePicker::showZones() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // setPlot() may come before the first reading. No reading yet differs from an empty list,
    // which shows the note.
    if (!m_zones)
        return;
    m_loading->hide();
    m_none->setVisible(m_zones->empty());
    m_field->setVisible(!m_zones->empty());
    // Clearing and refilling change the current index; blocked, they do not reach listeners on
    // combo() as changes.
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    m_combo->addItem(t.plantsIrrOff());
    for (const auto& zone : *m_zones)
        m_combo->addItem(zone.name, zone.id);
    // Entry 0 is "off". With zones a and b, id b gives index 2; an id not in the list gives -1,
    // which max() turns into 0.
    m_combo->setCurrentIndex(
        m_plot.irrigationZoneId ? std::max(0, m_combo->findData(*m_plot.irrigationZoneId)) : 0);
}

} // namespace vd
