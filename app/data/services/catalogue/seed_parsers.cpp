#include "data/services/catalogue/seed_parsers.h"

#include <QStringList>
#include <array>
#include <utility>

namespace vd::seed_parsers {

namespace {

template <class E> E byNameOr(const QString& text, E fallback) {
    return enumFromName<E>(text).value_or(fallback);
}

struct CategoryUse {
    const char* category;
    PlantUse use;
};

// Trees, vines and shrubs are growth forms, not uses; native perennials are grown as ornamentals.
constexpr std::array<CategoryUse, 16> kCategoryUses{{
    {"vegetable", PlantUse::vegetable},
    {"fruit", PlantUse::fruit},
    {"nut", PlantUse::nut},
    {"herb", PlantUse::herb},
    {"ornamental", PlantUse::ornamental},
    {"flower", PlantUse::ornamental},
    {"grain", PlantUse::grain},
    {"fiber", PlantUse::fiber},
    {"cover", PlantUse::cover},
    {"grass", PlantUse::grass},
    {"mushroom", PlantUse::mushroom},
    {"tree", PlantUse::other},
    {"vine", PlantUse::other},
    {"shrub", PlantUse::other},
    {"native_perennial", PlantUse::ornamental},
    {"nativePerennial", PlantUse::ornamental},
}};

} // namespace

PlantUse plantUse(const QString& category) {
    for (const auto& row : kCategoryUses)
        if (category == QLatin1String(row.category))
            return row.use;
    return PlantUse::other;
}

GrowthHabit growthHabit(const std::optional<QString>& habit) {
    return byNameOr(habit.value_or(QStringLiteral("unknown")), GrowthHabit::unknown);
}

std::optional<SeasonRole> seasonRole(const nlohmann::ordered_json& value) {
    if (!value.is_string())
        return std::nullopt;
    return enumFromName<SeasonRole>(QString::fromStdString(value.get<std::string>()));
}

std::optional<QString> regionTags(const nlohmann::ordered_json& value) {
    QStringList parts;
    if (value.is_array()) {
        for (const auto& element : value)
            if (element.is_string())
                parts << QString::fromStdString(element.get<std::string>());
    } else if (value.is_string()) {
        parts = QString::fromStdString(value.get<std::string>()).split(u',');
    } else {
        return std::nullopt;
    }
    QStringList tags;
    for (const QString& part : parts) {
        const QString tag = part.trimmed().toLower();
        if (!tag.isEmpty() && !tags.contains(tag))
            tags << tag;
    }
    if (tags.isEmpty())
        return std::nullopt;
    return tags.join(u',');
}

LifecycleAction lifecycleAction(const QString& text) {
    return byNameOr(text, LifecycleAction::other);
}
LifecycleReference lifecycleReference(const QString& text) {
    return byNameOr(text, LifecycleReference::fixedCalendarDate);
}
RuleKind ruleKind(const QString& text) {
    return byNameOr(text, RuleKind::weatherCondition);
}
RuleAppliesTo ruleAppliesTo(const QString& text) {
    return byNameOr(text, RuleAppliesTo::property);
}
TreatmentTargetKind treatmentTargetKind(const QString& text) {
    return byNameOr(text, TreatmentTargetKind::hive);
}

} // namespace vd::seed_parsers
