#pragma once

// The icons that stand for a crop's use and growth habit, from the icon font (the mushroom is
// drawn). Usage:
//   row->addWidget(useIcon(crop.plantUse, {}, this));              // a 24 px view
//   item->setIcon(QIcon(useIconPixmap(crop.plantUse, 24, colour))); // in a model
//   if (auto* w = habitIcon(crop.habit, {}, this)) ... else fall back to useIcon
// The catalogue shows the habit icon for crops whose use is `other` and whose habit is known.

#include "data/enums.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <optional>

class QWidget;

namespace vd {

// The icon font's name for a use; empty for `mushroom`, which is drawn.
QString useIconName(PlantUse use);
// The icon font's name for a habit; nothing for `unknown`.
std::optional<QString> habitIconName(GrowthHabit habit);

// A 24 px view for the use, in `color` (the surrounding icon colour when invalid).
QWidget* useIcon(PlantUse use, const QColor& color = {}, QWidget* parent = nullptr);
// A 24 px view for the habit; nullptr for `unknown`.
QWidget* habitIcon(GrowthHabit habit, const QColor& color = {}, QWidget* parent = nullptr);

// The same glyphs as pixmaps, for item models and delegates (the palette's text colour when invalid).
QPixmap useIconPixmap(PlantUse use, int pixelSize, const QColor& color = {}, qreal dpr = 0);

// What the catalogue shows for a crop: the habit icon for `other` with a known habit, else the use icon.
QWidget* cropCategoryIcon(PlantUse use, GrowthHabit habit, const QColor& color = {},
                          QWidget* parent = nullptr);

} // namespace vd
