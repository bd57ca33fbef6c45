#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// What the soil test form edits. Numbers are stored units (lime and N-P-K rates in lb per
// 1000 sq ft); the P and K numbers go into the index columns for the Mehlich-3 index and into the
// value columns, with their unit, for every other reporting unit.
struct SoilTestEntry {
    QString sampleLabel{};
    std::optional<QDateTime> sampledAt{};
    std::optional<double> ph{};
    std::optional<SoilType> soilTexture{};
    SoilNutrientUnit reportingUnit = SoilNutrientUnit::m3Index;
    std::optional<double> phosphorus{};
    std::optional<double> potassium{};
    std::optional<NutrientStatus> phosphorusStatus{};
    std::optional<NutrientStatus> potassiumStatus{};
    std::optional<double> limeRecLbPer1000Sqft{};
    std::optional<QString> npkGradeRec{};
    std::optional<double> npkRateLbPer1000Sqft{};
    std::optional<QString> labName{};
    std::optional<QString> reportNumber{};
    std::optional<SoilClass> soilClass{};
    std::optional<QString> cropContext{};
    std::optional<double> calciumIndex{}, magnesiumIndex{}, sulfurIndex{}, manganeseIndex{}, zincIndex{},
        copperIndex{}, boronIndex{}, sodiumIndex{}, cec{}, humicMatterPct{}, weightPerVolume{},
        solubleSaltsIndex{};
    std::optional<QString> rawNotes{};
    std::optional<QString> notes{};
};

// A planting a soil test can be tagged to: "Crop — Variety" ("Crop" for the placeholder variety).
struct SoilTestTaggedPlanting {
    QString id;
    QString label;
};

} // namespace vd
