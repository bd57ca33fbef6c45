#pragma once

#include "data/services/startup/public/startup_error.h"
#include "features/root/root_route.h"
#include "shared/providers/consumer_widget.h"

#include <QWidget>
#include <memory>

class QStackedLayout;

namespace vd {

class Navigator;
class SnackBarMessenger;

// Shows the splash while the database opens and the boot tasks run, then the wizard (no
// profile), the home screen (a profile) or the database error page with its Retry button.
// Routing follows only the start-up state; the pages listen to their own providers, so a
// refreshed profile updates the home page in place and a refresh never brings back the splash.
class RootRouter : public ConsumerWidget {
    Q_OBJECT
public:
    explicit RootRouter(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    RootRoute route() const { return m_route; }
    // "splash", "error", "wizard" or "home" (tests and diagnostics).
    QString currentRoute() const { return rootRouteName(m_route); }
    QWidget* currentScreen() const { return m_screen; }

    // Tries again after a start-up failure (the error page's Retry).
    void retry();
    // Sets the damaged file aside under a dated name and opens a fresh one.
    void startFresh();

private:
    struct RouteState {
        RootRoute route = RootRoute::splash;
        StartupError error;
    };
    RouteState currentState();
    void updateRoute();
    void showRoute(RootRoute route);
    void retryOpening();
    void rebuildWhatFailed();

    QStackedLayout* m_stack;
    QWidget* m_screen = nullptr;
    RootRoute m_route = RootRoute::splash;
    bool m_listensToProfile = false;
};

// The root view: the provider scope (with the crash-log observer), the root navigator whose
// first page is the router, and the root snack-bar messenger.
class RootView : public QWidget {
    Q_OBJECT
public:
    explicit RootView(QWidget* parent = nullptr, std::vector<ProviderOverride> overrides = {});
    ~RootView() override;
    ProviderContainer& container() const { return *m_container; }
    Navigator* navigator() const { return m_navigator; }
    RootRouter* router() const { return m_router; }
    SnackBarMessenger* messenger() const { return m_messenger; }

private:
    std::unique_ptr<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_localeSubscription;
    bool m_wasAway = false;
    Navigator* m_navigator;
    RootRouter* m_router;
    SnackBarMessenger* m_messenger;
};

} // namespace vd
