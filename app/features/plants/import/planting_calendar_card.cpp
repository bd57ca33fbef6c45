#include "features/plants/import/planting_calendar_card.h"

#include "data/helpers/crash_log.h"
#include "data/services/catalogue/public/catalogue_api.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "features/home/home_tab_pages.h"
#include "features/plants/import/add_calendar_screen.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

PlantingCalendarCard::PlantingCalendarCard(QString cropId, QString cropName, ProviderContainer* container,
                                           QWidget* parent)
    : QFrame(parent)
    , m_cropId(std::move(cropId))
    , m_cropName(std::move(cropName))
    , m_container(container ? *container : *ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    setObjectName(QStringLiteral("plantingCalendarCard"));
    setSurfaceRole(this, SurfaceRole::container, radius::medium);
    const QString displayName = cropDisplayName(m_cropName, m_container.read(nameRegionProvider));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    row->setSpacing(spacing::m);
    row->addWidget(Icons::label(QStringLiteral("event_note"), 24, s.primary, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = plainTextLabel(t.plantsImportNoPlantingCalendarYet(), TypeRole::titleSmall, s.onSurface,
                                 this, QStringLiteral("calendarCardTitle"));
    texts->addWidget(title);
    texts->addWidget(plainTextLabel(t.plantsImportAddOneGetPruning(displayName), TypeRole::bodySmall,
                                    s.onSurfaceVariant, this, QStringLiteral("calendarCardText")));
    row->addLayout(texts, 1);
    auto* copy = dialogButton(t.plantsImportCopyFromSimilarCrop(), "outlined", "copyCalendarButton", this);
    copy->setIcon(Icons::icon(QStringLiteral("content_copy"), 18, s.primary));
    connect(copy, &QPushButton::clicked, this, &PlantingCalendarCard::open);
    row->addWidget(copy, 0, Qt::AlignVCenter);
    // Shown only once the read says the crop has no calendar.
    hide();
    refresh();
}

void PlantingCalendarCard::refresh() {
    whenAnswered(
        this, m_container.read(faceProvider<CatalogueApi>())->cropHasCalendar(m_cropId),
        [this](bool hasCalendar) { setVisible(!hasCalendar); },
        [this](const Failure& failure) {
            CrashLog::instance().log(QStringLiteral("PlantingCalendarCard.cropHasCalendar"),
                                     failure.errorText);
            hide();
        });
}

void PlantingCalendarCard::open() {
    auto* screen = new AddCalendarScreen(
        m_cropId, cropDisplayName(m_cropName, m_container.read(nameRegionProvider)), &m_container);
    QPointer<PlantingCalendarCard> self(this);
    connect(screen, &AddCalendarScreen::finished, this, [self](bool wrote) {
        if (self && wrote)
            self->refresh();
    });
    HomeTabPages::pushFrom(this, screen);
}

} // namespace vd
