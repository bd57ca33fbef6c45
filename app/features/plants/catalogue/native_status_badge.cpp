/*
 * Gives each native status its icon, text and colours, and shows one as a badge for a Latin name.
 * The badge starts hidden, asks for the status in its constructor and appears only when showStatus
 * runs. A blank name, no current container, a failed lookup or an answer without a status leaves
 * it hidden.
 */
#include "features/plants/catalogue/native_status_badge.h"

#include "data/services/natives/public/natives_api.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vd {

// `unknown` leaves the switch for the neutral look at the end. With no default case, a compiler
// can warn when a new status is not handled.
NativeStatusLook nativeStatusLook(NativeStatus status) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    switch (status) {
    case NativeStatus::native:
        return {QStringLiteral("eco"), t.plantsCatalogueNativeArea(), s.tertiaryContainer,
                s.onTertiaryContainer, SurfaceRole::tertiaryContainer};
    case NativeStatus::introduced:
        return {QStringLiteral("public"), t.plantsCatalogueIntroducedHere(), s.surfaceContainerHighest,
                s.onSurfaceVariant, SurfaceRole::containerHighest};
    case NativeStatus::invasive:
        return {QStringLiteral("warning_amber"), t.plantsCatalogueInvasiveHere(), s.errorContainer,
                s.onErrorContainer, SurfaceRole::errorContainer};
    case NativeStatus::unknown:
        break;
    }
    return {QStringLiteral("help_outline"), t.plantsCatalogueNativeStatusUnknown(), s.surfaceContainerHighest,
            s.onSurfaceVariant, SurfaceRole::containerHighest};
}

NativeStatusBadge::NativeStatusBadge(const std::optional<QString>& latinName, bool cachedOnly,
                                     QWidget* parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_text(typeLabel(QString(), TypeRole::labelMedium, {}, this, true)) {
    setObjectName(QStringLiteral("nativeStatusBadge"));
    // A QWidget subclass needs this attribute to paint a background from a style sheet.
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(m_icon);
    row->addWidget(m_text);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // An explicit hide keeps the badge from appearing along with its parent before there is a
    // status to show.
    hide();
    const QString name = latinName.value_or(QString()).trimmed();
    auto* container = ProviderContainer::current();
    if (name.isEmpty() || !container)
        return;
    // Two checks are needed: the lookup may fail, or succeed without a status. A status of
    // `unknown` is a value and does show a badge.
    whenAnswered(this, container->read(faceProvider<NativesApi>())->nativeStatus(name, cachedOnly),
                 [this](const Result<std::optional<NativeStatus>>& status) {
                     // A failed lookup shows no badge.
                     if (status && *status)
                         showStatus(**status);
                 });
}

void NativeStatusBadge::showStatus(NativeStatus status) {
    m_shown = status;
    const NativeStatusLook look = nativeStatusLook(status);
    // Icon and text take the same foreground, which belongs to the surface set below.
    m_icon->setPixmap(Icons::pixmap(look.icon, 14, look.foreground));
    m_text->setText(look.text);
    setLabelColor(m_text, look.foreground);
    setSurfaceRole(this, look.surface, 9);
    setVisible(true);
}

} // namespace vd
