#pragma once

#include <QString>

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
// reads its providers from `container`. The wizard and the home shell mount their pages through
// the shell's page factories (HomeTabPages::mountFirstRun, mountShell), so the root includes no
// area but the shell's factories; a route without a mounted page shows its placeholder.
QWidget* makeRootPage(RootRoute route, ProviderContainer& container, QWidget* parent);

} // namespace vd
