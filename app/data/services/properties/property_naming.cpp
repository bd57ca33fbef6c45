/*
 * Derives on-screen names without touching the database: a name shared by several places is told
 * apart by the locality in its address, or failing that by a number. Names are compared exactly,
 * so "Home" and "home" do not clash.
 */
#include "data/services/properties/public/property_naming.h"

#include "data/repositories/user_profile_repository.h"
#include "data/tables/properties_table.h"

#include <algorithm>

namespace vd {

QString displayName(const QString& text) {
    QString trimmed = text.trimmed();
    // An empty text has no first character to read, so at(0) must stay behind this check.
    if (!trimmed.isEmpty())
        trimmed.replace(0, 1, trimmed.at(0).toUpper());
    return trimmed;
}

std::optional<QString> localityFromAddress(const std::optional<QString>& address) {
    if (!address || address->trimmed().isEmpty())
        return std::nullopt;
    const qsizetype comma = address->indexOf(u',');
    const QString first = (comma < 0 ? *address : address->left(comma)).trimmed();
    if (first.isEmpty())
        return std::nullopt;
    // "12 Elm Road, Springfield" gives "12 Elm Road" and "-33.9, 151.2" gives "-33.9"; neither
    // names a locality, so both are refused. The size check keeps a lone "-" from being read past
    // its end.
    const bool startsWithNumber =
        first.at(0).isDigit() || (first.size() > 1 && first.at(0) == u'-' && first.at(1).isDigit());
    if (startsWithNumber)
        return std::nullopt;
    return first;
}

QString propertyDisplayName(const Property& property, const std::vector<Property>& places) {
    std::vector<const Property*> sameName;
    for (const Property& p : places)
        if (p.name == property.name)
            sameName.push_back(&p);
    if (sameName.size() < 2)
        return property.name;
    if (const auto locality = localityFromAddress(property.addressText);
        locality && *locality != property.name)
        return property.name + QStringLiteral(" · ") + *locality;
    // Sorting by id makes the number independent of the order of the list: for two places called
    // "Home" with ids "a" and "c", "c" is "Home (2)" either way.
    std::sort(sameName.begin(), sameName.end(),
              [](const Property* a, const Property* b) { return a->id < b->id; });
    const auto it = std::find_if(sameName.begin(), sameName.end(),
                                 [&](const Property* p) { return p->id == property.id; });
    // A place outside the list counts after the listed ones.
    const auto position =
        it == sameName.end() ? sameName.size() + 1 : static_cast<std::size_t>(it - sameName.begin()) + 1;
    return property.name + QStringLiteral(" (") + QString::number(position) + u')';
}

QString defaultPropertyName(PropertyKind kind) {
    return UserProfileRepository::defaultPropertyName(kind);
}

} // namespace vd
