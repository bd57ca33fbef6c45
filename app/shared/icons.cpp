#include "shared/icons.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QScreen>
#include <QThread>

namespace vd {

namespace {

// Where Debian's fonts-material-design-icons-iconfont puts the font.
constexpr auto kFontFile =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

QString loadFamily() {
    if (QFontDatabase::families().contains(QStringLiteral("Material Icons")))
        return QStringLiteral("Material Icons");
    if (!QFile::exists(QString::fromLatin1(kFontFile)))
        return {};
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
    const QStringList families = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString{} : families.front();
}

} // namespace

QString Icons::fontFamily() {
    static const QString family = loadFamily();
    return family;
}

QPixmap Icons::pixmap(const QString& name, int pixelSize, const QColor& color, qreal dpr) {
    if (dpr <= 0)
        dpr = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    const QColor ink = color.isValid() ? color : QGuiApplication::palette().color(QPalette::WindowText);
    // Each look is drawn once: the same few icons stand in every row and card. The pixmap cache
    // belongs to the GUI thread.
    const bool cached =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    const QString key =
        cached
            ? QStringLiteral("vd-icon:%1:%2:%3:%4").arg(name).arg(pixelSize).arg(ink.rgba(), 0, 16).arg(dpr)
            : QString();
    QPixmap pm;
    if (cached && QPixmapCache::find(key, &pm))
        return pm;
    pm = QPixmap(QSize(pixelSize, pixelSize) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    if (available()) {
        QFont font(fontFamily());
        font.setPixelSize(pixelSize);
        font.setStyleStrategy(QFont::PreferAntialias);
        QPainter p(&pm);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(ink);
        // The glyph is drawn by its ligature, which works only left to right.
        p.setLayoutDirection(Qt::LeftToRight);
        p.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, name);
    }
    if (cached)
        QPixmapCache::insert(key, pm);
    return pm;
}

QIcon Icons::icon(const QString& name, int pixelSize, const QColor& color) {
    const QPalette palette = QGuiApplication::palette();
    QIcon icon;
    icon.addPixmap(pixmap(name, pixelSize, color.isValid() ? color : palette.color(QPalette::ButtonText)),
                   QIcon::Normal);
    icon.addPixmap(pixmap(name, pixelSize, palette.color(QPalette::Disabled, QPalette::ButtonText)),
                   QIcon::Disabled);
    icon.addPixmap(pixmap(name, pixelSize, palette.color(QPalette::HighlightedText)), QIcon::Selected);
    return icon;
}

QLabel* Icons::label(const QString& name, int pixelSize, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFixedSize(pixelSize, pixelSize);
    l->setPixmap(pixmap(name, pixelSize, color.isValid() ? color : l->palette().color(QPalette::WindowText)));
    return l;
}

} // namespace vd
