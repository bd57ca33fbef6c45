#pragma once

#include "data/enums.h"

#include <optional>

// The hand-written converters: they read unknown or legacy texts leniently instead of failing.
// Matching is by exact, case-sensitive name.
namespace vd {

// NULL, or a text that names no value, reads as no value.
template <class E> struct OptionalByNameConverter {
    using value_type = E;
    static QString toSql(E v) { return enumName(v); }
    static std::optional<E> fromSql(const QString& text) { return enumFromName<E>(text); }
};

struct GrowingMediumConverter : OptionalByNameConverter<GrowingMedium> {};
struct GrowEnvironmentConverter : OptionalByNameConverter<GrowEnvironment> {};
struct FinanceDomainConverter : OptionalByNameConverter<FinanceDomain> {};

// A text that names no value reads as the fallback.
template <class E, E Fallback> struct FallbackByNameConverter {
    using value_type = E;
    static QString toSql(E v) { return enumName(v); }
    static E fromSql(const QString& text) { return enumFromName<E>(text).value_or(Fallback); }
};

struct ZoneKindConverter : FallbackByNameConverter<ZoneKind, ZoneKind::other> {};
struct GrowthHabitConverter : FallbackByNameConverter<GrowthHabit, GrowthHabit::unknown> {};

struct PlantUseConverter {
    using value_type = PlantUse;
    static QString toSql(PlantUse v) { return enumName(v); }
    static PlantUse fromSql(const QString& text) {
        if (text == QLatin1String("flower")) // the earlier name of ornamental
            return PlantUse::ornamental;
        return enumFromName<PlantUse>(text).value_or(PlantUse::other);
    }
};

} // namespace vd
