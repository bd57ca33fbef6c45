#include "features/assistant/assistant_rich_text.h"

#include <QRegularExpression>

namespace vd {

namespace {

void richParseInto(const QString& text, bool bold, std::vector<RichSpan>& out) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(\[([^\]]+)\]\((https?://[^)\s]+)\)|\*\*(.+?)\*\*|(https?://[^\s<>()\[\]]+))"));
    qsizetype at = 0;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > at)
            out.push_back({text.mid(at, match.capturedStart() - at), bold, std::nullopt});
        if (match.capturedStart(1) >= 0)
            out.push_back({match.captured(1), bold, match.captured(2)});
        else if (match.capturedStart(3) >= 0)
            richParseInto(match.captured(3), true, out);
        else
            out.push_back({match.captured(4), bold, match.captured(4)});
        at = match.capturedEnd();
    }
    if (at < text.size())
        out.push_back({text.mid(at), bold, std::nullopt});
}

} // namespace

std::vector<RichSpan> parseRich(const QString& text) {
    std::vector<RichSpan> spans;
    richParseInto(text, false, spans);
    if (spans.empty())
        spans.push_back({text, false, std::nullopt});
    return spans;
}

QString richSpansHtml(const std::vector<RichSpan>& spans, const QColor& linkColor) {
    QString html;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const RichSpan& span = spans[i];
        QString text = span.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (span.bold)
            text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
        if (span.link)
            text = QStringLiteral("<a href=\"#%1\" style=\"color:%2; text-decoration: underline;\">%3</a>")
                       .arg(i)
                       .arg(linkColor.name(), text);
        html += text;
    }
    return html;
}

} // namespace vd
