#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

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

// Rows grouped by a key: groups in order of first appearance, members in read order.
template <class T, class KeyOf>
std::vector<std::vector<T>> groupInOrder(const std::vector<T>& rows, KeyOf keyOf) {
    std::vector<std::vector<T>> groups;
    QHash<QString, std::size_t> index;
    for (const T& row : rows) {
        const QString key = keyOf(row);
        const auto it = index.constFind(key);
        if (it == index.constEnd()) {
            index.insert(key, groups.size());
            groups.push_back({row});
        } else {
            groups[*it].push_back(row);
        }
    }
    return groups;
}

} // namespace vd::catalogue_names
