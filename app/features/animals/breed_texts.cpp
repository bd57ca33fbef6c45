#include "features/animals/breed_texts.h"

#include "data/services/animals/public/poultry_breed_kinds.h"
#include "l10n/app_localizations.h"

#include <QSet>
#include <QStringList>

namespace vd {

namespace BreedTexts {

QString subtitle(const Breed& breed) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QStringList parts;
    const QString purpose = breed.purpose.value_or(QString());
    if (purpose == QLatin1String("egg"))
        parts << t.breedPurposeEgg();
    else if (purpose == QLatin1String("meat"))
        parts << t.breedPurposeMeat();
    else if (purpose == QLatin1String("dual"))
        parts << t.breedPurposeDual();
    else if (purpose == QLatin1String("ornamental"))
        parts << t.breedPurposeOrnamental();
    // "other" marks a colour group that is never shown.
    const std::optional<QString> group = breed.eggColorGroup && *breed.eggColorGroup != QLatin1String("other")
                                             ? breed.eggColorGroup
                                             : std::nullopt;
    if (!breed.eggsPerYearMin) {
        if (group)
            parts << t.breedGroupEggs(*group);
    } else {
        const auto min = *breed.eggsPerYearMin;
        QString figure = !breed.eggsPerYearMax || *breed.eggsPerYearMax == min
                             ? QStringLiteral("~%1").arg(min)
                             : QStringLiteral("%1–%2").arg(min).arg(*breed.eggsPerYearMax);
        if (group)
            figure += u' ' + *group;
        parts << t.breedEggsPerYear(figure);
    }
    const QString temperament = breed.temperamentGroup.value_or(QString());
    if (temperament == QLatin1String("calm"))
        parts << t.breedCalm();
    else if (temperament == QLatin1String("active"))
        parts << t.breedActive();
    if (breed.bantamOnly)
        parts << t.breedBantam();
    if (parts.isEmpty())
        return breed.countryOfOrigin.value_or(QString());
    return parts.join(QStringLiteral(" · "));
}

QString kindLabel(const QString& key) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (key == QLatin1String("chicken"))
        return t.breedKindChickens();
    if (key == QLatin1String("duck"))
        return t.breedKindDucks();
    if (key == QLatin1String("goose"))
        return t.breedKindGeese();
    if (key == QLatin1String("turkey"))
        return t.breedKindTurkeys();
    if (key == QLatin1String("guinea"))
        return t.breedKindGuineaFowl();
    if (key == QLatin1String("quail"))
        return t.breedKindQuail();
    if (key == QLatin1String("pheasant"))
        return t.breedKindPheasants();
    return key;
}

QString purposeTag(const QString& purpose) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (purpose == QLatin1String("egg"))
        return t.breedPurposeEgg();
    if (purpose == QLatin1String("meat"))
        return t.breedPurposeMeat();
    if (purpose == QLatin1String("dual"))
        return t.breedPurposeDual();
    if (purpose == QLatin1String("ornamental"))
        return t.breedPurposeOrnamental();
    return purpose;
}

std::optional<QString> eggRange(const Breed& breed) {
    if (!breed.eggsPerYearMin)
        return std::nullopt;
    const int min = *breed.eggsPerYearMin;
    const QString figure = breed.eggsPerYearMax && *breed.eggsPerYearMax != min
                               ? QStringLiteral("%1–%2").arg(min).arg(*breed.eggsPerYearMax)
                               : QStringLiteral("~%1").arg(min);
    return AppLocalizations::ofOrTemplate().breedEstimate(figure);
}

std::optional<QString> apaText(const Breed& breed) {
    if (!breed.apaRecognized)
        return std::nullopt;
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!*breed.apaRecognized)
        return t.breedApaNot();
    return breed.apaYear ? t.breedApaRecognizedYear(*breed.apaYear) : t.breedApaRecognized();
}

QString kindsSentence(const std::vector<Breed>& breeds) {
    QSet<QString> present;
    for (const auto& b : breeds)
        present.insert(b.kind);
    QStringList labels;
    for (const auto& kind : poultryBreedKinds())
        if (present.contains(kind.key))
            labels << kindLabel(kind.key).toLower();
    const auto& t = AppLocalizations::ofOrTemplate();
    if (labels.isEmpty())
        return t.breedKindsPoultry();
    if (labels.size() == 1)
        return labels.front();
    const QString last = labels.takeLast();
    return t.breedKindsAnd(labels.join(QStringLiteral(", ")), last);
}

} // namespace BreedTexts

} // namespace vd
