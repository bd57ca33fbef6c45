#include "data/fertigation_unit_key.h"

#include <array>
#include <utility>

namespace vd {

namespace {
constexpr std::array<std::pair<FertigationUnitKey::Kind, const char*>, 4> kPrefixes{{
    {FertigationUnitKey::Kind::irrigationZone, "irrigationZone"},
    {FertigationUnitKey::Kind::planting, "planting"},
    {FertigationUnitKey::Kind::property, "property"},
    {FertigationUnitKey::Kind::zone, "zone"},
}};
} // namespace

std::optional<FertigationUnitKey> FertigationUnitKey::parse(const QString& text) {
    const auto colon = text.indexOf(u':');
    if (colon <= 0 || colon == text.size() - 1)
        return std::nullopt;
    const QStringView kind = QStringView(text).left(colon);
    for (const auto& [k, prefix] : kPrefixes)
        if (kind == QLatin1String(prefix))
            return FertigationUnitKey(k, text.mid(colon + 1));
    return std::nullopt;
}

QString FertigationUnitKey::toString() const {
    for (const auto& [k, prefix] : kPrefixes)
        if (k == m_kind) {
            // Made in one allocation: a run spells the key of every planting it waters.
            const QLatin1String name(prefix);
            QString key;
            key.reserve(name.size() + 1 + m_id.size());
            key.append(name).append(u':').append(m_id);
            return key;
        }
    return {};
}

} // namespace vd
