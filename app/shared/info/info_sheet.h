#pragma once

// The explanation sheet behind an "i" button: a title, paragraphs and, when given, the sources
// it rests on. Usage:
//   showInfoSheet(this, tr("Honey this year"), QStringLiteral("Counts...\n\nIncludes..."),
//                 {{QStringLiteral("USDA bee survey"), QStringLiteral("https://...")}});
// Source addresses are kept for the record but not shown; nothing in the sheet is tappable.

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace vd {

struct InfoSource {
    QString label;
    std::optional<QString> url;
};

// The sheet's content, for tests and for callers that place it elsewhere. The body is cut into
// paragraphs at every blank line ("\n\n").
class InfoSheetContent : public QWidget {
    Q_OBJECT
public:
    InfoSheetContent(const QString& title, const QString& body, const std::vector<InfoSource>& sources,
                     QWidget* parent = nullptr);
    static QStringList paragraphsOf(const QString& body);
};

// Opens the sheet over the window of `context` and returns when it is closed.
void showInfoSheet(QWidget* context, const QString& title, const QString& body,
                   const std::vector<InfoSource>& sources = {});

} // namespace vd
