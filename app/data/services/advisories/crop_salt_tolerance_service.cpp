#include "data/services/advisories/crop_salt_tolerance_service.h"

#include "data/reference/seed_file.h"

#include <QRegularExpression>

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
    // A note in brackets is no part of the name: "Cowpea (southern pea)" is a cowpea.
    static const QRegularExpression bracketed(QStringLiteral("\\([^)]*\\)"));
    QStringList candidates;
    for (const QString& raw : QStringList{name} + aliases) {
        const QString c = QString(raw).remove(bracketed).simplified().toLower();
        if (!c.isEmpty())
            candidates << c;
    }
    for (const QString& c : candidates)
        if (const auto it = table.indexOf.constFind(c); it != table.indexOf.constEnd())
            return table.inFileOrder[static_cast<std::size_t>(*it)].second;
    // Else the last whole word ("Bush bean" is a bean); never a part of a word, which is another
    // crop (buckwheat is no wheat, pear no pea).
    for (const QString& c : candidates) {
        static const QRegularExpression wordBreak(QStringLiteral("[ -]"));
        const QString last = c.section(wordBreak, -1);
        if (last == c)
            continue;
        if (const auto it = table.indexOf.constFind(last); it != table.indexOf.constEnd())
            return table.inFileOrder[static_cast<std::size_t>(*it)].second;
    }
    return std::nullopt;
}

} // namespace vd
