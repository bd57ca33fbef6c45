#include "features/plants/care/fertilizer_history_screen.h"
#include "l10n/app_localizations.h"

#include "data/helpers/property_time_zone.h"
#include "data/helpers/units.h"
#include "data/services/fertilizer/public/fertilizer_api.h"
#include "features/plants/care/care_providers.h"
#include "features/plants/care/care_style.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

namespace {

Units profileUnits(ConsumerRef& ref) {
    const auto profile = ref.readAsync(userProfileProvider);
    return profile.hasValue() && profile.value() ? profile.value()->units : Units::imperial;
}

} // namespace

std::optional<QString> FertilizerHistoryScreen::gradeOf(const FertilizerApplication& a) {
    if (!a.productNPct && !a.productPPct && !a.productKPct)
        return std::nullopt;
    return shortNumber(a.productNPct.value_or(0)) + u'-' + shortNumber(a.productPPct.value_or(0)) + u'-' +
           shortNumber(a.productKPct.value_or(0));
}

QString FertilizerHistoryScreen::titleOf(const FertilizerApplication& a) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QString title =
        a.productLabel && !a.productLabel->isEmpty() ? *a.productLabel : t.plantsCareFertilizerFallback();
    if (const auto grade = gradeOf(a))
        title += QStringLiteral(" (") + *grade + u')';
    return title;
}

QString FertilizerHistoryScreen::subtitleOf(const FertilizerApplication& a, Units units) {
    QStringList parts{DateFormats::yMMMd(asPropertyTime(a.appliedAt))};
    if (a.amountLb && *a.amountLb > 0)
        parts << formatWeightLb(a.amountLb, units);
    if (a.lbN && *a.lbN > 0)
        parts << formatAppliedNutrientLb(units, *a.lbN);
    if (a.areaSqft && *a.areaSqft > 0)
        parts << formatAreaSqFt(a.areaSqft, units);
    QString text = parts.join(QStringLiteral(" · "));
    const QString notes = a.notes.value_or(QString()).trimmed();
    if (!notes.isEmpty())
        text += u'\n' + notes;
    return text;
}

FertilizerHistoryScreen::FertilizerHistoryScreen(EntityType targetType, const QString& targetId,
                                                 const QString& label, ProviderContainer* container,
                                                 QWidget* parent)
    : EventHistoryScreen(AppLocalizations::ofOrTemplate().plantsCareFertilizerLabel(label),
                         fertilizerHistoryProvider({targetId, targetType}),
                         std::function([](QWidget*, ConsumerRef& ref, const FertilizerApplication& a) {
                             const QString id = a.id;
                             return EventHistoryEntry{
                                 QStringLiteral("eco"), titleOf(a), subtitleOf(a, profileUnits(ref)),
                                 AppLocalizations::ofOrTemplate().plantsCareFertilizerEntry(),
                                 [&ref, id]() -> QFuture<void> {
                                     return valueOrError(
                                         ref.read(faceProvider<FertilizerApi>())->deleteApplication(id));
                                 }};
                         }),
                         targetType == EntityType::zone
                             ? AppLocalizations::ofOrTemplate().plantsCareNoFertilizerLoggedPlot()
                             : AppLocalizations::ofOrTemplate().plantsCareNoFertilizerLoggedPlant(),
                         parent, container) {
    setObjectName(QStringLiteral("fertilizerHistoryScreen"));
}

} // namespace vd
