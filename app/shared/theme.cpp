#include "shared/theme.h"

#include "shared/reading_edge_labels.h"
#include "shared/ui_metrics.h"
#include "shared/wheel_guard.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace vd {

namespace {
// A colour of the seed's hue at a tone from 0 (black) to 100 (white).
QColor tone(const QColor& seed, int t, double chromaScale = 1.0) {
    const float hue = seed.hslHueF() < 0 ? 0 : seed.hslHueF();
    const float sat = static_cast<float>(std::clamp(seed.hslSaturationF() * chromaScale, 0.0, 1.0));
    return QColor::fromHslF(hue, sat, t / 100.0f);
}

// Material's tertiary roles sit a sixth of the colour wheel away from the seed.
QColor rotated(const QColor& seed, int degrees) {
    const int hue = seed.hslHue() < 0 ? 0 : seed.hslHue();
    return QColor::fromHsl((hue + degrees) % 360, seed.hslSaturation(), seed.lightness());
}

const ColorScheme* g_active = nullptr;

// `base` with `over` laid on it at `amount`: the hover and pressed layers of a button.
QColor mixed(const QColor& base, const QColor& over, double amount) {
    const auto mix = [amount](float a, float b) { return static_cast<float>(a + (b - a) * amount); };
    QColor c = QColor::fromRgbF(mix(base.redF(), over.redF()), mix(base.greenF(), over.greenF()),
                                mix(base.blueF(), over.blueF()), base.alphaF());
    return c;
}

// One filled button role: its colours at rest, hovered, pressed and disabled.
QString filledRole(const char* role, const QColor& bg, const QColor& fg, const ColorScheme& s) {
    const QString sel = QStringLiteral("QPushButton[role=\"%1\"]").arg(QLatin1String(role));
    return QStringLiteral("%1 { background: %2; color: %3; border: none; padding: 0px 24px; }"
                          "%1:hover { background: %4; }"
                          "%1:pressed { background: %5; }"
                          "%1:disabled { background: %6; color: %7; }")
        .arg(sel, cssColor(bg), cssColor(fg), cssColor(mixed(bg, fg, 0.08)), cssColor(mixed(bg, fg, 0.12)),
             cssColor(s.onSurface, 0.12), cssColor(s.onSurface, 0.38));
}

// A text or outlined button in `fg`; `surface` names the container it sits on, if any.
QString lightRole(const char* role, const char* surface, const QColor& fg, const QColor& border,
                  const ColorScheme& s) {
    QString sel = QStringLiteral("QPushButton[role=\"%1\"]").arg(QLatin1String(role));
    if (surface)
        sel += QStringLiteral("[surface=\"%1\"]").arg(QLatin1String(surface));
    const bool outlined = border.isValid();
    return QStringLiteral("%1 { background: transparent; color: %2; border: %3; padding: 0px %4px; }"
                          "%1:hover { background: %5; }"
                          "%1:pressed { background: %6; }"
                          "%1:disabled { color: %7; border-color: %8; }")
        .arg(sel, cssColor(fg),
             outlined ? QStringLiteral("1px solid %1").arg(cssColor(border)) : QStringLiteral("none"),
             QString::number(outlined ? 23 : 12), cssColor(fg, 0.08), cssColor(fg, 0.12),
             cssColor(s.onSurface, 0.38), cssColor(s.onSurface, 0.12));
}

// Buttons keep their rounded ends only while the radius is at most half the height (Qt drops a
// larger one), so every role has a minimum height to match its radius.
// "text-align: center" is spelled out: without it Qt draws the icon of a wide button in its middle
// and an Arabic text at its far side.
QString buttonRules(const ColorScheme& s) {
    QString css;
    constexpr const char* kRoles[] = {"filled",         "tonal", "danger",  "dangerTonal", "outlined",
                                      "outlinedDanger", "text",  "listRow", "fab"};
    for (const char* role : kRoles) {
        const QString sel = QStringLiteral("QPushButton[role=\"%1\"]").arg(QLatin1String(role));
        const bool outlined = QByteArray(role).startsWith("outlined");
        // The border is inside the height, so outlined buttons ask 2 px less of their contents.
        css += QStringLiteral("%1 { border-radius: 20px; min-height: %2px; text-align: center; }"
                              "%1[compact=\"true\"] { border-radius: 16px; min-height: %3px; "
                              "padding-left: 12px; padding-right: 12px; }")
                   .arg(sel, QString::number(outlined ? 38 : 40), QString::number(outlined ? 30 : 32));
    }
    css += filledRole("filled", s.primary, s.onPrimary, s);
    css += filledRole("fab", s.primary, s.onPrimary, s);
    css += QStringLiteral("QPushButton[role=\"fab\"] { border-radius: 16px; min-height: 56px; }");
    css += filledRole("tonal", s.secondaryContainer, s.onSecondaryContainer, s);
    css += filledRole("danger", s.error, s.onError, s);
    // A loss to record (a plant died): the error's container, quieter than a danger button.
    css += filledRole("dangerTonal", s.errorContainer, s.onErrorContainer, s);
    css += lightRole("outlined", nullptr, s.primary, s.outline, s);
    css += lightRole("outlinedDanger", nullptr, s.error, s.error, s);
    css += lightRole("text", nullptr, s.primary, {}, s);
    css += lightRole("text", "primaryContainer", s.onPrimaryContainer, {}, s);
    css += lightRole("text", "secondaryContainer", s.onSecondaryContainer, {}, s);
    css += lightRole("text", "tertiaryContainer", s.onTertiaryContainer, {}, s);
    // A text button that should not draw the eye (a last-resort action under the others).
    css +=
        QStringLiteral("QPushButton[role=\"text\"][tone=\"muted\"] { color: %1; }").arg(cssColor(s.outline));
    // A row of a list of choices: a text button in the text colour, at the reading edge.
    css += lightRole("listRow", nullptr, s.onSurface, {}, s);
    css += QStringLiteral("QPushButton[role=\"listRow\"] { text-align: left; border-radius: 8px; }");
    // A button with a menu shows its own drop-down mark (setButtonMenu), not Qt's arrow.
    css += QStringLiteral("QPushButton[menuButton=\"true\"]::menu-indicator { image: none; width: 0px; }");
    // A button that is only its contents: a card's clickable part, a link row laid out inside it.
    css += QStringLiteral("QPushButton[role=\"bare\"] { border: none; background: transparent; padding: 0px; "
                          "text-align: left; }");
    // A compact chip: a reason, a filter or a choice among several; checked while chosen.
    css += QStringLiteral(
               "QPushButton[role=\"chip\"], QToolButton[role=\"chip\"] { background: transparent; "
               "color: %1; border: 1px solid %2; border-radius: 8px; padding: 3px 10px; }"
               "QPushButton[role=\"chip\"]:hover, QToolButton[role=\"chip\"]:hover { background: %3; }"
               "QPushButton[role=\"chip\"]:checked, QToolButton[role=\"chip\"]:checked { background: %4; "
               "color: %5; border-color: %4; }")
               .arg(cssColor(s.onSurfaceVariant), cssColor(s.outlineVariant), cssColor(s.onSurface, 0.08),
                    cssColor(s.secondaryContainer), cssColor(s.onSecondaryContainer));
    css += QStringLiteral("QToolButton[role=\"icon\"] { border: none; border-radius: 20px; background: "
                          "transparent; }"
                          "QToolButton[role=\"icon\"][compact=\"true\"] { border-radius: 14px; }"
                          "QToolButton[role=\"icon\"]:hover { background: %1; }"
                          "QToolButton[role=\"icon\"]:pressed { background: %2; }"
                          // A round icon button that opens a menu ("more") shows no arrow.
                          "QToolButton[role=\"icon\"]::menu-indicator { image: none; width: 0px; }")
               .arg(cssColor(s.onSurface, 0.08), cssColor(s.onSurface, 0.12));
    // A round icon button on the secondary container (a list's filter).
    css += QStringLiteral(
               "QToolButton[role=\"tonalIcon\"] { border: none; border-radius: 20px; background: %1; }"
               "QToolButton[role=\"tonalIcon\"]:hover { background: %2; }"
               "QToolButton[role=\"tonalIcon\"]:pressed { background: %3; }")
               .arg(cssColor(s.secondaryContainer),
                    cssColor(mixed(s.secondaryContainer, s.onSecondaryContainer, 0.08)),
                    cssColor(mixed(s.secondaryContainer, s.onSecondaryContainer, 0.12)));
    // A heading that is itself a button (it opens a choice): text only, at the reading edge.
    css += QStringLiteral("QPushButton[role=\"heading\"] { border: none; background: transparent; color: %1; "
                          "text-align: left; padding: 2px 0px; }"
                          "QPushButton[role=\"heading\"]:disabled { color: %2; }")
               .arg(cssColor(s.onSurface), cssColor(s.onSurface, 0.38));
    // A chip in a rounded outline that opens something (a date, a place); an accent marks the one
    // that still asks for something or is in use.
    css += QStringLiteral("QPushButton[role=\"outlinedChip\"] { border: 1px solid %1; border-radius: 8px; "
                          "padding: 4px 10px; background: transparent; color: %2; }"
                          "QPushButton[role=\"outlinedChip\"]:hover { background: %3; }"
                          "QPushButton[role=\"outlinedChip\"][accent=\"tertiary\"] { border-color: %4; }"
                          "QPushButton[role=\"outlinedChip\"][accent=\"primary\"] { border-color: %5; }")
               .arg(cssColor(s.outline), cssColor(s.onSurface), cssColor(s.surfaceContainerHigh),
                    cssColor(s.tertiary), cssColor(s.primary));
    // A wide tile of a choice that opens more (the ways to start a plant): the text at the reading
    // edge on a card.
    css += QStringLiteral(
               "QPushButton[role=\"tile\"] { text-align: left; padding: 8px 16px; border-radius: 12px; "
               "background: %1; color: %2; border: none; }"
               "QPushButton[role=\"tile\"]:hover { background: %3; }")
               .arg(cssColor(s.surfaceContainer), cssColor(s.onSurface), cssColor(s.surfaceVariant));
    // One of a row of joined choices; the chosen one filled.
    css +=
        QStringLiteral("QPushButton[role=\"segment\"] { border: 1px solid %1; padding: 6px 14px; background: "
                       "transparent; color: %2; }"
                       "QPushButton[role=\"segment\"]:checked { background: %3; color: %4; }")
            .arg(cssColor(s.outline), cssColor(s.onSurface), cssColor(s.secondaryContainer),
                 cssColor(s.onSecondaryContainer));
    // A floating button in the brand's container colour (a new task over the list).
    css += QStringLiteral(
               "QPushButton[role=\"fabTonal\"] { background: %1; color: %2; border: none; border-radius: "
               "16px; padding: 16px 20px; }"
               "QPushButton[role=\"fabTonal\"]:hover { background: %3; }")
               .arg(cssColor(s.primaryContainer), cssColor(s.onPrimaryContainer),
                    cssColor(mixed(s.primaryContainer, s.onPrimaryContainer, 0.08)));
    // Tabs underlined in the brand colour while chosen.
    css += QStringLiteral("QTabBar[role=\"tabs\"]::tab { padding: 10px 16px; border: none; color: %1; "
                          "border-bottom: 2px solid transparent; }"
                          "QTabBar[role=\"tabs\"]::tab:selected { color: %2; border-bottom: 3px solid %2; }"
                          "QTabBar[role=\"tabs\"]::tab:hover { background: %3; }")
               .arg(cssColor(s.onSurfaceVariant), cssColor(s.primary), cssColor(s.surfaceContainer));
    // A small count or tag that is a button (a row's quantity).
    css += QStringLiteral(
               "QPushButton[role=\"badge\"] { background: %1; color: %2; border: none; border-radius: 8px; "
               "padding: 4px 8px; }"
               "QPushButton[role=\"badge\"]:hover { background: %3; }"
               "QPushButton[role=\"badge\"]:pressed { background: %4; }")
               .arg(cssColor(s.primaryContainer), cssColor(s.onPrimaryContainer),
                    cssColor(mixed(s.primaryContainer, s.onPrimaryContainer, 0.08)),
                    cssColor(mixed(s.primaryContainer, s.onPrimaryContainer, 0.12)));
    // A thin progress line under a header or in a card.
    css += QStringLiteral("QProgressBar[role=\"thin\"] { border: none; background: %1; border-radius: 2px; }"
                          "QProgressBar[role=\"thin\"]::chunk { background: %2; border-radius: 2px; }")
               .arg(cssColor(s.surfaceContainerHighest), cssColor(s.primary));
    // A card chosen among several (a wizard's choices); the chosen one in the brand's colours.
    css += QStringLiteral(
               "QFrame[role=\"choiceTile\"] { background: %1; border: 1px solid %1; border-radius: 12px; }"
               "QFrame[role=\"choiceTile\"][selected=\"true\"] { background: %2; border-color: %3; }")
               .arg(cssColor(s.surfaceContainer), cssColor(s.primaryContainer), cssColor(s.primary));
    // A round rating face; the chosen one is ringed.
    css += QStringLiteral(
               "QToolButton[role=\"rating\"] { background: transparent; border: 1px solid %1; "
               "border-radius: 22px; }"
               "QToolButton[role=\"rating\"]:hover { background: %2; }"
               "QToolButton[role=\"rating\"][selected=\"true\"] { background: %3; border: 2px solid %4; }")
               .arg(cssColor(s.surfaceVariant), cssColor(s.surfaceVariant, 0.5), cssColor(s.primaryContainer),
                    cssColor(s.primary));
    return css;
}

// A row of joined tool buttons of which one is chosen (see setJoinedSegments): the outer corners
// are round and the borders between segments drawn once. "joined" names the segment's place on
// screen, not in reading order, so these rules hold in either direction.
QString joinedSegmentRules(const ColorScheme& s) {
    const QString sel = QStringLiteral("QToolButton[role=\"segment\"]");
    QString css =
        QStringLiteral("%1 { border: 1px solid %2; background: transparent; color: %3; padding: 0px 12px; }"
                       "%1:hover { background: %4; }"
                       "%1:checked { background: %5; color: %6; }"
                       "%1[joined=\"middle\"], %1[joined=\"right\"] { border-left: none; }"
                       "%1[compact=\"true\"] { padding: 0px; }")
            .arg(sel, cssColor(s.outline), cssColor(s.onSurface), cssColor(s.surfaceContainer),
                 cssColor(s.secondaryContainer), cssColor(s.onSecondaryContainer));
    // Half the height: 36 px segments, or 28 px compact ones.
    for (const auto& [at, r] :
         {std::pair{sel, 18}, std::pair{sel + QStringLiteral("[compact=\"true\"]"), 14}}) {
        css += QStringLiteral("%1[joined=\"left\"], %1[joined=\"only\"] { border-top-left-radius: %2px; "
                              "border-bottom-left-radius: %2px; }"
                              "%1[joined=\"right\"], %1[joined=\"only\"] { border-top-right-radius: %2px; "
                              "border-bottom-right-radius: %2px; }")
                   .arg(at)
                   .arg(r);
    }
    return css;
}

// The open list of a drop-down: Qt's default draws the highlighted entry in the highlight text
// colour on a near-white menu background once the field itself is styled.
QString dropDownRules(const ColorScheme& s) {
    return QStringLiteral("QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3; "
                          "outline: 0px; selection-background-color: %4; selection-color: %5; }"
                          "QComboBox QAbstractItemView::item { min-height: 32px; padding: 0px 8px; }"
                          "QComboBox QAbstractItemView::item:selected { background: %4; color: %5; }"
                          "QComboBox QAbstractItemView::item:hover { background: %6; color: %2; }")
        .arg(cssColor(s.surfaceContainer), cssColor(s.onSurface), cssColor(s.outlineVariant),
             cssColor(s.secondaryContainer), cssColor(s.onSecondaryContainer), cssColor(s.onSurface, 0.08));
}

// Scroll bars: a handle in the outline colour on a track of the highest container, so the
// handle stands out on every surface (the default was grey on grey).
QString scrollBarRules(const ColorScheme& s) {
    return QStringLiteral(
               "QScrollBar:vertical { background: %1; width: 10px; margin: 0px; border: none; }"
               "QScrollBar:horizontal { background: %1; height: 10px; margin: 0px; border: none; }"
               "QScrollBar::handle:vertical { background: %2; min-height: 32px; border-radius: 3px; margin: "
               "2px; }"
               "QScrollBar::handle:horizontal { background: %2; min-width: 32px; border-radius: 3px; margin: "
               "2px; }"
               "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %3; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(cssColor(s.surfaceContainerHighest), cssColor(s.outline), cssColor(s.onSurfaceVariant));
}

// The backgrounds of cards, banners and panels (see surface_role.h), and their corners.
QString surfaceRules(const ColorScheme& s) {
    const std::pair<const char*, QColor> roles[] = {
        {"container", s.surfaceContainer},
        {"containerHigh", s.surfaceContainerHigh},
        {"containerHighest", s.surfaceContainerHighest},
        {"primaryContainer", s.primaryContainer},
        {"secondaryContainer", s.secondaryContainer},
        {"tertiaryContainer", s.tertiaryContainer},
        {"errorContainer", s.errorContainer},
        {"surface", s.surface},
        {"surfaceVariant", s.surfaceVariant},
        {"primary", s.primary},
        {"outlineVariant", s.outlineVariant},
        {"error", s.error},
        {"tertiary", s.tertiary},
        {"outline", s.outline},
    };
    QString css;
    for (const auto& [name, color] : roles)
        css +=
            QStringLiteral("*[surface=\"%1\"] { background: %2; }").arg(QLatin1String(name), cssColor(color));
    // A list tile (see makeListTile) is clear, or on the role it is given; the layer shows on hover.
    css += QStringLiteral("QPushButton[listTile=\"true\"] { background: transparent; border: none; "
                          "border-radius: 12px; text-align: left; }");
    for (const auto& [name, color] : roles)
        css += QStringLiteral("QPushButton[listTile=\"true\"][surface=\"%1\"] { background: %2; }")
                   .arg(QLatin1String(name), cssColor(color));
    css += QStringLiteral("QPushButton[listTile=\"true\"]:hover { background: %1; }")
               .arg(cssColor(s.surfaceContainerHigh));
    css += QStringLiteral("*[surface=\"errorContainer\"] QLabel { color: %1; }")
               .arg(cssColor(s.onErrorContainer));
    // A chip is a label on its role's background, in the text colour that reads on it.
    const std::pair<const char*, QColor> chipText[] = {
        {"container", s.onSurfaceVariant},
        {"containerHigh", s.onSurfaceVariant},
        {"containerHighest", s.onSurfaceVariant},
        {"primaryContainer", s.onPrimaryContainer},
        {"secondaryContainer", s.onSecondaryContainer},
        {"tertiaryContainer", s.onTertiaryContainer},
        {"errorContainer", s.onErrorContainer},
        {"surface", s.onSurface},
        {"surfaceVariant", s.onSurfaceVariant},
        {"primary", s.onPrimary},
        {"error", s.onError},
        {"tertiary", s.onTertiary},
        {"outline", s.surface},
    };
    css += QStringLiteral("QLabel[chip=\"true\"] { padding: 2px 8px; }");
    for (const auto& [name, color] : chipText)
        css += QStringLiteral("QLabel[chip=\"true\"][surface=\"%1\"] { color: %2; }")
                   .arg(QLatin1String(name), cssColor(color));
    css += QStringLiteral("*[outline=\"variant\"] { border: 1px solid %1; }"
                          "*[outline=\"strong\"] { border: 1px solid %2; }"
                          "*[outline=\"primary\"] { border: 1px solid %3; }"
                          "*[outline=\"tertiary\"] { border: 1px solid %5; }"
                          "*[hoverLayer=\"true\"]:hover { background: %4; }")
               .arg(cssColor(s.outlineVariant), cssColor(s.outline), cssColor(s.primary, 0.5),
                    cssColor(s.surfaceContainerHigh), cssColor(s.tertiary, 0.5));
    // A message of a conversation: the user's own in the brand's container, the other side's on
    // the raised surface.
    css += QStringLiteral("QLabel[bubble=\"mine\"] { background: %1; color: %2; border-radius: 12px; }"
                          "QLabel[bubble=\"theirs\"] { background: %3; color: %4; border-radius: 12px; }")
               .arg(cssColor(s.primaryContainer), cssColor(s.onPrimaryContainer),
                    cssColor(s.surfaceContainerHigh), cssColor(s.onSurface));
    // A list that shows the page through it (its rows paint their own cards).
    css += QStringLiteral("QAbstractItemView[clear=\"view\"], QAbstractItemView[clear=\"rows\"], "
                          "QAbstractItemView[clear=\"rows\"]::item { background: transparent; }");
    for (const int corner : {4, 6, radius::small, 9, 10, radius::medium, radius::large, 20})
        css += QStringLiteral("*[corner=\"%1\"] { border-radius: %1px; }").arg(corner);
    return css;
}

// Single fields with a look of their own, and lines between rows.
QString lineRules(const ColorScheme& s) {
    return QStringLiteral(
               "QLineEdit[role=\"search\"] { border: 1px solid %1; border-radius: 20px; padding: 0 12px; "
               "background: %2; }"
               "QLineEdit[role=\"secret\"] { lineedit-password-character: 8226; border: 1px solid %1; "
               "border-radius: 4px; padding: 10px 12px; }"
               "*[separator=\"bottom\"] { border-bottom: 1px solid %3; }"
               "QListWidget[separator=\"rows\"]::item { padding: 4px 8px; border-bottom: 1px solid %4; }")
        .arg(cssColor(s.outline), cssColor(s.surface), cssColor(s.outlineVariant),
             cssColor(s.surfaceVariant));
}

// The fields of a form (see setOutlinedFields): an outline that thickens in the brand colour on focus.
QString fieldRules(const ColorScheme& s) {
    QString fields;
    QString focused;
    for (const char* type : {"QLineEdit", "QComboBox", "QPlainTextEdit", "QSpinBox"}) {
        const QString sel = QStringLiteral("*[fields=\"outlined\"] %1").arg(QLatin1String(type));
        fields += (fields.isEmpty() ? QString() : QStringLiteral(", ")) + sel;
        if (QByteArray(type) != "QSpinBox")
            focused +=
                (focused.isEmpty() ? QString() : QStringLiteral(", ")) + sel + QStringLiteral(":focus");
    }
    // A drop-down beside OutlinedField's text fields: the same corners and inset; on focus the
    // thicker outline takes a pixel of the padding, so the text stays put.
    const QString large = QStringLiteral("QComboBox[field=\"large\"]");
    return QStringLiteral("%1 { border: 1px solid %3; border-radius: 6px; padding: 6px 8px; background: %4; "
                          "min-height: 22px; }"
                          "%2 { border: 2px solid %5; }")
               .arg(fields, focused, cssColor(s.outline), cssColor(s.surface), cssColor(s.primary)) +
           QStringLiteral("%1 { border: 1px solid %2; border-radius: 4px; padding: 4px 12px; background: %3; "
                          "min-height: 38px; }"
                          "%1:focus { border: 2px solid %4; padding: 3px 11px; }"
                          "%1:disabled { color: %5; border-color: %6; }"
                          "%1::drop-down { width: 32px; }")
               .arg(large, cssColor(s.outline), cssColor(s.surface), cssColor(s.primary),
                    cssColor(s.onSurface, 0.38), cssColor(s.onSurface, 0.12));
}

QString sheetFor(const ColorScheme& s) {
    return buttonRules(s) + joinedSegmentRules(s) + dropDownRules(s) + scrollBarRules(s) + surfaceRules(s) +
           fieldRules(s) + lineRules(s) +
           QStringLiteral("QWidget#AppBar { background: %1; }"
                          "QLabel#AppBarTitle { color: %2; font-size: 20px; }"
                          "QWidget#homeAppBar { background: %5; border-bottom: 1px solid %6; }"
                          "QFrame#SnackBar { background: %3; border-radius: 6px; }"
                          "QFrame#SnackBar QLabel { color: %4; }"
                          "QFrame#SnackBar QToolButton { color: %4; border: none; }"
                          // A drop-down with a styled border otherwise draws a sunken button frame in
                          // its corner, or no arrow at all once its drop-down part is styled.
                          "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center "
                          "right; width: 24px; border: none; background: transparent; }"
                          // The arrow in a grey that reads on the theme's fields.
                          "QComboBox::down-arrow { image: url(:/ui/%7); width: 20px; height: 20px; }")
               .arg(s.surfaceContainer.name(), s.onSurface.name(), s.inverseSurface.name(),
                    s.onInverseSurface.name(), s.surface.name(), s.surfaceVariant.name(),
                    s.dark ? QStringLiteral("arrow_drop_down_dark.svg")
                           : QStringLiteral("arrow_drop_down.svg"));
}

QPalette paletteFor(const ColorScheme& s) {
    QPalette p;
    p.setColor(QPalette::Window, s.surface);
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, s.surface);
    p.setColor(QPalette::AlternateBase, s.surfaceVariant);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::Button, s.surfaceContainer);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::BrightText, s.error);
    p.setColor(QPalette::Disabled, QPalette::Text, s.outline);
    p.setColor(QPalette::Disabled, QPalette::WindowText, s.outline);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, s.outline);
    return p;
}

GardenTheme makeTheme(bool dark) {
    GardenTheme t;
    t.scheme = colorSchemeFromSeed(QColor::fromRgba(kSeedColor), dark);
    t.palette = paletteFor(t.scheme);
    t.styleSheet = sheetFor(t.scheme);
    return t;
}
} // namespace

ColorScheme colorSchemeFromSeed(QColor seed, bool dark) {
    // Secondary and neutral roles are the seed's hue with less colour.
    const QColor err = QColor::fromRgb(0xBA, 0x1A, 0x1A);
    ColorScheme s;
    s.dark = dark;
    if (!dark) {
        s.primary = tone(seed, 35);
        s.onPrimary = tone(seed, 100);
        s.primaryContainer = tone(seed, 88);
        s.onPrimaryContainer = tone(seed, 12);
        s.secondary = tone(seed, 40, 0.35);
        s.onSecondary = tone(seed, 100);
        s.secondaryContainer = tone(seed, 90, 0.35);
        s.onSecondaryContainer = tone(seed, 10, 0.35);
        s.surface = tone(seed, 98, 0.1);
        s.onSurface = tone(seed, 10, 0.1);
        s.surfaceVariant = tone(seed, 90, 0.15);
        s.onSurfaceVariant = tone(seed, 30, 0.15);
        s.surfaceContainer = tone(seed, 94, 0.1);
        s.surfaceContainerHigh = tone(seed, 92, 0.1);
        s.surfaceContainerHighest = tone(seed, 90, 0.1);
        s.tertiary = tone(rotated(seed, 60), 40, 0.6);
        s.onTertiary = tone(seed, 100);
        s.tertiaryContainer = tone(rotated(seed, 60), 90, 0.6);
        s.onTertiaryContainer = tone(rotated(seed, 60), 12, 0.6);
        s.outlineVariant = tone(seed, 80, 0.15);
        s.error = err;
        s.onError = Qt::white;
        s.errorContainer = QColor::fromRgb(0xFF, 0xDA, 0xD6);
        s.onErrorContainer = QColor::fromRgb(0x41, 0x00, 0x02);
        s.outline = tone(seed, 50, 0.15);
        s.inverseSurface = tone(seed, 20, 0.1);
        s.onInverseSurface = tone(seed, 95, 0.1);
    } else {
        s.primary = tone(seed, 75);
        s.onPrimary = tone(seed, 18);
        s.primaryContainer = tone(seed, 28);
        s.onPrimaryContainer = tone(seed, 90);
        s.secondary = tone(seed, 80, 0.35);
        s.onSecondary = tone(seed, 20, 0.35);
        s.secondaryContainer = tone(seed, 30, 0.35);
        s.onSecondaryContainer = tone(seed, 90, 0.35);
        s.surface = tone(seed, 7, 0.1);
        s.onSurface = tone(seed, 90, 0.1);
        s.surfaceVariant = tone(seed, 25, 0.15);
        s.onSurfaceVariant = tone(seed, 80, 0.15);
        s.surfaceContainer = tone(seed, 12, 0.1);
        s.surfaceContainerHigh = tone(seed, 17, 0.1);
        s.surfaceContainerHighest = tone(seed, 22, 0.1);
        s.tertiary = tone(rotated(seed, 60), 80, 0.6);
        s.onTertiary = tone(rotated(seed, 60), 20, 0.6);
        s.tertiaryContainer = tone(rotated(seed, 60), 30, 0.6);
        s.onTertiaryContainer = tone(rotated(seed, 60), 90, 0.6);
        s.outlineVariant = tone(seed, 30, 0.15);
        s.error = QColor::fromRgb(0xFF, 0xB4, 0xAB);
        s.onError = QColor::fromRgb(0x69, 0x00, 0x05);
        s.errorContainer = QColor::fromRgb(0x93, 0x00, 0x0A);
        s.onErrorContainer = QColor::fromRgb(0xFF, 0xDA, 0xD6);
        s.outline = tone(seed, 60, 0.15);
        s.inverseSurface = tone(seed, 90, 0.1);
        s.onInverseSurface = tone(seed, 20, 0.1);
    }
    return s;
}

const GardenTheme& gardenLightTheme() {
    static const GardenTheme t = makeTheme(false);
    return t;
}

const GardenTheme& gardenDarkTheme() {
    static const GardenTheme t = makeTheme(true);
    return t;
}

bool systemPrefersDark() {
    const QPalette system = QApplication::style() ? QApplication::style()->standardPalette() : QPalette();
    return system.color(QPalette::Window).lightnessF() < 0.5;
}

void applyGardenTheme(QApplication& app) {
    const GardenTheme& theme = systemPrefersDark() ? gardenDarkTheme() : gardenLightTheme();
    g_active = &theme.scheme;
    app.setPalette(theme.palette);
    app.setStyleSheet(theme.styleSheet);
    installReadingEdgeLabels(app);
    installWheelGuard(app);
}

const ColorScheme& activeColorScheme() {
    return g_active ? *g_active : gardenLightTheme().scheme;
}

QString cssColor(const QColor& color, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0) * color.alphaF();
    if (a >= 1.0)
        return color.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(a, 'f', 3));
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace vd
