#pragma once

// The simple rich text of an assistant message, made from its plain text: labelled links
// "[label](https://…)", bold runs "**…**" (links inside work) and bare http(s) addresses. The
// model's text is never read as markup: every span is plain text, and links only ever carry an
// address the user is asked about before anything opens.
//
//   const std::vector<RichSpan> spans = parseRich(message.content);
//   label->setText(richSpansHtml(spans, linkColor));   // links as "#<index>"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

struct RichSpan {
    QString text;
    bool bold = false;
    std::optional<QString> link; // the address a click asks about
    friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

// One plain span with the whole text when nothing matches (the empty text too).
std::vector<RichSpan> parseRich(const QString& text);

// HTML for a rich-text label: every text escaped, line breaks kept, each link an anchor
// "#<index of the span>" in `linkColor`, underlined. No address of the model's is ever put in the
// markup, so the label has nothing to load or follow by itself.
QString richSpansHtml(const std::vector<RichSpan>& spans, const QColor& linkColor);

} // namespace vd
