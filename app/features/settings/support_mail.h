#pragma once

// Mail to the makers' support address, composed in the user's mail application.

#include <QString>
#include <QUrl>
#include <functional>
#include <utility>
#include <vector>

namespace vd {

// "subject=Verdamira%20crash%20log&body=…": each key and value percent-encoded as a part of a
// mailto address (UTF-8, a space is %20), in the given order.
QString encodeMailQuery(const std::vector<std::pair<QString, QString>>& fields);
// mailto:<address>?<query>
QUrl supportMailUrl(const QString& address, const std::vector<std::pair<QString, QString>>& fields);

// Hands the address to the desktop; false when no application took it.
bool openMailUrl(const QUrl& url);
// Tests answer in the desktop's place; an empty function puts the desktop back.
void setMailOpenerForTesting(std::function<bool(const QUrl&)> opener);

} // namespace vd
