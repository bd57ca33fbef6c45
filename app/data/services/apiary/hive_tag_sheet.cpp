#include "data/services/apiary/public/hive_tag_sheet.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/public/hive_deep_link.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <qrcodegen.hpp>
#include <stdexcept>

namespace vd {

namespace {

// Points: the writer runs at 72 dots per inch.
constexpr double kTagPageMargin = 28;
constexpr double kTagCellPadding = 6;
constexpr double kTagInnerPadding = 10;
constexpr double kTagQrSide = 120;
constexpr double kTagQrPadding = 4;
constexpr int kTagsPerRow = 3;
constexpr qint64 kTagSheetLifetimeMs = 24 * 60 * 60 * 1000;

QFont tagFont(double points, bool bold = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The text broken to `width`, at most `maxLines` lines.
std::vector<QString> tagLines(QPaintDevice* device, const QString& text, const QFont& font, double width,
                              int maxLines) {
    std::vector<QString> lines;
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    while (static_cast<int>(lines.size()) < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

struct TagLayout {
    std::vector<QString> nameLines;
    QString yard;
    QString date;
    double height = 0;
};

const QFont& nameFont() {
    static const QFont f = tagFont(11, true);
    return f;
}
const QFont& yardFont() {
    static const QFont f = tagFont(8);
    return f;
}
const QFont& dateFont() {
    static const QFont f = tagFont(7);
    return f;
}
const QFont& scanFont() {
    static const QFont f = tagFont(6);
    return f;
}

double lineHeight(QPaintDevice* device, const QFont& font) {
    return QFontMetricsF(font, device).height();
}

TagLayout layoutTag(QPaintDevice* device, const HiveTag& tag, double innerWidth) {
    TagLayout out;
    out.nameLines = tagLines(device, tag.name, nameFont(), innerWidth, 2);
    out.yard = tag.yard.trimmed();
    out.date = DateFormats::yMMMd(asPropertyTime(tag.established));
    out.height = kTagInnerPadding + kTagQrSide + 2 * kTagQrPadding + 8 +
                 std::max<std::size_t>(out.nameLines.size(), 1) * lineHeight(device, nameFont()) +
                 (out.yard.isEmpty() ? 0 : lineHeight(device, yardFont())) + 2 +
                 lineHeight(device, dateFont()) + 4 + lineHeight(device, scanFont()) + kTagInnerPadding;
    return out;
}

void paintTagLine(QPainter& p, const QFont& font, const QColor& color, double left, double width, double& y,
                  const QString& text) {
    p.setFont(font);
    p.setPen(color);
    const double h = lineHeight(p.device(), font);
    p.drawText(QRectF(left, y, width, h), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    y += h;
}

void paintTag(QPainter& p, const HiveTag& tag, const TagLayout& layout, const QRectF& box) {
    QPainterPath outline;
    outline.addRoundedRect(box, 6, 6);
    p.setPen(QPen(QColor(158, 158, 158), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);

    const double left = box.left() + kTagInnerPadding;
    const double width = box.width() - 2 * kTagInnerPadding;
    double y = box.top() + kTagInnerPadding;
    const double qrBox = kTagQrSide + 2 * kTagQrPadding;
    const QRectF qrFrame(box.center().x() - qrBox / 2, y, qrBox, qrBox);
    p.fillRect(qrFrame, Qt::white);
    HiveTagSheet::paintQr(p, buildHiveTagUrl(tag.hiveId),
                          qrFrame.adjusted(kTagQrPadding, kTagQrPadding, -kTagQrPadding, -kTagQrPadding));
    y += qrBox + 8;
    for (const QString& line : layout.nameLines)
        paintTagLine(p, nameFont(), Qt::black, left, width, y, line);
    if (layout.nameLines.empty())
        y += lineHeight(p.device(), nameFont());
    if (!layout.yard.isEmpty())
        paintTagLine(p, yardFont(), QColor(97, 97, 97), left, width, y, layout.yard);
    y += 2;
    paintTagLine(p, dateFont(), QColor(117, 117, 117), left, width, y, layout.date);
    y += 4;
    paintTagLine(p, scanFont(), QColor(158, 158, 158), left, width, y,
                 QStringLiteral("Scan with the Verdamira app"));
}

qrcodegen::QrCode encodeHiveQr(const QString& text) {
    return qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::QUARTILE);
}

} // namespace

void HiveTagSheet::paintQr(QPainter& painter, const QString& text, const QRectF& square) {
    const qrcodegen::QrCode qr = encodeHiveQr(text);
    const int n = qr.getSize();
    const double module = square.width() / n;
    QPainterPath dark;
    dark.setFillRule(Qt::WindingFill);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Runs of dark modules as one rectangle each: fewer shapes, no hairline gaps.
            if (!qr.getModule(x, y))
                continue;
            int run = x;
            while (run + 1 < n && qr.getModule(run + 1, y))
                ++run;
            dark.addRect(QRectF(square.left() + x * module, square.top() + y * module, (run - x + 1) * module,
                                module));
            x = run;
        }
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(dark);
    painter.restore();
}

QImage HiveTagSheet::qrImage(const QString& text, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintQr(painter, text, QRectF(0, 0, size, size));
    return image;
}

QByteArray HiveTagSheet::build(const std::vector<HiveTag>& tags) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kTagPageMargin, kTagPageMargin, kTagPageMargin, kTagPageMargin), QPageLayout::Point));
    writer.setTitle(QString::fromLatin1(kSubject));
    writer.setCreator(QStringLiteral("Verdamira"));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF page = writer.pageLayout().paintRect(QPageLayout::Point);
    const double cellWidth = page.width() / kTagsPerRow;
    const double tagWidth = cellWidth - 2 * kTagCellPadding;
    const double innerWidth = tagWidth - 2 * kTagInnerPadding;
    double y = 0;
    for (std::size_t first = 0; first < tags.size(); first += kTagsPerRow) {
        const std::size_t end = std::min(first + kTagsPerRow, tags.size());
        std::vector<TagLayout> row;
        double rowHeight = 0;
        for (std::size_t i = first; i < end; ++i) {
            row.push_back(layoutTag(&writer, tags[i], innerWidth));
            rowHeight = std::max(rowHeight, row.back().height + 2 * kTagCellPadding);
        }
        // Rows never split: one that does not fit starts the next page.
        if (y > 0 && y + rowHeight > page.height()) {
            writer.newPage();
            y = 0;
        }
        for (std::size_t i = first; i < end; ++i) {
            const TagLayout& layout = row[i - first];
            const double x = (i - first) * cellWidth + kTagCellPadding;
            paintTag(painter, tags[i], layout, QRectF(x, y + kTagCellPadding, tagWidth, layout.height));
        }
        y += rowHeight;
    }
    painter.end();
    return bytes;
}

QString HiveTagSheet::write(const std::vector<HiveTag>& tags, const QString& folder) {
    const QByteArray bytes = build(tags);
    const QDir dir(folder);
    const qint64 now = Clock::now().toMSecsSinceEpoch();
    for (const QFileInfo& old :
         dir.entryInfoList({QString::fromLatin1(kFilePrefix) + QStringLiteral("*.pdf")}, QDir::Files)) {
        bool ok = false;
        const qint64 stamp = old.completeBaseName().mid(int(qstrlen(kFilePrefix))).toLongLong(&ok);
        if (ok && now - stamp > kTagSheetLifetimeMs)
            QFile::remove(old.filePath());
    }
    QString path =
        dir.filePath(QString::fromLatin1(kFilePrefix) + QString::number(now) + QStringLiteral(".pdf"));
    for (qint64 next = now + 1; QFileInfo::exists(path); ++next)
        path =
            dir.filePath(QString::fromLatin1(kFilePrefix) + QString::number(next) + QStringLiteral(".pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error(("The tag sheet could not be written: " + file.errorString()).toStdString());
    file.close();
    return path;
}

} // namespace vd
