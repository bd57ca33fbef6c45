/*
 * Shows a plot's pin on a small map with its coordinates, and swaps that view for a GPS field
 * while editing. What is visible follows from m_editing and m_plot: the constructor, setPlot() and
 * setEditing() all end in showPlot(), which applies both. A point from the field is sent to
 * storage at once, but m_plot changes only through setPlot(), so the map follows the plot passed
 * in.
 */
#include "features/plants/plots/plot_location_card.h"

#include "data/services/plants/public/plants_api.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/location/gps_field.h"
#include "shared/map/slippy_map.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

PlotLocationCard::PlotLocationCard(const Zone& plot, ProviderContainer& container, QWidget* parent,
                                   TileFetcher* fetcher)
    : PlotSectionCard(QStringLiteral("pinCard"), AppLocalizations::ofOrTemplate().plantsLocationPin(), parent)
    , m_plot(plot)
    , m_container(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* column = this->column();
    auto* header = this->header();
    m_toggle = textButton(t.plantsDetailEdit(), this, QStringLiteral("edit"));
    m_toggle->setObjectName(QStringLiteral("editPinButton"));
    connect(m_toggle, &QPushButton::clicked, this, [this] { setEditing(!m_editing); });
    header->addWidget(m_toggle);

    auto* view = new QWidget(this);
    m_view = view;
    auto* viewColumn = new QVBoxLayout(view);
    viewColumn->setContentsMargins(0, 0, 0, 0);
    viewColumn->setSpacing(spacing::xs);
    m_map = new SlippyMap(view, fetcher);
    m_map->setObjectName(QStringLiteral("plotMap"));
    m_map->setFixedHeight(180);
    m_map->setCornerRadius(8);
    // showPlot() puts the camera at zoom 19, which has to stay inside these limits.
    m_map->setZoomLimits(14, 20);
    m_map->setWheelZoomEnabled(false);
    viewColumn->addWidget(m_map);
    m_coordinates = typeLabel({}, TypeRole::bodySmall, s.onSurfaceVariant, view, true);
    m_coordinates->setObjectName(QStringLiteral("pinCoordinates"));
    viewColumn->addWidget(m_coordinates);
    m_noPin = typeLabel(t.plantsNoPinSetClick(), TypeRole::bodySmall, s.outline, view);
    m_noPin->setObjectName(QStringLiteral("noPinText"));
    viewColumn->addWidget(m_noPin);
    column->addWidget(view);

    // Both the field's callback and the answer to the write may run after the card is gone; the
    // pointer is then null.
    QPointer<PlotLocationCard> self(this);
    m_gps = new GpsField(
        plot.centerLat, plot.centerLng,
        [self](std::optional<double> lat, std::optional<double> lng) {
            if (!self)
                return;
            // Half a point is no point: a latitude of 47.5 without a longitude is sent as no
            // location at all.
            if (!lat || !lng)
                lat = lng = std::nullopt;
            whenAnswered(
                self,
                self->m_container.read(faceProvider<PlantsApi>())->setPlotLocation(self->m_plot.id, lat, lng),
                [self, lat, lng](const Result<void>& saved) {
                    // Reporting a failure needs nothing from the card, so self is tested only
                    // before the field is given the saved point.
                    if (!saved)
                        showSnackBarNow(SnackBarMessenger::root(), writeFailedText(saved.failure()));
                    else if (self)
                        self->m_gps->setPoint(lat, lng);
                });
        },
        this);
    m_gps->setObjectName(QStringLiteral("pinGpsField"));
    column->addWidget(m_gps);
    showPlot();
}

void PlotLocationCard::setPlot(const Zone& plot) {
    m_plot = plot;
    showPlot();
}

// Switches the view and writes nothing: points are saved as the field reports them, so leaving the
// editor has nothing left to store.
void PlotLocationCard::setEditing(bool editing) {
    m_editing = editing;
    showPlot();
}

void PlotLocationCard::showPlot() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_toggle->setText(m_editing ? t.plantsDone() : t.plantsDetailEdit());
    setButtonIcon(m_toggle, m_editing ? QStringLiteral("check") : QStringLiteral("edit"));
    m_view->setVisible(!m_editing);
    m_gps->setVisible(m_editing);
    // Both coordinates are needed; one alone shows the note instead of the map.
    const bool pinned = m_plot.centerLat && m_plot.centerLng;
    if (m_editing) {
        // The field starts from the stored point when editing begins, and takes it again if
        // setPlot() is called meanwhile.
        m_gps->setPoint(m_plot.centerLat, m_plot.centerLng);
    } else if (pinned) {
        const GeoPoint pin{*m_plot.centerLat, *m_plot.centerLng};
        // The camera moves only for a new pin. Otherwise an update of another column, such as the
        // plot's name, would throw away the user's panning and zoom. A map without a pin differs
        // from any pin, so the first one is placed.
        if (m_map->pin() != std::optional<GeoPoint>(pin)) {
            m_map->setCamera(pin, 19);
            m_map->setPin(pin);
        }
        // Five decimals are about a metre of latitude: 47.1234567 shows as 47.12346.
        m_coordinates->setText(
            QStringLiteral("%1, %2").arg(*m_plot.centerLat, 0, 'f', 5).arg(*m_plot.centerLng, 0, 'f', 5));
    }
    // While viewing, either the map with its coordinates or the note is visible, never both; while
    // editing, none of them is.
    m_map->setVisible(!m_editing && pinned);
    m_coordinates->setVisible(!m_editing && pinned);
    m_noPin->setVisible(!m_editing && !pinned);
}

} // namespace vd
