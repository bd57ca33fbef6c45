#pragma once

#include <QString>
#include <optional>

namespace vd::catalogue_names {

// How catalogue names are matched: surrounding white space removed, lower-cased.
inline QString nameKey(const QString& text) {
    return text.trimmed().toLower();
}
inline QString nameKey(const std::optional<QString>& text) {
    return text ? nameKey(*text) : QString();
}

// The name key with every inner run of white space made one space.
inline QString collapsedKey(const QString& text) {
    return text.toLower().simplified();
}
inline QString collapsedKey(const std::optional<QString>& text) {
    return text ? collapsedKey(*text) : QString();
}

// A crop the user made by hand: source user and no outside plant source behind it.
inline bool isUsersOwnCrop(const QString& source, const QString& sourceRef) {
    return source == QLatin1String("user") && sourceRef.trimmed().isEmpty();
}

} // namespace vd::catalogue_names
