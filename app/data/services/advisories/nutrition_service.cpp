#include "data/services/advisories/nutrition_service.h"

#include "data/reference/seed_file.h"
#include "platform/asset_folder.h"

#include <QHash>
#include <mutex>

namespace vd {

namespace {

QMap<QString, CropNutrition> parse() {
    const QString file = QString::fromLatin1(NutritionService::kFile);
    const OrderedJson top = seed_file::loadObject(file);
    seed_file::EntryCheck(file, {}, top).requireObject("crops");
    QMap<QString, CropNutrition> table;
    for (const auto& [key, value] : top.at("crops").items()) {
        const QString crop = QString::fromStdString(key);
        const QString entry = QStringLiteral("crops \"%1\"").arg(crop);
        if (!value.is_object())
            throw SeedFileError(file, entry, {},
                                QStringLiteral("must be an object, not %1").arg(seed_file::typeName(value)));
        const seed_file::EntryCheck check(file, entry, value);
        check.requireInt("fdc_id");
        check.requireString("matched_description");
        check.requireObject("nutrients");
        CropNutrition n;
        n.fdcId = value.at("fdc_id").get<qint64>();
        n.matchedDescription = seed_file::text(value.at("matched_description"));
        for (const auto& [nutrient, amount] : value.at("nutrients").items()) {
            if (!amount.is_number())
                check.fail(QStringLiteral("nutrients.") + QString::fromStdString(nutrient),
                           QStringLiteral("must be a number, not %1").arg(seed_file::typeName(amount)));
            n.nutrients.emplace_back(QString::fromStdString(nutrient), amount.get<double>());
        }
        table.insert(crop, std::move(n));
    }
    return table;
}

// One table per asset file, so a test that points the asset root elsewhere reads its own.
QMap<QString, CropNutrition> loaded() {
    static std::mutex mutex;
    static QHash<QString, QMap<QString, CropNutrition>> tables;
    const QString path = AssetFolder::filePath(QString::fromLatin1(NutritionService::kFile));
    const std::lock_guard lock(mutex);
    if (const auto it = tables.constFind(path); it != tables.constEnd())
        return *it;
    QMap<QString, CropNutrition> table = parse();
    tables.insert(path, table);
    return table;
}

} // namespace

std::optional<CropNutrition> NutritionService::forCrop(const QString& cropName) {
    const QMap<QString, CropNutrition> table = loaded();
    if (const auto it = table.constFind(cropName); it != table.constEnd())
        return *it;
    return std::nullopt;
}

QMap<QString, CropNutrition> NutritionService::all() {
    return loaded();
}

} // namespace vd
