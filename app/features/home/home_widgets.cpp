/*
 * Builds the home screens' buttons and labels. Colours are resolved once, when the widget is made,
 * and written into its icon, style sheet or palette, so nothing here updates a widget after a
 * later scheme change. The button builders get hover tints through withAlpha, and text() takes its
 * side from startAlignment(). The parent passed in owns the new widget.
 */
#include "features/home/home_widgets.h"

#include "features/home/home_colors.h"
#include "shared/icons.h"

#include <QGuiApplication>

namespace vd::home_ui {

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// An invalid color, the default, falls back to onSurfaceVariant. The tooltip doubles as the
// accessible name because the button has no text for a screen reader. The 20 px radius is half the
// fixed 40 px side, which makes the hover and pressed fills round.
QToolButton* iconButton(const QString& icon, const QString& tooltip, const QString& objectName,
                        QWidget* parent, const QColor& color) {
    const auto& c = homeColors();
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setIcon(Icons::icon(icon, 24, color.isValid() ? color : c.scheme.onSurfaceVariant));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(40, 40);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                       "QToolButton:hover { background: %1; }"
                       "QToolButton:pressed { background: %2; }")
            .arg(cssColor(withAlpha(c.scheme.onSurface, 0.08)),
                 cssColor(withAlpha(c.scheme.onSurface, 0.12))));
    return b;
}

QPushButton* button(ButtonKind kind, const QString& label, const QString& icon, const QString& objectName,
                    QWidget* parent, bool compact, const QColor& accent) {
    const auto& c = homeColors();
    const QColor primary = accent.isValid() ? accent : c.scheme.primary;
    auto* b = new QPushButton(label, parent);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    QColor bg, fg, border = Qt::transparent;
    switch (kind) {
    case ButtonKind::filled:
        bg = primary;
        fg = c.scheme.onPrimary;
        break;
    case ButtonKind::tonal:
        bg = c.scheme.secondaryContainer;
        fg = c.scheme.onSecondaryContainer;
        break;
    case ButtonKind::outlined:
        bg = Qt::transparent;
        fg = primary;
        border = c.scheme.outline;
        break;
    case ButtonKind::text:
        bg = Qt::transparent;
        fg = primary;
        break;
    }
    const int height = compact ? 32 : 40;
    if (!icon.isEmpty()) {
        b->setIcon(Icons::icon(icon, 18, fg));
        b->setIconSize(QSize(18, 18));
    }
    b->setFont(typeFont(TypeRole::labelLarge));
    b->setMinimumHeight(height);
    // Solid kinds darken their own fill: a channel of 0.50 becomes 0.46. The others have a
    // transparent fill, which fromRgbF would turn into opaque black, so they use a faint tint of
    // the accent instead.
    const QColor hover = kind == ButtonKind::filled || kind == ButtonKind::tonal
                             ? QColor::fromRgbF(bg.redF() * 0.92f, bg.greenF() * 0.92f, bg.blueF() * 0.92f)
                             : withAlpha(primary, 0.08);
    // Each arg() call fills the lowest place markers left, so the chain has to follow the
    // numbering: three colours, the radius, the padding, then the last three colours. The radius
    // is half the height, 20 for 40 px and 16 for compact.
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; "
                       "padding: 0 %5px; text-align: center; }"
                       "QPushButton:hover { background: %6; }"
                       "QPushButton:disabled { background: %7; color: %8; border-color: %7; }")
            .arg(cssColor(bg), cssColor(fg), cssColor(border))
            .arg(height / 2)
            .arg(compact ? 12 : (kind == ButtonKind::text ? 12 : 20))
            .arg(cssColor(hover), cssColor(withAlpha(c.scheme.onSurface, 0.12)),
                 cssColor(withAlpha(c.scheme.onSurface, 0.38))));
    return b;
}

void spaceLetters(QLabel* label, qreal spacing) {
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        return;
    QFont f = label->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    label->setFont(f);
}

Qt::Alignment startAlignment() {
    // AlignAbsolute stops Qt from mirroring the side in a right-to-left widget, where a plain
    // AlignRight would end up on the left.
    return Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

QLabel* text(const QString& value, TypeRole role, const QColor& color, QWidget* parent, bool oneLine) {
    auto* l = new QLabel(value, parent);
    l->setFont(typeFont(role));
    l->setWordWrap(!oneLine);
    // Markup inside the value is shown as typed, not rendered.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(startAlignment() | Qt::AlignVCenter);
    // Outside text (an alert feed's English in the Arabic interface) keeps its own reading
    // order, so its full stop stays at its end.
    const bool rtlInterface = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // An empty value counts as not right-to-left, so without the first test an empty label in an
    // Arabic interface would be forced to left-to-right.
    if (!value.isEmpty() && value.isRightToLeft() != rtlInterface)
        l->setLayoutDirection(value.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    if (color.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
    }
    return l;
}

} // namespace vd::home_ui
