/*
 * Turns dilution ratios and speed suggestions into the text a user reads. suggestionMessage builds
 * a whole sentence and calls categoryLabels for the plant groups behind the suggestion, which in
 * turn names each group through categoryPlural. The methods keep no state.
 */
#include "data/services/irrigation/public/dilution_ratio_advice.h"

#include "data/helpers/decimal_text.h"
#include "data/services/irrigation/public/nitrogen_delivery_check.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vd {

QString DilutionRatioAdvice::dialChipLabel(const RatioChip& chip) {
    return QString::fromLatin1(chip.label) + QStringLiteral(" (%1:1)").arg(chip.ratio);
}

QString DilutionRatioAdvice::ratioFieldText(double ratio) {
    // Rounds to a whole number with halves away from zero, so 62.5 becomes 63 here while
    // suggestionMessage keeps the 62.5.
    return QString::number(qint64(std::round(ratio)));
}

QString DilutionRatioAdvice::categoryPlural(PlantUse use) {
    // The nitrogen check's names, with this list's own catch-all.
    return use == PlantUse::other ? QStringLiteral("other plants") : NitrogenDeliveryCheck::categoryName(use);
}

QString DilutionRatioAdvice::categoryLabels(const std::vector<PlantUse>& uses) {
    QStringList names;
    for (const PlantUse use : uses)
        names << categoryPlural(use);
    // Sorting makes the text independent of the order in which the uses come in.
    std::sort(names.begin(), names.end()); // by character codes
    if (names.size() <= 1)
        return names.join(QString());
    if (names.size() == 2)
        return names.join(QStringLiteral(" + "));
    // Three or more names read "a, b, and c"; takeLast removes the last one so that join does not
    // repeat it.
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(", and ") + last;
}

QString DilutionRatioAdvice::suggestionMessage(const EzfloSpeedSuggestion& s) {
    // A whole ratio such as 250 is shown without decimals; 62.5 keeps one.
    const bool whole = s.ratio == std::floor(s.ratio);
    QString text = QStringLiteral("Recommended: ") + s.label + QStringLiteral(" (") +
                   (whole ? QString::number(qint64(s.ratio)) : DecimalText::fixed(s.ratio, 1)) +
                   QStringLiteral(":1");
    if (s.withFloDisc)
        text += QStringLiteral(" with Flo-Disc");
    text += u')';
    if (!s.categories.empty())
        text +=
            QStringLiteral(" (driven by ") + categoryLabels(s.categories) + QStringLiteral(" on this zone)");
    return text + QStringLiteral(". ~%1 days per refill.").arg(s.daysPerRefill);
}

} // namespace vd
