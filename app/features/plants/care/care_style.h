#pragma once

#include "shared/ui_metrics.h"

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vd {

// Small pieces the care cards share.

// A wrapping plain-text label (outside text never becomes rich text); italic when asked.
QLabel* careText(const QString& text, TypeRole role, QWidget* parent, const QColor& color = {},
                 bool italic = false, const QString& objectName = {});
// A rounded box filled with `fill` and, when valid, a 1-px `border`; `column` is its content.
QFrame* careBox(QWidget* parent, QVBoxLayout*& column, const QColor& fill, const QColor& border = {},
                const QString& objectName = {});
// A small caption in the primary colour, letter-spaced (a section header of a card).
QLabel* careCaption(const QString& text, QWidget* parent, const QColor& color = {});
// A bold heading line of a card's body.
QLabel* careHeading(const QString& text, QWidget* parent);
// An underlined "Buy" text button that opens `link` after asking; none when the link is not openable.
QPushButton* careBuyLink(const QString& link, QWidget* parent);
// "As an Amazon Associate, …", under any list with buy links.
QString affiliateDisclosureText();
// A number without decimals when whole (10), else in its shortest form (15.5).
QString shortNumber(double value);
// "3 d ago", "today", "tomorrow", "in 5 days" for a number of days from today.
QString relativeDays(qint64 days);

} // namespace vd
