#include "data/livestock_breed_id_allocator.h"

#include "data/preset_ids.h"

namespace vd {

QString LivestockBreedIdAllocator::plainId(const QString& kind, const QString& name) {
    return kind + u'-' + PresetIds::slug(name);
}

QString LivestockBreedIdAllocator::idFor(const QString& kind, const QString& name) {
    const QString identity = kind + u'\x1f' + PresetIds::identityOf(name);
    const QString slug = PresetIds::slug(name);
    const QString base = slug.isEmpty() ? kind : plainId(kind, name);
    auto holds = [&](const QString& id) {
        const auto it = m_owners.constFind(id);
        return it == m_owners.cend() || *it == identity;
    };
    if (!slug.isEmpty() && holds(base)) {
        m_owners.insert(base, identity);
        return base;
    }
    // A longer tag only in the (practically unreachable) case that the short one is taken too.
    for (int length = 8; length <= 64; length += 8) {
        const QString candidate = base + u'-' + PresetIds::tag(identity, length);
        if (holds(candidate)) {
            m_owners.insert(candidate, identity);
            return candidate;
        }
    }
    return base + u'-' + PresetIds::tag(identity, 64);
}

} // namespace vd
