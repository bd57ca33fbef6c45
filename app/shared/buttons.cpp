#include "shared/buttons.h"

#include "shared/icons.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

namespace vd {

namespace {
constexpr const char* kRoleProperty = "role";
constexpr const char* kSurfaceProperty = "surface";
constexpr const char* kIconProperty = "vdIconName";
constexpr int kIconSize = 18;

struct RoleName {
    ButtonRole role;
    const char* name;
};
constexpr RoleName kRoleNames[] = {
    {ButtonRole::filled, "filled"},     {ButtonRole::tonal, "tonal"},
    {ButtonRole::outlined, "outlined"}, {ButtonRole::outlinedDanger, "outlinedDanger"},
    {ButtonRole::text, "text"},         {ButtonRole::danger, "danger"},
    {ButtonRole::listRow, "listRow"},   {ButtonRole::fab, "fab"},
    {ButtonRole::bare, "bare"},
};

const char* roleName(ButtonRole role) {
    for (const RoleName& r : kRoleNames)
        if (r.role == role)
            return r.name;
    return "text";
}

const char* surfaceName(ButtonSurface surface) {
    switch (surface) {
    case ButtonSurface::primaryContainer:
        return "primaryContainer";
    case ButtonSurface::secondaryContainer:
        return "secondaryContainer";
    case ButtonSurface::tertiaryContainer:
        return "tertiaryContainer";
    case ButtonSurface::plain:
        break;
    }
    return "";
}

// The colour the theme gives the role's text, for its icon.
QColor foreground(const QPushButton* button) {
    const ColorScheme& s = activeColorScheme();
    const QString surface = button->property(kSurfaceProperty).toString();
    switch (buttonRole(button)) {
    case ButtonRole::filled:
    case ButtonRole::fab:
        return s.onPrimary;
    case ButtonRole::tonal:
        return s.onSecondaryContainer;
    case ButtonRole::danger:
        return s.onError;
    case ButtonRole::outlinedDanger:
        return s.error;
    case ButtonRole::listRow:
        return s.onSurface;
    case ButtonRole::outlined:
    case ButtonRole::bare:
        return s.primary;
    case ButtonRole::text:
        if (surface == QLatin1String("primaryContainer"))
            return s.onPrimaryContainer;
        if (surface == QLatin1String("secondaryContainer"))
            return s.onSecondaryContainer;
        if (surface == QLatin1String("tertiaryContainer"))
            return s.onTertiaryContainer;
        return s.primary;
    }
    return s.primary;
}

// A changed dynamic property takes effect once the style polishes the widget again.
void repolish(QWidget* w) {
    if (!w->style())
        return;
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

void recolourIcon(QPushButton* button) {
    const QString name = button->property(kIconProperty).toString();
    if (name.isEmpty())
        return;
    button->setIcon(Icons::icon(name, kIconSize, foreground(button)));
    button->setIconSize(QSize(kIconSize, kIconSize));
}
constexpr const char* kReasonProperty = "vdDisabledReason";
constexpr const char* kReasonFilterProperty = "vdDisabledReasonFilter";

void showReasonTip(QAbstractButton* button) {
    button->setToolTip(button->isEnabled() ? QString() : disabledReason(button));
}

// Qt hands the clicks on a disabled widget to its event filters before dropping them.
class DisabledReasonFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = static_cast<QAbstractButton*>(watched);
        // Said on hover too, but only while it applies.
        if (event->type() == QEvent::EnabledChange)
            showReasonTip(button);
        if (button->isEnabled() || event->type() != QEvent::MouseButtonRelease)
            return false;
        const QString reason = disabledReason(button);
        if (reason.isEmpty())
            return false;
        if (auto* messenger = SnackBarMessenger::root())
            showSnackBarNow(messenger, reason);
        else
            QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), reason, button);
        return true;
    }
};
} // namespace

void setDisabledReason(QAbstractButton* button, const QString& reason) {
    button->setProperty(kReasonProperty, reason);
    if (!button->property(kReasonFilterProperty).toBool()) {
        button->setProperty(kReasonFilterProperty, true);
        button->installEventFilter(new DisabledReasonFilter(button));
    }
    showReasonTip(button);
}

QString disabledReason(const QAbstractButton* button) {
    return button->property(kReasonProperty).toString();
}

QPushButton* kitButton(ButtonRole role, const QString& text, QWidget* parent, const QString& iconName,
                       const QString& objectName) {
    auto* b = new QPushButton(buttonText(text), parent);
    if (!objectName.isEmpty())
        b->setObjectName(objectName);
    b->setFont(typeFont(TypeRole::labelLarge));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(role == ButtonRole::fab ? 56 : 40);
    b->setAutoDefault(false);
    b->setProperty(kRoleProperty, QString::fromLatin1(roleName(role)));
    b->setProperty(kIconProperty, iconName);
    recolourIcon(b);
    return b;
}

void setButtonMenu(QPushButton* button, QMenu* menu) {
    button->setMenu(menu);
    button->setProperty("menuButton", true);
    button->setText(button->text() + QStringLiteral(" \u25BE"));
    repolish(button);
}

QPushButton* filledButton(const QString& text, QWidget* parent, const QString& iconName) {
    return kitButton(ButtonRole::filled, text, parent, iconName);
}

QPushButton* tonalButton(const QString& text, QWidget* parent, const QString& iconName) {
    return kitButton(ButtonRole::tonal, text, parent, iconName);
}

QPushButton* dangerButton(const QString& text, QWidget* parent, const QString& iconName) {
    return kitButton(ButtonRole::danger, text, parent, iconName);
}

QPushButton* outlinedButton(const QString& text, QWidget* parent, const QString& iconName, bool errorColour) {
    return kitButton(errorColour ? ButtonRole::outlinedDanger : ButtonRole::outlined, text, parent, iconName);
}

QPushButton* textButton(const QString& text, QWidget* parent, const QString& iconName) {
    return kitButton(ButtonRole::text, text, parent, iconName);
}

void setButtonRole(QPushButton* button, ButtonRole role) {
    button->setProperty(kRoleProperty, QString::fromLatin1(roleName(role)));
    recolourIcon(button);
    repolish(button);
}

ButtonRole buttonRole(const QPushButton* button) {
    return buttonRoleNamed(button->property(kRoleProperty).toString().toLatin1().constData());
}

ButtonRole buttonRoleNamed(const char* name) {
    for (const RoleName& r : kRoleNames)
        if (qstrcmp(name, r.name) == 0)
            return r.role;
    return ButtonRole::text;
}

void setButtonSurface(QPushButton* button, ButtonSurface surface) {
    button->setProperty(kSurfaceProperty, QString::fromLatin1(surfaceName(surface)));
    recolourIcon(button);
    repolish(button);
}

void setCompact(QWidget* button, bool compact) {
    button->setProperty("compact", compact);
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setMinimumHeight(compact ? 32 : 40);
    repolish(button);
}

void setButtonIcon(QPushButton* button, const QString& iconName) {
    button->setProperty(kIconProperty, iconName);
    if (iconName.isEmpty())
        button->setIcon(QIcon());
    recolourIcon(button);
}

QToolButton* iconButton(const QString& iconName, const QString& tooltip, const QString& objectName,
                        QWidget* parent, const QColor& color) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setProperty(kRoleProperty, QStringLiteral("icon"));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setIcon(Icons::icon(iconName, 24, color.isValid() ? color : activeColorScheme().onSurfaceVariant));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(40, 40);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QToolButton* iconButton(const QString& iconName, const QString& tooltip, const QString& objectName,
                        QWidget* parent) {
    return iconButton(iconName, tooltip, objectName, parent, QColor());
}

QString buttonText(const QString& text) {
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

namespace {
class FloatingButtonPin : public QObject {
public:
    FloatingButtonPin(QPushButton* button, QWidget* over)
        : QObject(button)
        , m_button(button)
        , m_over(over) {
        over->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_over &&
            (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
            place();
        return false;
    }

private:
    void place() {
        m_button->adjustSize();
        const QSize size = m_button->sizeHint();
        const bool rtl = m_over->layoutDirection() == Qt::RightToLeft;
        const int x = rtl ? spacing::l : m_over->width() - size.width() - spacing::l;
        m_button->setGeometry(x, m_over->height() - size.height() - spacing::l, size.width(), size.height());
        m_button->raise();
    }

    QPushButton* m_button;
    QWidget* m_over;
};
} // namespace

void pinFloatingButton(QPushButton* button, QWidget* over) {
    new FloatingButtonPin(button, over);
}

} // namespace vd
