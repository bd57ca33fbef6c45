#include "shared/info/info_dot.h"

#include "l10n/app_localizations.h"
#include "shared/icons.h"
#include "shared/theme.h"

#include <QPainter>

namespace vd {

namespace {
constexpr int kGlyph = 15;
constexpr int kPadding = 2;
} // namespace

InfoDot::InfoDot(QString title, QString body, std::vector<InfoSource> sources, QWidget* parent)
    : QAbstractButton(parent)
    , m_title(std::move(title))
    , m_body(std::move(body))
    , m_sources(std::move(sources)) {
    setObjectName(QStringLiteral("infoDot"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(AppLocalizations::ofOrTemplate().infoDotLabel());
    setToolTip(AppLocalizations::ofOrTemplate().infoDotLabel());
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this,
            [this] { showInfoSheet(this, m_title, m_body, m_sources); });
}

QSize InfoDot::sizeHint() const {
    return {kGlyph + 2 * kPadding, kGlyph + 2 * kPadding};
}

void InfoDot::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void InfoDot::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void InfoDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = activeColorScheme();
    if (m_hovered || isDown() || hasFocus()) {
        QColor splash = scheme.outline;
        splash.setAlphaF(isDown() ? 0.24f : 0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(splash);
        p.drawEllipse(rect());
    }
    p.drawPixmap(kPadding, kPadding,
                 Icons::pixmap(QStringLiteral("info_outline"), kGlyph, scheme.outline, devicePixelRatioF()));
}

} // namespace vd
