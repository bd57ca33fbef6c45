#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vd {

class ProviderContainer;

// Which page the root router shows. Routing depends only on the start-up state (boot tasks,
// whether a profile exists, whether the database opened), never on the data a page displays:
// each page listens to its own providers and updates in place.
enum class RootRoute { splash, databaseError, wizard, home };

// "splash", "error", "wizard", "home" (tests and diagnostics).
QString rootRouteName(RootRoute route);

// The one place that maps a route to the page that shows it. The page is owned by `parent` and
// reads its providers from `container`. Replace a placeholder here when its screen exists.
QWidget* makeRootPage(RootRoute route, ProviderContainer& container, QWidget* parent);

// A feature that owns a route's screen registers its factory here at load time, so the root
// depends on no feature; a route without one shows its placeholder.
using RootPageFactory = std::function<QWidget*(ProviderContainer& container, QWidget* parent)>;
void setRootPageFactory(RootRoute route, RootPageFactory factory);
RootPageFactory rootPageFactory(RootRoute route);

} // namespace vd
