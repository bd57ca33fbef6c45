#include "features/root/root_view.h"

#include "data/db/garden_database.h"
#include "features/root/app_providers.h"
#include "features/root/crash_log_observer.h"
#include "features/root/startup_services.h"
#include "l10n/app_language.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/progress_ring.h"
#include "shared/redact_secrets.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vd {

namespace {
QString assetPath(const QString& relative) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/") + relative);
    if (QFile::exists(beside))
        return beside;
    return QDir(QStringLiteral(VERDAMIRA_SOURCE_ASSETS "/..")).filePath(relative);
}

QLabel* centredText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget* databaseErrorPage(const QString& errorText, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(centredText(QStringLiteral("Failed to open database: ") + redactSecrets(errorText), page));
    return page;
}

// The profile's forced language, else the first of the device's languages that has a table.
void applyInterfaceLanguage(const std::optional<QLocale>& forced) {
    const auto code = forced ? std::optional<QString>(QLocale::languageToCode(forced->language())) : std::nullopt;
    const QString language = AppLanguage::resolve(code, AppLanguage::devicePreferredLanguages());
    // Each profile refresh lands here; switching tables re-translates every widget, so only a change does.
    if (const auto* current = LocalizationScope::current(); current && current->localeName() == language)
        return;
    LocalizationScope::install(language);
}

QWidget* placeholderPage(const QString& title, const QString& text, QWidget* parent) {
    auto* page = new Page(title, parent);
    page->setBody(centredText(text, page));
    return page;
}

QWidget* wizardScreen(QWidget* parent) {
    auto& services = StartupServices::instance();
    if (services.makeWizardScreen)
        return services.makeWizardScreen(parent);
    StartupServices::notAvailable("First-run wizard");
    return placeholderPage(QStringLiteral("Welcome to Verdamira"),
                           QStringLiteral("No garden is set up yet. The setup wizard is not available yet."), parent);
}

QWidget* homeScreen(const UserProfileData& profile, QWidget* parent) {
    auto& services = StartupServices::instance();
    if (services.makeHomeScreen)
        return services.makeHomeScreen(profile, parent);
    StartupServices::notAvailable("Home screen");
    const QString who = profile.displayName.value_or(QString()).trimmed();
    return placeholderPage(QStringLiteral("Home"),
                           (who.isEmpty() ? QStringLiteral("Welcome back.") : QStringLiteral("Welcome back, %1.").arg(who)) +
                               QStringLiteral("\nThe home screen is not available yet."),
                           parent);
}
} // namespace

SplashPage::SplashPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#Splash { background: %1; }").arg(QColor::fromRgba(kCreamColor).name()));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* image = new QLabel(this);
    const QPixmap gnome(assetPath(QStringLiteral("assets/branding/gnome.png")));
    if (!gnome.isNull())
        image->setPixmap(gnome.scaledToWidth(132 * devicePixelRatioF(), Qt::SmoothTransformation));
    image->setAlignment(Qt::AlignCenter);
    layout->addWidget(image);
    auto* name = new QLabel(this);
    name->setTextFormat(Qt::RichText);
    name->setText(QStringLiteral("<span style=\"font-size:30pt; font-weight:700; color:%1\">Verda</span>"
                                 "<span style=\"font-size:30pt; font-weight:700; color:%2\">mira</span>")
                      .arg(QColor::fromRgba(kBrandDarkColor).name(), QColor::fromRgba(kBrandAccentColor).name()));
    name->setAlignment(Qt::AlignCenter);
    layout->addSpacing(16);
    layout->addWidget(name);
    layout->addSpacing(24);
    auto* ring = new ProgressRing(this, 28, 3);
    layout->addWidget(ring, 0, Qt::AlignHCenter);
    layout->addStretch();
}

RootRouter::RootRouter(QWidget* parent, ProviderContainer* container) : ConsumerWidget(parent, container) {
    m_stack = new QStackedLayout(this);
    show(QStringLiteral("splash"), new SplashPage(this));
    m_routeKey = QStringLiteral("splash");
}

void RootRouter::show(const QString& route, QWidget* screen) {
    QWidget* old = m_screen;
    m_screen = screen;
    m_route = route;
    m_stack->addWidget(screen);
    m_stack->setCurrentWidget(screen);
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
}

void RootRouter::rebuild() {
    const AsyncValue<Unit> boot = watch(bootTasksProvider);
    if (boot.isLoading() && !boot.hasValue() && !boot.hasError())
        return; // splash stays
    const AsyncValue<std::optional<UserProfileData>> profile = watch(userProfileProvider);
    // A refresh keeps the page built from the previous value.
    struct Next {
        QString route, key;
        std::function<QWidget*()> make;
    };
    const Next next = profile.when(
        [this](const std::optional<UserProfileData>& p) {
            if (!p)
                return Next{QStringLiteral("wizard"), QStringLiteral("wizard"), [this] { return wizardScreen(this); }};
            const UserProfileData copy = *p;
            return Next{QStringLiteral("home"), QStringLiteral("home:") + p->id,
                        [this, copy] { return homeScreen(copy, this); }};
        },
        [this](std::exception_ptr error, const QString&) {
            const QString text = exceptionText(error);
            return Next{QStringLiteral("error"), QStringLiteral("error:") + text,
                        [this, text] { return databaseErrorPage(text, this); }};
        },
        [this] { return Next{QStringLiteral("splash"), QStringLiteral("splash"), [this] { return new SplashPage(this); }}; });
    if (next.key == m_routeKey)
        return;
    m_routeKey = next.key;
    show(next.route, next.make());
}

RootView::RootView(QWidget* parent, std::vector<ProviderOverride> overrides)
    : QWidget(parent)
    , m_container(std::make_unique<ProviderContainer>(std::move(overrides),
                                                      std::vector<std::shared_ptr<ProviderObserver>>{
                                                          std::make_shared<CrashLogObserver>()})) {
    setWindowTitle(QStringLiteral("Verdamira"));
    ProviderContainer::setCurrent(m_container.get());
    m_localeSubscription = m_container->listen(
        localeProvider, [](const std::optional<QLocale>& locale) { applyInterfaceLanguage(locale); }, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(this);
    layout->addWidget(m_navigator);
    Navigator::setRoot(m_navigator);
    m_messenger = new SnackBarMessenger(this);
    SnackBarMessenger::setRoot(m_messenger);
    auto* home = new Page(QString(), m_navigator);
    m_router = new RootRouter(home, m_container.get());
    home->setBody(m_router);
    m_navigator->setRootPage(home);
    // Back in the foreground after being away: reminders that fell due meanwhile are shown.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            m_wasAway = true;
            return;
        }
        if (!m_wasAway)
            return;
        m_wasAway = false;
        StartupServices::call(StartupServices::instance().syncPendingNotifications, "Pending notifications");
    });
}

RootView::~RootView() {
    // Screens go before the providers they watch.
    delete m_navigator;
    m_navigator = nullptr;
    m_localeSubscription.reset();
    m_container.reset();
    LocalizationScope::clear();
}

} // namespace vd
