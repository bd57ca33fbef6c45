#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;

namespace vd {

// Icons from the Material Design icon font, drawn by icon name ("home", "eco", "water_drop"):
// the font's ligatures turn the name into its glyph.
class Icons {
public:
    // The icon font's family, loaded once; empty when the font is not installed.
    static QString fontFamily();
    static bool available() { return !fontFamily().isEmpty(); }
    // The glyph at `pixelSize` logical pixels in `color` (the palette's text colour when invalid),
    // drawn for the screen's device pixel ratio.
    static QPixmap pixmap(const QString& name, int pixelSize, const QColor& color = {}, qreal dpr = 0);
    // An icon with normal, disabled and selected modes from the current palette.
    static QIcon icon(const QString& name, int pixelSize = 24, const QColor& color = {});
    // A label that shows the glyph and follows palette changes.
    static QLabel* label(const QString& name, int pixelSize = 24, const QColor& color = {},
                         QWidget* parent = nullptr);
};

} // namespace vd
