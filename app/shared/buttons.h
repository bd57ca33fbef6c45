#pragma once

// The kit's buttons. Every button of the application is made here and takes its colours from the
// theme's style sheet by its role, so a disabled or hovered button looks the same on every screen:
//   auto* save = filledButton(tr("Save"), this, QStringLiteral("check"));
//   auto* later = textButton(tr("Later"), banner);
//   setButtonSurface(later, ButtonSurface::primaryContainer);   // on a coloured banner
//   setCompact(later);                                          // 32 px high instead of 40

#include <QString>

class QAbstractButton;
class QColor;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace vd {

enum class ButtonRole {
    filled,         // the primary action
    tonal,          // a secondary action that still stands out
    outlined,       // a secondary action
    outlinedDanger, // a secondary action that deletes or ends something
    text,           // a low-emphasis action (Cancel, Later)
    danger,         // the primary action when it deletes or ends something
    listRow,        // one choice in a list of choices (a sheet of reasons)
    fab,            // the floating action of a page: filled, 56 px high, less round
    bare,           // drawn only by what it holds (a card's clickable upper part, a link row):
                    // no border, no background, no padding
};

// The container a text button sits on; its text takes that container's "on" colour.
enum class ButtonSurface { plain, primaryContainer, secondaryContainer, tertiaryContainer };

// A 40-px button of the role with the optional icon (a Material icon name) before its text. An `&`
// in the text shows as itself ("Herbs & tea").
QPushButton* kitButton(ButtonRole role, const QString& text, QWidget* parent = nullptr,
                       const QString& iconName = {}, const QString& objectName = {});

QPushButton* filledButton(const QString& text, QWidget* parent = nullptr, const QString& iconName = {});
QPushButton* tonalButton(const QString& text, QWidget* parent = nullptr, const QString& iconName = {});
QPushButton* dangerButton(const QString& text, QWidget* parent = nullptr, const QString& iconName = {});
QPushButton* outlinedButton(const QString& text, QWidget* parent = nullptr, const QString& iconName = {},
                            bool errorColour = false);
QPushButton* textButton(const QString& text, QWidget* parent = nullptr, const QString& iconName = {});

// Gives an existing button a role (its icon is recoloured to match).
void setButtonRole(QPushButton* button, ButtonRole role);
ButtonRole buttonRole(const QPushButton* button);
// The role of a theme name ("filled", "danger", …); text for a name the theme does not know.
ButtonRole buttonRoleNamed(const char* name);
void setButtonSurface(QPushButton* button, ButtonSurface surface);
// 32 px high with narrower padding, for rows of small actions and banners.
void setCompact(QWidget* button, bool compact = true);
// Sets or replaces the button's icon in the colour of its role.
void setButtonIcon(QPushButton* button, const QString& iconName);
// Opens `menu` on a click; a drop-down mark after the text says so (Qt's own arrow is drawn over
// the label of a rounded button, in either direction).
void setButtonMenu(QPushButton* button, QMenu* menu);

// While the button is disabled, a click on it (or its tooltip) says `reason` ("Choose a crop
// first"), in a snack bar of the root messenger, instead of nothing at all. An empty reason
// turns this off.
void setDisabledReason(QAbstractButton* button, const QString& reason);
QString disabledReason(const QAbstractButton* button);

// A round 40-px icon button with a tooltip (also its accessible name); `color` defaults to the
// muted text colour.
QToolButton* iconButton(const QString& iconName, const QString& tooltip, const QString& objectName,
                        QWidget* parent, const QColor& color);
QToolButton* iconButton(const QString& iconName, const QString& tooltip, const QString& objectName,
                        QWidget* parent);

// A button reads `&` as the mark of its shortcut letter; doubled, it shows as itself ("Herbs & tea",
// a plot named "Beans & peas").
QString buttonText(const QString& text);

// Keeps a page's floating button (ButtonRole::fab) at the bottom trailing corner of `over`, a
// margin in, as `over` resizes or changes its reading direction.
void pinFloatingButton(QPushButton* button, QWidget* over);

} // namespace vd
