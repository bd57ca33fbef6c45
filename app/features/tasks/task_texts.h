#pragma once

// The texts of a task tile: its date line and its body with links.

#include "data/services/tasks/public/user_task_draft.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

class AppLocalizations;
struct Reminder;

inline constexpr int kBodySummaryLength = 140;

// A task the user wrote (notes exactly "[user]").
bool isUserTask(const Reminder& reminder);

// "Scheduled " or "Completed " (a dismissed reminder has its dismissal time as completed time)
// with the date and time in the interface language, and " · " and the Hijri date when shown.
QString scheduleLabel(const AppLocalizations& texts, const Reminder& reminder, bool showHijri);

// The short form of a long body: a multi-line text's first line; else the first sentence when it
// ends within the first 140 characters; else the first 140 characters and "…". None when the
// text is one line of at most 140 characters, which is shown whole.
std::optional<QString> bodySummary(const QString& body);

// The text as rich text with its http and https links as anchors (a link runs to the next white
// space); everything else is escaped. Links of any other scheme stay plain text.
QString linkifiedHtml(const QString& text);
// The links the text holds, in order.
QStringList linksIn(const QString& text);

} // namespace vd
