#include "data/services/advisories/crop_salt_tolerance_service.h"

#include "data/reference/seed_file.h"

namespace vd {

CropSaltToleranceService::Table CropSaltToleranceService::parse() {
    const QString file = QString::fromLatin1(kFile);
    const OrderedJson top = seed_file::loadObject(file);
    seed_file::EntryCheck(file, {}, top).requireObject("crops");
    Table table;
    for (const auto& [key, value] : top.at("crops").items()) {
        const QString crop = QString::fromStdString(key);
        const QString entry = QStringLiteral("crops \"%1\"").arg(crop);
        if (!value.is_object())
            throw SeedFileError(file, entry, {},
                                QStringLiteral("must be an object, not %1").arg(seed_file::typeName(value)));
        const seed_file::EntryCheck check(file, entry, value);
        check.optionalNumber("eceThreshold");
        if (!check.has("eceThreshold"))
            check.fail(QStringLiteral("eceThreshold"), QStringLiteral("is required (a number)"));
        check.optionalNumber("slopePctPerDsm");
        check.requireString("rating");
        table.indexOf.insert(crop, static_cast<qsizetype>(table.inFileOrder.size()));
        table.inFileOrder.emplace_back(crop, CropSaltTolerance{value.at("eceThreshold").get<double>(),
                                                               seed_file::text(value.at("rating"))});
    }
    return table;
}

const CropSaltToleranceService::Table& CropSaltToleranceService::load() {
    if (!m_table)
        m_table = parse();
    return *m_table;
}

std::optional<CropSaltTolerance> CropSaltToleranceService::forCrop(const QString& name,
                                                                   const QStringList& aliases) {
    const std::lock_guard lock(m_mutex);
    const Table& table = load();
    QStringList candidates;
    for (const QString& raw : QStringList{name} + aliases) {
        const QString c = raw.toLower().trimmed();
        if (!c.isEmpty())
            candidates << c;
    }
    for (const QString& c : candidates)
        if (const auto it = table.indexOf.constFind(c); it != table.indexOf.constEnd())
            return table.inFileOrder[static_cast<std::size_t>(*it)].second;
    for (const QString& c : candidates)
        for (const auto& [key, tolerance] : table.inFileOrder)
            if (c.contains(key) || key.contains(c))
                return tolerance;
    return std::nullopt;
}

} // namespace vd
