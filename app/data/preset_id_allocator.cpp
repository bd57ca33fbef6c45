#include "data/preset_id_allocator.h"

#include "data/preset_ids.h"

namespace vd {

QString PresetIdAllocator::claim(QHash<QString, QString>& owners, const QString& plain,
                                 const QString& identity, const QString& tagged) {
    if (!plain.isEmpty()) {
        const auto it = owners.constFind(plain);
        if (it == owners.cend() || *it == identity) {
            owners.insert(plain, identity);
            return plain;
        }
    }
    // A longer tag only in the (practically unreachable) case that the short one is taken too.
    for (int length = 8; length <= 64; length += 8) {
        const QString tag = PresetIds::tag(identity, length);
        const QString candidate = tagged.isEmpty() ? tag : tagged + u'-' + tag;
        const auto it = owners.constFind(candidate);
        if (it == owners.cend() || *it == identity) {
            owners.insert(candidate, identity);
            return candidate;
        }
    }
    return tagged + u'-' + PresetIds::tag(identity, 64); // 64 hex digits of SHA-256 do not collide
}

QString PresetIdAllocator::cropSlug(const QString& cropName) {
    const QString identity = PresetIds::identityOf(cropName);
    const QString plain = PresetIds::slug(cropName);
    const QString slug = claim(m_cropSlugOwners, plain, identity, plain);
    // The placeholder variety's id belongs to the crop; no named variety may take it.
    m_varietyIdOwners.insert(PresetIds::placeholderVarietyId(slug), slug + u'\x1f');
    return slug;
}

QString PresetIdAllocator::varietyId(const QString& cropSlug, const QString& varietyName) {
    const QString identity = cropSlug + u'\x1f' + PresetIds::identityOf(varietyName);
    const QString varietySlug = PresetIds::slug(varietyName);
    const QString base = PresetIds::placeholderVarietyId(cropSlug);
    const QString plain = varietySlug.isEmpty() ? QString() : base + u'-' + varietySlug;
    return claim(m_varietyIdOwners, plain, identity, varietySlug.isEmpty() ? base : plain);
}

} // namespace vd
