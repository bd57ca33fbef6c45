#include "features/plants/care/plant_care_cards.h"

#include "data/helpers/crash_log.h"
#include "data/services/advisories/public/advisories_api.h"
#include "data/services/care/public/care_api.h"
#include "features/plants/care/biologicals_card.h"
#include "features/plants/care/care_providers.h"
#include "features/plants/care/disease_card.h"
#include "features/plants/care/fertilizer_card.h"
#include "features/plants/care/hydro_growing_card.h"
#include "features/plants/care/mushroom_growing_card.h"
#include "features/plants/care/nutrition_card.h"
#include "features/plants/care/perenual_card.h"
#include "features/plants/plant_providers.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/ui_metrics.h"

#include <QVBoxLayout>
#include <utility>

namespace vd {

PlantCareCards::PlantCareCards(QString plantingId, ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_plantingId(std::move(plantingId))
    , m_ref(&container) {
    setObjectName(QStringLiteral("plantCareCards"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing::m);
    hide();
    m_ref.listen(plantingCareContextProvider(m_plantingId),
                 [this](const AsyncValue<PlantingCropContext>& context) {
                     if (context.hasValue() && !context.isLoading())
                         showCards(context.value());
                 });
    // The planting's own stream tells of an edit (a new medium, crop or plot): the context is
    // read again, and the cards follow it.
    m_ref.listen(plantingByIdProvider(m_plantingId),
                 [this](const AsyncValue<std::optional<PlantingListItem>>& planting) {
                     if (!planting.hasValue() || planting.isLoading() || !m_ref.hasContainer())
                         return;
                     if (std::exchange(m_sawPlanting, true))
                         m_ref.container().invalidate(plantingCareContextProvider(m_plantingId));
                 });
}

void PlantCareCards::showCards(const PlantingCropContext& context) {
    if (!context.planting || !m_ref.hasContainer())
        return;
    // Whether the hydroponic card applies is read first, so the cards come in their order.
    whenAnswered(
        this, m_ref.read(faceProvider<CareApi>())->showsHydroCard(m_plantingId),
        [this, context](bool hydro) { buildCards(context, hydro); },
        [this, context](const Failure& failure) {
            // Without its facts the card would only show empty rows; the other cards still come.
            CrashLog::instance().log(QStringLiteral("care cards"), failure.errorText);
            buildCards(context, false);
        });
}

void PlantCareCards::buildCards(const PlantingCropContext& context, bool hydro) {
    const bool mushroom = context.crop && context.crop->plantUse == PlantUse::mushroom;
    const Choice choice{context.crop ? context.crop->id : QString(), mushroom,
                        PlantCareRules::isSoilless(*context.planting), hydro};
    if (m_built == choice)
        return;
    m_built = choice;
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* card = item->widget()) {
            card->hide();
            card->deleteLater();
        }
        delete item;
    }
    if (mushroom)
        m_column->addWidget(new MushroomGrowingCard(m_plantingId, m_ref.containerOrNull(), this));
    // A planting of unknown medium in a soilless plot gets both: the plot makes it soilless, but
    // only its own medium takes the fertiliser card away.
    if (!mushroom && !PlantCareRules::isSoilless(*context.planting))
        m_column->addWidget(new FertilizerCard(m_plantingId, m_ref.containerOrNull(), this));
    if (!mushroom && hydro)
        m_column->addWidget(new HydroGrowingCard(m_plantingId, context.crop ? context.crop->name : QString(),
                                                 m_ref.containerOrNull(), this));
    if (!mushroom)
        m_column->addWidget(new DiseaseCard(m_plantingId, m_ref.containerOrNull(), this));
    if (context.crop) {
        // Both hide themselves when their catalogue has nothing for the crop.
        const auto& advisories = *m_ref.read(faceProvider<AdvisoriesApi>());
        m_column->addWidget(new BiologicalsCard(context.crop->name, advisories, this));
        m_column->addWidget(new NutritionCard(context.crop->name, advisories, this));
        // Shown only with the user's Perenual key.
        m_column->addWidget(new PerenualCard(
            PerenualGuide::queryName(context.crop->name, context.crop->latinName,
                                     context.variety ? context.variety->latinName : std::nullopt),
            m_ref.containerOrNull(), this));
    }
    setVisible(m_column->count() > 0);
}

} // namespace vd
