/*
 * Fills a section card with one row: an error icon, a line of text that takes the spare width, and
 * a compact Retry button that runs the callback it was given.
 */
#include "features/home/card_load_error.h"
#include "l10n/app_localizations.h"

#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

CardLoadError::CardLoadError(const QString& title, std::function<void()> retry, QWidget* parent)
    : SectionCard(title, parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setAccessibleName(QStringLiteral("cardLoadError"));
    const auto& c = activeColorScheme();
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing::s);
    row->addWidget(Icons::label(QStringLiteral("error_outline"), 18, c.error, this));
    auto* text =
        typeLabel(t.dashboardCouldntLoadPullRefresh(), TypeRole::bodySmall, c.onSurfaceVariant, this);
    text->setObjectName(QStringLiteral("cardLoadErrorText"));
    row->addWidget(text, 1);
    auto* button = kitButton(ButtonRole::text, t.dashboardRetry(), this, {}, QStringLiteral("cardRetry"));
    setCompact(button);
    // The callback is captured by copy because the constructor's parameter is gone by the time of
    // a click; with an empty callback the click does nothing.
    connect(button, &QPushButton::clicked, this, [retry] {
        if (retry)
            retry();
    });
    row->addWidget(button);
    content()->addLayout(row);
}

} // namespace vd
