#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd {

// One plant of a FloraAPI answer. The service's answers vary in shape, so every field is read
// from the first of several keys that gives a value.
struct FloraNativePlant {
    QString commonName{};
    std::optional<qint64> id{};
    QStringList otherCommonNames{};
    std::optional<QString> scientificName{}; // none when it repeats the common name
    std::optional<QString> family{};
    QStringList growthHabits{};
    QStringList floweringSeasons{};
    QStringList bloomMonths{};
    QStringList flowerColors{};
    QStringList fruitColors{};
    QStringList leafColors{};
    QStringList lightRequirements{};
    QStringList soilMoisture{};
    QStringList waterUse{};
    std::optional<QString> hardinessZoneMin{};
    std::optional<QString> hardinessZoneMax{};
    std::optional<QString> preferredImageUrl{};
    QStringList images{};
    std::optional<QString> nativity{};
    std::optional<QString> usdaSymbol{};
    std::optional<QString> habitat{};
    std::optional<QString> details{};
    std::optional<QString> description{};

    // The common name, and the scientific name when there is one, trimmed and lower-cased: what
    // the screens compare with the user's crops.
    QSet<QString> matchKeys() const;
    // The growth habits joined with ", "; none without any.
    std::optional<QString> growthHabitDisplay() const;

    // None when the object has neither a common nor a scientific name.
    static std::optional<FloraNativePlant> fromJson(const nlohmann::ordered_json& object);
};

} // namespace vd
