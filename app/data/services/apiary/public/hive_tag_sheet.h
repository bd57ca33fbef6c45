#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

class QPainter;
class QRectF;

namespace vd {

// What one printed tag shows.
struct HiveTag {
    QString hiveId{};
    QString name{};
    // The home yard's name, else the hive's free-text yard; blank for no yard line.
    QString yard{};
    QDateTime established{};
};

// The printable sheet of hive tags: A4 portrait, three tags a row, each with the QR code of the
// hive's link, its name, yard and established date. Written to the temporary folder for the
// share sheet; sheets this class wrote there are removed once a day old.
class HiveTagSheet {
public:
    static constexpr const char* kFilePrefix = "verdamira-hive-tags-";
    static constexpr const char* kMimeType = "application/pdf";
    static constexpr const char* kSubject = "Verdamira hive tags";

    // The PDF document.
    static QByteArray build(const std::vector<HiveTag>& tags);
    // Writes the document as "verdamira-hive-tags-<epoch ms>.pdf" in `folder` (flushed to disk) and
    // removes this class's sheets there older than a day. The file's path; throws when it cannot
    // be written.
    static QString write(const std::vector<HiveTag>& tags, const QString& folder);

    // The QR code of `text` (quartile correction, smallest version), black modules over the
    // whole square image, no quiet zone.
    static QImage qrImage(const QString& text, int size);
    // Paints the QR code of `text` into `square` as filled modules.
    static void paintQr(QPainter& painter, const QString& text, const QRectF& square);
};

} // namespace vd
