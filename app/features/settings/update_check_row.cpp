/*
 * Runs an update check on demand and shows its outcome beside the button. A click enters check(),
 * which resets the earlier result, asks the updates service and, once answered, stores either a
 * failure or an optional release. The widgets are never set from the answer directly: showStatus()
 * derives text, colour and button states from m_status, m_release and m_failure, so it has to run
 * after these change. A found release also reveals the download button and notifies the owner's
 * callback.
 */
#include "features/settings/update_check_row.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "data/services/updates/public/updates_api.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/open_link.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace vd {

namespace {
UpdateCheckRow::ServiceFactory& factory() {
    static UpdateCheckRow::ServiceFactory f;
    return f;
}

// The 700 shade of the standard green palette: readable on light and dark cards alike.
const QColor kUpToDateGreen(0x38, 0x8E, 0x3C);
} // namespace

void UpdateCheckRow::setServiceFactoryForTesting(ServiceFactory f) {
    factory() = std::move(f);
}

UpdateCheckRow::UpdateCheckRow(QWidget* parent, std::function<void()> found)
    : QWidget(parent)
    , m_found(std::move(found)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("updateCheckRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    row->setSpacing(spacing::m);
    m_button = kitButton(ButtonRole::outlined, t.settingsCheckUpdates(), this, {},
                         QStringLiteral("checkForUpdates"));
    m_button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(m_button, &QPushButton::clicked, this, &UpdateCheckRow::check);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    m_text = plainTextLabel(QString(), TypeRole::bodySmall, {}, this, QStringLiteral("updateStatus"));
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    m_download =
        kitButton(ButtonRole::text, t.settingsDownload(), this, {}, QStringLiteral("downloadUpdate"));
    connect(m_download, &QPushButton::clicked, this, &UpdateCheckRow::download);
    row->addWidget(m_download, 0, Qt::AlignVCenter);
    row->addStretch(0);
    // Idle without a release gives an empty text, so a new row shows just the check button.
    showStatus();
}

QString UpdateCheckRow::statusText() const {
    return m_text->text();
}

void UpdateCheckRow::check() {
    // The earlier release and failure go before the new request, so a stale version cannot be
    // downloaded while checking. Showing this state also disables the check button, which keeps a
    // second click from starting a parallel check.
    m_status = Status::checking;
    m_release.reset();
    m_failure.clear();
    showStatus();
    const ServiceFactory make = factory();
    // The row can be destroyed before the answer comes. The QPointer then reads null and the
    // callback leaves without touching members.
    QPointer<UpdateCheckRow> self(this);
    const auto updates = currentFace<UpdatesApi>();
    // With no updates service the failure is wrapped in a ready future, so it takes the same route
    // to the error text as a failed check.
    auto checked = updates ? updates->checkNow(make)
                           : QtFuture::makeReadyFuture(Result<UpdateCheckOutcome>(noScopeFailure()));
    whenAnswered(this, checked, [self](const Result<UpdateCheckOutcome>& a) {
        if (!self)
            return;
        // A check can fail in two ways: the call itself has no value, or it has an outcome that
        // carries a failure. Both end in the error state.
        const std::optional<Failure> failure = !a.ok() ? a.failure() : a.value().failure;
        if (failure) {
            // A failed fetch is not "nothing newer": say that the check did not happen and why.
            self->m_status = Status::error;
            self->m_failure =
                friendlyError(*failure, AppLocalizations::ofOrTemplate().settingsUpdateInformation());
        } else {
            self->m_release = a.value().release;
            // Idle doubles as "release found": with a release the row returns to idle and shows
            // its version, without one it becomes upToDate.
            self->m_status = self->m_release ? Status::idle : Status::upToDate;
        }
        self->showStatus();
        // The callback comes last, when release() and status() already give the new result.
        if (self->m_release && self->m_found)
            self->m_found();
    });
}

void UpdateCheckRow::showStatus() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    m_button->setEnabled(m_status != Status::checking);
    // Idle alone is not enough, since it is also the state before the first check.
    m_download->setVisible(m_status == Status::idle && m_release);
    QString text;
    QColor color = s.onSurface;
    switch (m_status) {
    case Status::idle:
        if (m_release)
            text = t.settingsVersionVersionAvailable(m_release->version);
        break;
    case Status::checking:
        text = t.settingsChecking();
        color = s.onSurfaceVariant;
        break;
    case Status::upToDate:
        text = t.settingsYoureLatestVersion();
        color = kUpToDateGreen;
        break;
    case Status::error:
        text = m_failure.isEmpty() ? t.settingsCouldntCheckUpdatesTry() : m_failure;
        color = s.error;
        break;
    }
    m_text->setText(text);
    setLabelColor(m_text, color);
    m_text->setVisible(!text.isEmpty());
}

void UpdateCheckRow::download() {
    // The manifest's address is outside input: only a web address is handed to the browser.
    if (m_release && isOpenableLink(m_release->url))
        QDesktopServices::openUrl(QUrl(m_release->url));
}

} // namespace vd
