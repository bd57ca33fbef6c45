#include "shared/crop_icons/crop_icons.h"

#include "shared/crop_icons/mushroom_icon.h"
#include "shared/icons.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <array>
#include <utility>

namespace vd {

namespace {
constexpr int kSize = 24;

constexpr std::array<std::pair<PlantUse, const char*>, 11> kUseIcons{{
    {PlantUse::vegetable, "spa"},
    {PlantUse::fruit, "apple"},
    {PlantUse::nut, "forest"},
    {PlantUse::herb, "eco"},
    {PlantUse::ornamental, "local_florist"},
    {PlantUse::grain, "grain"},
    {PlantUse::fiber, "texture"},
    {PlantUse::cover, "layers"},
    {PlantUse::grass, "grass"},
    {PlantUse::mushroom, ""},
    {PlantUse::other, "category"},
}};

constexpr std::array<std::pair<GrowthHabit, const char*>, 9> kHabitIcons{{
    {GrowthHabit::tree, "park"},
    {GrowthHabit::shrub, "nature"},
    {GrowthHabit::vine, "rotate_right"},
    {GrowthHabit::cane, "straighten"},
    {GrowthHabit::herbaceous, "spa"},
    {GrowthHabit::grass, "grass"},
    {GrowthHabit::groundcover, "landscape"},
    {GrowthHabit::bulb, "egg"},
    {GrowthHabit::aquatic, "water"},
}};
} // namespace

QString useIconName(PlantUse use) {
    for (const auto& [u, name] : kUseIcons)
        if (u == use)
            return QString::fromLatin1(name);
    return QStringLiteral("category");
}

std::optional<QString> habitIconName(GrowthHabit habit) {
    for (const auto& [h, name] : kHabitIcons)
        if (h == habit)
            return QString::fromLatin1(name);
    return std::nullopt;
}

QWidget* useIcon(PlantUse use, const QColor& color, QWidget* parent) {
    if (use == PlantUse::mushroom)
        return new MushroomIcon(color, parent);
    auto* label = Icons::label(useIconName(use), kSize, color, parent);
    label->setObjectName(QStringLiteral("useIcon"));
    label->setProperty("iconName", useIconName(use));
    return label;
}

QWidget* habitIcon(GrowthHabit habit, const QColor& color, QWidget* parent) {
    const auto name = habitIconName(habit);
    if (!name)
        return nullptr;
    auto* label = Icons::label(*name, kSize, color, parent);
    label->setObjectName(QStringLiteral("habitIcon"));
    label->setProperty("iconName", *name);
    return label;
}

QPixmap useIconPixmap(PlantUse use, int pixelSize, const QColor& color, qreal dpr) {
    if (use != PlantUse::mushroom)
        return Icons::pixmap(useIconName(use), pixelSize, color, dpr);
    if (dpr <= 0)
        dpr = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(pixelSize, pixelSize) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    MushroomIcon::paintMushroom(p, QRectF(0, 0, pixelSize, pixelSize),
                                color.isValid() ? color
                                                : QGuiApplication::palette().color(QPalette::WindowText));
    return pm;
}

QWidget* cropCategoryIcon(PlantUse use, GrowthHabit habit, const QColor& color, QWidget* parent) {
    if (use == PlantUse::other)
        if (QWidget* habitView = habitIcon(habit, color, parent))
            return habitView;
    return useIcon(use, color, parent);
}

} // namespace vd
