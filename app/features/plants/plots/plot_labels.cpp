/*
 * Turns a plot's kind and growing medium into labels, icons and group keys by looking them up in
 * two constant tables. isSoilPlot() picks the table: soil or unset goes by kind, the rest by
 * medium. The order of the rows matters twice, as the display order of the groups and for the
 * fallback rows of the lookups.
 */
#include "features/plants/plots/plot_labels.h"

#include "data/services/plants/public/plants_api.h"
#include "l10n/app_localizations.h"

#include <array>

namespace vd {

namespace {

// The labels are messages, read from the catalogue in use each time one is shown.
using Message = QString (AppLocalizations::*)() const;

struct KindInfo {
    ZoneKind kind;
    Message label;
    const char* icon;
};
// ZoneKind::other must stay last, since kindInfo() falls back to the last row. The array size is
// written out: a new row needs it raised, and a size larger than the rows would leave entries with
// a null label.
constexpr std::array<KindInfo, 9> kKinds{
    {{ZoneKind::bed, &AppLocalizations::plantsKindBed, "crop_square"},
     {ZoneKind::row, &AppLocalizations::plantsKindRow, "view_stream"},
     {ZoneKind::field, &AppLocalizations::plantsKindField, "landscape"},
     {ZoneKind::orchard, &AppLocalizations::plantsKindOrchard, "park"},
     {ZoneKind::apiary, &AppLocalizations::plantsKindApiary, "hive"},
     {ZoneKind::run, &AppLocalizations::plantsKindRun, "fence"},
     {ZoneKind::pasture, &AppLocalizations::plantsKindPasture, "grass"},
     {ZoneKind::ornamental, &AppLocalizations::plantsKindOrnamental, "local_florist"},
     {ZoneKind::other, &AppLocalizations::plantsPlotTitle, "crop_free"}}};

// unitLabel names a plot grouped by its medium, choice names the medium itself.
struct MediumInfo {
    GrowingMedium medium;
    Message unitLabel;
    Message choice;
    const char* icon;
};
// Soil stays first as the fallback of mediumInfo(). Its icon is empty because soil plots take
// theirs from the kind.
constexpr std::array<MediumInfo, 4> kMedia{
    {{GrowingMedium::soil, &AppLocalizations::plantsPlotTitle, &AppLocalizations::plantsMediumSoil, ""},
     {GrowingMedium::hydroponic, &AppLocalizations::plantsHydroSystem,
      &AppLocalizations::plantsMediumHydroponic, "water_drop"},
     {GrowingMedium::aquaponic, &AppLocalizations::plantsHydroAquaponics,
      &AppLocalizations::plantsMediumAquaponic, "set_meal"},
     {GrowingMedium::otherSoilless, &AppLocalizations::plantsPlotSoillessUnit,
      &AppLocalizations::plantsMediumOtherSoilless, "yard"}}};

QString textOf(Message message) {
    return (AppLocalizations::ofOrTemplate().*message)();
}

const KindInfo& kindInfo(ZoneKind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind)
            return k;
    // A kind without a row gets the general plot title and icon instead of failing.
    return kKinds.back();
}

const MediumInfo& mediumInfo(GrowingMedium medium) {
    for (const auto& m : kMedia)
        if (m.medium == medium)
            return m;
    return kMedia.front();
}

} // namespace

bool isSoilPlot(const Zone& plot) {
    return !plot.growingMedium || *plot.growingMedium == GrowingMedium::soil;
}

QString plotKindLabel(ZoneKind kind) {
    return textOf(kindInfo(kind).label);
}

QString plotMediumUnitLabel(GrowingMedium medium) {
    return textOf(mediumInfo(medium).unitLabel);
}

QString plotMediumChoiceLabel(GrowingMedium medium) {
    return textOf(mediumInfo(medium).choice);
}

QString plotGroupLabel(const Zone& plot) {
    // The medium is dereferenced only after isSoilPlot() has said no, which means it is set.
    return isSoilPlot(plot) ? plotKindLabel(plot.kind) : plotMediumUnitLabel(*plot.growingMedium);
}

QString plotGroupIcon(const Zone& plot) {
    return QString::fromLatin1(isSoilPlot(plot) ? kindInfo(plot.kind).icon
                                                : mediumInfo(*plot.growingMedium).icon);
}

// A soil bed gives "k:bed"; a bed with a hydroponic medium gives "m:hydroponic", its kind playing
// no part. The prefixes keep the names of the two enums from colliding.
QString plotGroupKey(const Zone& plot) {
    return isSoilPlot(plot) ? QStringLiteral("k:") + enumName(plot.kind)
                            : QStringLiteral("m:") + enumName(*plot.growingMedium);
}

// Built on the first call and kept. That works because it holds keys, not labels, so a change of
// language cannot make it stale. Nine kinds and three of the four media make twelve.
const std::vector<QString>& plotGroupOrder() {
    static const std::vector<QString> order = [] {
        std::vector<QString> keys;
        for (const auto& k : kKinds)
            keys.push_back(QStringLiteral("k:") + enumName(k.kind));
        // plotGroupKey() puts soil plots under their kind, so a soil group here would stay empty.
        for (const auto& m : kMedia)
            if (m.medium != GrowingMedium::soil)
                keys.push_back(QStringLiteral("m:") + enumName(m.medium));
        return keys;
    }();
    return order;
}

QString plotGroupKeyLabel(const QString& key) {
    for (const auto& k : kKinds)
        if (key == QStringLiteral("k:") + enumName(k.kind))
            return textOf(k.label);
    for (const auto& m : kMedia)
        if (key == QStringLiteral("m:") + enumName(m.medium))
            return textOf(m.unitLabel);
    // A key found in neither table is returned as it is, so a group still has some heading.
    return key;
}

} // namespace vd
