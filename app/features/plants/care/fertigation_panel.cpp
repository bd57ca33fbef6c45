#include "features/plants/care/fertigation_panel.h"
#include "l10n/app_localizations.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "features/plants/care/care_providers.h"
#include "features/plants/care/care_style.h"
#include "shared/icons.h"
#include "shared/show_in_layout.h"
#include "shared/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

namespace {

QColor panelUrgencyColor(FertigationUrgency urgency) {
    const auto& s = activeColorScheme();
    switch (urgency) {
    case FertigationUrgency::overdue:
        return s.error;
    case FertigationUrgency::soon:
        return s.tertiary;
    case FertigationUrgency::ok:
        break;
    }
    return s.primary;
}

} // namespace

FertigationPanel::FertigationPanel(QString plantingId, ProviderContainer* container, QWidget* parent)
    : QFrame(parent)
    , m_plantingId(std::move(plantingId))
    , m_ref(container) {
    setObjectName(QStringLiteral("fertigationPanel"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    QFrame::hide();
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(fertigationForPlantingProvider(m_plantingId),
                 [this](const AsyncValue<std::optional<PlantingFertigation>>& fed) {
                     show(fed.hasValue() && !fed.hasError() && !fed.isLoading() ? fed.value() : std::nullopt);
                 });
}

QString FertigationPanel::title(const FertigationSetup& setup) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!setup.name.isEmpty())
        return t.plantsCareFedViaName(setup.name);
    if (setup.injectorBrand && !setup.injectorBrand->isEmpty())
        return t.plantsCareFedViaBrand(*setup.injectorBrand);
    return t.plantsCareFedViaInlineInjector();
}

QString FertigationPanel::refillLine(const FertigationRecommendation& rec, const QDate& today) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const QString when = relativeDays(today.daysTo(asPropertyTime(rec.nextRefillAt).date()));
    switch (rec.urgency) {
    case FertigationUrgency::overdue:
        return t.plantsCareTankProjectedEmptyWhen(when);
    case FertigationUrgency::soon:
        return t.plantsCareTankRefillDueWhen(when);
    case FertigationUrgency::ok:
        break;
    }
    return t.plantsCareNextRefillWhen(when);
}

QString FertigationPanel::doseLine(const FertigationRecommendation& rec, const FertigationSetup& setup) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!rec.doseCups)
        return {};
    const QString label = setup.fertilizerLabel && !setup.fertilizerLabel->isEmpty()
                              ? *setup.fertilizerLabel
                              : t.plantsCareYourFertilizer();
    return t.plantsCareSuggestedDose(DecimalText::fixed(*rec.doseCups, 1), label);
}

void FertigationPanel::show(const std::optional<PlantingFertigation>& fed) {
    const auto& t = AppLocalizations::ofOrTemplate();
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (!fed) {
        QFrame::hide();
        return;
    }
    const QColor tone = panelUrgencyColor(fed->rec.urgency);
    QVBoxLayout* column = nullptr;
    auto* box =
        careBox(this, column, withAlpha(tone, 0.08), withAlpha(tone, 0.4), QStringLiteral("fertigationBox"));
    auto* head = new QHBoxLayout;
    head->setSpacing(spacing::s);
    head->addWidget(Icons::label(QStringLiteral("water_drop"), 18, tone, box));
    auto* heading = careText(title(fed->setup), TypeRole::titleSmall, box, tone, false,
                             QStringLiteral("fertigationTitle"));
    head->addWidget(heading, 1);
    column->addLayout(head);
    column->addWidget(careText(refillLine(fed->rec, propertyNow().date()), TypeRole::bodyMedium, box, {},
                               false, QStringLiteral("fertigationRefill")));
    const QString dose = doseLine(fed->rec, fed->setup);
    if (!dose.isEmpty())
        column->addWidget(
            careText(dose, TypeRole::bodyMedium, box, {}, false, QStringLiteral("fertigationDose")));
    column->addWidget(careText(t.plantsCareGenericCropSideDress(), TypeRole::bodySmall, box,
                               activeColorScheme().onSurfaceVariant, true,
                               QStringLiteral("fertigationNote")));
    m_column->addWidget(box);
    showInLayout(this);
}

} // namespace vd
