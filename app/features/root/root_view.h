#pragma once

#include "shared/providers/consumer_widget.h"

#include <QWidget>
#include <memory>

class QStackedLayout;

namespace vd {

class Navigator;
class SnackBarMessenger;

// The splash page: cream background, the brand image, the name in two tones and a progress ring.
class SplashPage : public QWidget {
    Q_OBJECT
public:
    explicit SplashPage(QWidget* parent = nullptr);
};

// Shows the splash while the boot tasks run and the profile loads, then the wizard, the home
// screen or the database error page. A refresh of the profile keeps the page that is shown.
class RootRouter : public ConsumerWidget {
    Q_OBJECT
public:
    explicit RootRouter(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    // "splash", "error", "wizard" or "home" (tests and diagnostics).
    QString currentRoute() const { return m_route; }
    QWidget* currentScreen() const { return m_screen; }

protected:
    void rebuild() override;

private:
    void show(const QString& route, QWidget* screen);
    QStackedLayout* m_stack;
    QWidget* m_screen = nullptr;
    QString m_route;
    QString m_routeKey;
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
