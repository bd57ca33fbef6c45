#pragma once

#include "features/reports/egg_report_points.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace vd {

class AppLocalizations;
class BottomSheet;

// An event's words and icon in the egg report's sheets and lists.
QString eggEventLabel(BirdEventType type, const AppLocalizations& t);
QString eggEventIcon(BirdEventType type);

// A small label, then the value in a semi-bold text of its colour.
QWidget* eggStatChip(const QString& label, const QString& value, const QColor& color, QWidget* parent);

// What a tapped day or month of the egg timeline holds: the eggs, the change against its reference
// (when there is one), whether a stash was found, and each bird event. It shows the values of the
// moment it was opened.
class EggEventDrillSheet : public QWidget {
    Q_OBJECT
public:
    EggEventDrillSheet(const QString& title, const EggDrill& drill, const QString& referenceName,
                       QWidget* parent = nullptr);
    // Every text shown, in order (tests).
    QStringList texts() const;

    // Opens the sheet over `parent`'s window; it is deleted when closed.
    static BottomSheet* open(QWidget* parent, const QString& title, const EggDrill& drill,
                             const QString& referenceName);
};

} // namespace vd
