#include "features/plants/plots/plot_labels.h"

#include "data/services/plants/public/plants_api.h"

#include <array>

namespace vd {

namespace {

struct KindInfo {
    ZoneKind kind;
    const char* label;
    const char* icon;
};
constexpr std::array<KindInfo, 9> kKinds{{{ZoneKind::bed, "Bed", "crop_square"},
                                          {ZoneKind::row, "Row", "view_stream"},
                                          {ZoneKind::field, "Field", "landscape"},
                                          {ZoneKind::orchard, "Orchard", "park"},
                                          {ZoneKind::apiary, "Apiary", "hive"},
                                          {ZoneKind::run, "Run", "fence"},
                                          {ZoneKind::pasture, "Pasture", "grass"},
                                          {ZoneKind::ornamental, "Ornamental", "local_florist"},
                                          {ZoneKind::other, "Plot", "crop_free"}}};

struct MediumInfo {
    GrowingMedium medium;
    const char* unitLabel;
    const char* choice;
    const char* icon;
};
constexpr std::array<MediumInfo, 4> kMedia{
    {{GrowingMedium::soil, "Plot", "Soil", ""},
     {GrowingMedium::hydroponic, "Hydroponic system", "Hydroponic", "water_drop"},
     {GrowingMedium::aquaponic, "Aquaponic system", "Aquaponic", "set_meal"},
     {GrowingMedium::otherSoilless, "Soilless plot", "Other soilless", "yard"}}};

const KindInfo& kindInfo(ZoneKind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind)
            return k;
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
    return QString::fromLatin1(kindInfo(kind).label);
}

QString plotMediumUnitLabel(GrowingMedium medium) {
    return QString::fromLatin1(mediumInfo(medium).unitLabel);
}

QString plotMediumChoiceLabel(GrowingMedium medium) {
    return QString::fromLatin1(mediumInfo(medium).choice);
}

QString plotGroupLabel(const Zone& plot) {
    return isSoilPlot(plot) ? plotKindLabel(plot.kind) : plotMediumUnitLabel(*plot.growingMedium);
}

QString plotGroupIcon(const Zone& plot) {
    return QString::fromLatin1(isSoilPlot(plot) ? kindInfo(plot.kind).icon
                                                : mediumInfo(*plot.growingMedium).icon);
}

QString plotGroupKey(const Zone& plot) {
    return isSoilPlot(plot) ? QStringLiteral("k:") + enumName(plot.kind)
                            : QStringLiteral("m:") + enumName(*plot.growingMedium);
}

const std::vector<QString>& plotGroupOrder() {
    static const std::vector<QString> order = [] {
        std::vector<QString> keys;
        for (const auto& k : kKinds)
            keys.push_back(QStringLiteral("k:") + enumName(k.kind));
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
            return QString::fromLatin1(k.label);
    for (const auto& m : kMedia)
        if (key == QStringLiteral("m:") + enumName(m.medium))
            return QString::fromLatin1(m.unitLabel);
    return key;
}

} // namespace vd
