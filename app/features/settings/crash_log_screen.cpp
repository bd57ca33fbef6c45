#include "features/settings/crash_log_screen.h"
#include "l10n/app_localizations.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/friendly_error.h"
#include "data/services/settings/public/settings_api.h"
#include "features/settings/support_mail.h"
#include "platform/service_settings.h"
#include "shared/answered.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QToolButton>

namespace vd {

namespace {
QString crashLogLoading() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.settingsLoading();
}

QToolButton* action(const char* icon, const QString& tip, const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setIcon(Icons::icon(QString::fromLatin1(icon)));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}
} // namespace

CrashLogScreen::MailBody CrashLogScreen::mailBody(const QString& log) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (log.size() <= kMailLimit)
        return {log, false};
    int cut = kMailLimit;
    // Never half a character: a high surrogate at the edge goes with its low half.
    if (log.at(cut - 1).isHighSurrogate())
        --cut;
    return {t.settingsCutLogTruncatedEmail(log.left(cut)), true};
}

CrashLogScreen::CrashLogScreen(QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().settingsCrashLog(), parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("crashLogScreen"));
    auto* send = action("mail", t.settingsSendSupport(), "sendToSupport", this);
    auto* copyButton = action("content_copy", t.settingsCopyClipboard(), "copyLog", this);
    auto* clearButton = action("delete", t.settingsClear(), "clearLog", this);
    connect(send, &QToolButton::clicked, this, &CrashLogScreen::emailToSupport);
    connect(copyButton, &QToolButton::clicked, this, &CrashLogScreen::copy);
    connect(clearButton, &QToolButton::clicked, this, &CrashLogScreen::clear);
    addAction(send);
    addAction(copyButton);
    addAction(clearButton);
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("crashLogText"));
    m_view->setReadOnly(true);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    m_view->setFont(mono);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->document()->setDocumentMargin(spacing::m);
    // A log reads left to right in every language.
    m_view->setLayoutDirection(Qt::LeftToRight);
    m_view->setPlainText(crashLogLoading());
    setBody(m_view);
    load();
}

QString CrashLogScreen::shownText() const {
    return m_view->toPlainText();
}

namespace {
// The log is a file of the program, not of a garden: the current scope's settings façade reaches it.
QFuture<Result<QString>> crashLogRead() {
    const auto settings = currentFace<SettingsApi>();
    return settings ? settings->crashLogText() : QtFuture::makeReadyFuture(Result<QString>(noScopeFailure()));
}
QFuture<Result<void>> crashLogCleared() {
    const auto settings = currentFace<SettingsApi>();
    return settings ? settings->clearCrashLog() : QtFuture::makeReadyFuture(Result<void>(noScopeFailure()));
}
} // namespace

void CrashLogScreen::load() {
    QPointer<CrashLogScreen> self(this);
    whenAnswered(this, crashLogRead(), [self](const Result<QString>& a) {
        if (!self)
            return;
        if (!a.ok()) {
            self->m_view->setPlainText(
                AppLocalizations::ofOrTemplate().settingsLogCouldNotRead(friendlyError(a.failure())));
            return;
        }
        self->m_text = a.value();
        self->m_view->setPlainText(a.value());
    });
}

void CrashLogScreen::say(const QString& text) {
    showSnackBarNow(SnackBarMessenger::root(), text);
}

void CrashLogScreen::copy() {
    const auto& t = AppLocalizations::ofOrTemplate();
    QApplication::clipboard()->setText(shownText());
    say(t.settingsCopiedClipboard());
}

void CrashLogScreen::clear() {
    QPointer<CrashLogScreen> self(this);
    whenAnswered(this, crashLogCleared(), [self](const Result<void>& a) {
        if (!self)
            return;
        if (!a.ok()) {
            self->say(AppLocalizations::ofOrTemplate().settingsLogCouldNotCleared());
            return;
        }
        self->m_text = CrashLog::kNoCrashes;
        self->m_view->setPlainText(CrashLog::kNoCrashes);
    });
}

void CrashLogScreen::emailToSupport() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const QString log = m_text && !m_text->isEmpty() ? *m_text : QStringLiteral("(empty)");
    const MailBody mail = mailBody(log);
    if (mail.shortened)
        QApplication::clipboard()->setText(log);
    const QString address = ServiceSettings::supportAddress();
    const bool opened =
        openMailUrl(supportMailUrl(address, {{QStringLiteral("subject"), t.settingsVerdamiraCrashLog()},
                                             {QStringLiteral("body"), mail.body}}));
    if (!opened) {
        QApplication::clipboard()->setText(log);
        say(t.settingsNoMailAppFound(address));
    } else if (mail.shortened) {
        say(t.settingsFullLogCopiedClipboard());
    }
}

} // namespace vd
