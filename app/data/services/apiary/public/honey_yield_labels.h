#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/honey_harvests_row.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vd {

enum class FloralBucketKind { named, wildflower, honeydewUnnamed, monofloralUnnamed, unclassified };

struct FloralBucket {
    FloralBucketKind kind = FloralBucketKind::unclassified;
    // The trimmed source, for `named` only.
    QString name{};
    friend bool operator==(const FloralBucket&, const FloralBucket&) = default;
};

struct HoneyGradeStyle {
    HoneyColor grade;
    const char* label;
    std::uint32_t rgb; // opaque 0xRRGGBB
};

// The colour grades' names and swatches are the trade's own, the same in every language.
inline constexpr std::array<HoneyGradeStyle, 7> kHoneyGradeStyles{{
    {HoneyColor::waterWhite, "Water White", 0xF8F3D9},
    {HoneyColor::extraWhite, "Extra White", 0xF5E89A},
    {HoneyColor::white, "White", 0xF0D34D},
    {HoneyColor::extraLightAmber, "Extra Light Amber", 0xE5A53A},
    {HoneyColor::lightAmber, "Light Amber", 0xD78320},
    {HoneyColor::amber, "Amber", 0xB36014},
    {HoneyColor::darkAmber, "Dark Amber", 0x7A4A1F},
}};

// The floral and grade labels the honey report, its charts and its PDF share.
class HoneyYieldLabels {
public:
    static FloralBucket bucketOf(const HoneyHarvest& harvest);
    // A named bucket's source text; "Wildflower", "Honeydew", "Monofloral", "Unclassified".
    static QString bucketLabel(const FloralBucket& bucket);
    // None without a floral class; "Clover · lab-confirmed", "Honeydew · self-declared", "Wildflower".
    static std::optional<QString> floralSourceLabel(const HoneyHarvest& harvest);
    static constexpr const HoneyGradeStyle& gradeStyle(HoneyColor grade) {
        return kHoneyGradeStyles[static_cast<std::size_t>(grade)];
    }
    static QString gradeLabel(HoneyColor grade) { return QString::fromLatin1(gradeStyle(grade).label); }
    static bool labConfirmed(const HoneyHarvest& harvest) {
        return harvest.floralAttestation == FloralAttestation::labConfirmed;
    }
};

} // namespace vd
