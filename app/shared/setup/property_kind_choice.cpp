#include "shared/setup/property_kind_choice.h"

#include "l10n/app_localizations.h"

#include <iterator>

namespace vd {

namespace {
constexpr PropertyKind kPropertyKinds[] = {PropertyKind::garden, PropertyKind::homestead, PropertyKind::farm};
} // namespace

PropertyKindChoice::PropertyKindChoice(QWidget* parent)
    : SegmentedButton(
          {{AppLocalizations::ofOrTemplate().wizardKindGarden(), {}, QStringLiteral("segment0")},
           {AppLocalizations::ofOrTemplate().wizardKindHomestead(), {}, QStringLiteral("segment1")},
           {AppLocalizations::ofOrTemplate().wizardKindFarm(), {}, QStringLiteral("segment2")}},
          parent) {
    setObjectName(QStringLiteral("kindSegments"));
    setFillsWidth(true);
    connect(this, &SegmentedButton::chosen, this,
            [this](int index) { Q_EMIT kindChosen(kPropertyKinds[index]); });
}

PropertyKind PropertyKindChoice::kind() const {
    return kPropertyKinds[current()];
}

void PropertyKindChoice::setKind(PropertyKind kind) {
    for (int i = 0; i < int(std::size(kPropertyKinds)); ++i)
        if (kPropertyKinds[i] == kind)
            setCurrent(i);
}

} // namespace vd
