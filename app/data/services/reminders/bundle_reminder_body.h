#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace vd {

// How a reminder that covers several items (plantings, plots, plants) lists them.
template <class T> struct BundleBodyParts {
    QString shortFooter{}; // after up to 4 items, one line each
    QString longFooter{};  // after the group lines of 5 items or more
    std::function<QString(const T&)> itemLine{};
    std::function<QString(const T&)> groupOf{};
    std::function<QString(const QString& group, const std::vector<T>& items)> groupLine{};
    QStringList header{};                         // lines before the list, then one empty line
    std::function<QString(const T&)> sortValue{}; // orders up to 4 items (ascending); none keeps them
};

// Up to 4 items: one line each (sorted by the sort value when there is one), an empty line and
// the short footer. More: one line per group (groups in code-unit order, each group's items in
// the order given), an empty line and the long footer.
template <class T> QString bundleReminderBody(const std::vector<T>& items, const BundleBodyParts<T>& parts) {
    QStringList lines = parts.header;
    if (!lines.isEmpty())
        lines << QString();
    if (items.size() > 4) {
        std::map<QString, std::vector<T>> groups; // QString's operator< compares code units
        for (const T& item : items)
            groups[parts.groupOf(item)].push_back(item);
        for (const auto& [group, members] : groups)
            lines << parts.groupLine(group, members);
        lines << QString() << parts.longFooter;
    } else {
        std::vector<T> ordered = items;
        if (parts.sortValue)
            std::stable_sort(ordered.begin(), ordered.end(),
                             [&](const T& a, const T& b) { return parts.sortValue(a) < parts.sortValue(b); });
        for (const T& item : ordered)
            lines << parts.itemLine(item);
        lines << QString() << parts.shortFooter;
    }
    return lines.join(u'\n');
}

} // namespace vd
