#pragma once

#include <QHash>
#include <QString>

namespace vd {

// Gives out the slugs of catalogue crops and the ids of their varieties for one pass over the
// catalogue, in catalogue order. A name keeps its plain slug whenever that slug is non-empty and
// not yet held by a different name, so existing ids stay as they were. Otherwise the slug gets a
// tag made from the name itself ("-" and hex digits of its SHA-256; the tag alone for an empty
// slug): two different crops never share or lose an id, and the same name always gets the same one.
class PresetIdAllocator {
public:
    // The crop's slug, for PresetIds::cropId, careTemplateId and lifecycleRuleId.
    QString cropSlug(const QString& cropName);
    // The id of a named variety of a crop whose slug came from cropSlug().
    QString varietyId(const QString& cropSlug, const QString& varietyName);

private:
    // Claims `plain` for `identity`, or the first tagged form that is free.
    static QString claim(QHash<QString, QString>& owners, const QString& plain, const QString& identity,
                         const QString& tagged);

    QHash<QString, QString> m_cropSlugOwners;  // slug -> identity of the name holding it
    QHash<QString, QString> m_varietyIdOwners; // id -> identity of the variety holding it
};

} // namespace vd
