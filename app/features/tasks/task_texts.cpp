/*
 * Turns a reminder and its body into the strings a tile shows. Both link functions walk the same
 * pattern, so for one text the links listed and the anchors drawn agree in number and order.
 */
#include "features/tasks/task_texts.h"

#include "data/services/tasks/public/tasks_api.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/hijri_label.h"

#include <QRegularExpression>

namespace vd {

namespace {
const QRegularExpression& urlPattern() {
    static const QRegularExpression pattern(QStringLiteral("https?://[^\\s]+"));
    return pattern;
}

// Escaped first, then broken into lines: the other way round, the inserted tags would be escaped
// and shown as text.
QString escapedLines(const QString& text) {
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}
} // namespace

bool isUserTask(const Reminder& reminder) {
    return reminder.notes == QLatin1String(kUserTaskNotes);
}

QString scheduleLabel(const AppLocalizations& texts, const Reminder& reminder, bool showHijri) {
    const QDateTime when =
        (reminder.completedAt ? *reminder.completedAt : reminder.scheduledFor).toLocalTime();
    QString date = DateFormats::formatWithTime(when, DateFormats::Skeleton::yMMMd);
    if (const auto hijri = hijriLabel(when.date(), showHijri))
        date += QStringLiteral(" · ") + *hijri;
    return reminder.completedAt ? texts.tasksCompletedAt(date) : texts.tasksScheduledAt(date);
}

std::optional<QString> bodySummary(const QString& body) {
    // Trimmed before the test for lines, so a short body with only a trailing newline gets no
    // summary.
    const QString text = body.trimmed();
    const bool multiLine = text.contains(u'\n');
    if (!multiLine && text.size() <= kBodySummaryLength)
        return std::nullopt;
    if (multiLine)
        return text.section(u'\n', 0, 0).trimmed();
    // A full stop counts only with a space after it: in a long body starting "Water well. Then",
    // it is found at 10 and 11 characters are kept.
    const qsizetype stop = text.indexOf(QLatin1String(". "));
    if (stop >= 0 && stop < kBodySummaryLength)
        return text.left(stop + 1).trimmed();
    return text.left(kBodySummaryLength).trimmed() + QChar(0x2026);
}

QStringList linksIn(const QString& text) {
    QStringList links;
    for (auto it = urlPattern().globalMatch(text); it.hasNext();)
        links << it.next().captured(0);
    return links;
}

QString linkifiedHtml(const QString& text) {
    QString html;
    qsizetype last = 0;
    for (auto it = urlPattern().globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        html += escapedLines(text.mid(last, match.capturedStart() - last));
        const QString link = match.captured(0);
        // Both places are filled in one pass, so a link that itself holds "%2" is left as it is.
        html += QStringLiteral("<a href=\"%1\">%2</a>").arg(link.toHtmlEscaped(), link.toHtmlEscaped());
        last = match.capturedEnd();
    }
    html += escapedLines(text.mid(last));
    return html;
}

} // namespace vd
