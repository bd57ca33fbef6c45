#pragma once

#include "shared/surface_role.h"

#include <QString>

class QDateTime;
class QFrame;
class QLayout;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace vd {

// Pieces the hydroponic and mushroom cards share.

// A thin line across the card.
QFrame* growingDivider(QWidget* parent);
// Adds a fact row (a muted label column, then the value) to a two-column grid.
void addFactRow(QGridLayout* grid, const QString& label, const QString& value, const QString& objectName);
// A small rounded chip on a surface role, its text in the role's "on" colour.
QFrame* statusChip(const QString& text, SurfaceRole role, const QString& objectName, QWidget* parent);
// One dense log row: an icon, the title, the subtitle when not empty, and a close button with the
// tooltip "Delete" ("deleteEntryButton").
QWidget* logRow(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent,
                QToolButton** deleteButton);
// A title of a card section with an add button at its trailing end.
QWidget* sectionTitleWithAction(const QString& title, QWidget* action, QWidget* parent);
// Removes and deletes every item of the layout.
void clearGrowingLayout(QLayout* layout);
// A date of the stored time in the property's calendar, in the interface language ("Mar 7, 2026").
QString growingDateText(const QDateTime& stored);

} // namespace vd
