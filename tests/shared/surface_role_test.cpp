#include "shared/surface_role.h"

#include "shared/theme.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {
namespace {

struct RoleColour {
    SurfaceRole role;
    QColor ColorScheme::*fill;
    QColor ColorScheme::*text; // of a chip on it
};

constexpr RoleColour kRoles[] = {
    {SurfaceRole::container, &ColorScheme::surfaceContainer, &ColorScheme::onSurfaceVariant},
    {SurfaceRole::containerHigh, &ColorScheme::surfaceContainerHigh, &ColorScheme::onSurfaceVariant},
    {SurfaceRole::containerHighest, &ColorScheme::surfaceContainerHighest, &ColorScheme::onSurfaceVariant},
    {SurfaceRole::primaryContainer, &ColorScheme::primaryContainer, &ColorScheme::onPrimaryContainer},
    {SurfaceRole::secondaryContainer, &ColorScheme::secondaryContainer, &ColorScheme::onSecondaryContainer},
    {SurfaceRole::tertiaryContainer, &ColorScheme::tertiaryContainer, &ColorScheme::onTertiaryContainer},
    {SurfaceRole::errorContainer, &ColorScheme::errorContainer, &ColorScheme::onErrorContainer},
    {SurfaceRole::surface, &ColorScheme::surface, &ColorScheme::onSurface},
    {SurfaceRole::surfaceVariant, &ColorScheme::surfaceVariant, &ColorScheme::onSurfaceVariant},
    {SurfaceRole::primary, &ColorScheme::primary, &ColorScheme::onPrimary},
    {SurfaceRole::outlineVariant, &ColorScheme::outlineVariant, &ColorScheme::onSurface},
    {SurfaceRole::error, &ColorScheme::error, &ColorScheme::onError},
    {SurfaceRole::tertiary, &ColorScheme::tertiary, &ColorScheme::onTertiary},
    {SurfaceRole::outline, &ColorScheme::outline, &ColorScheme::surface},
};

// Every role paints its own colour in the light and the dark theme, and a chip on it takes the
// text colour that reads there: a role the theme has no rule for would show the page through.
TEST(SurfaceRoleTest, EveryRoleTakesItsColoursFromTheLightAndTheDarkTheme) {
    for (const GardenTheme* theme : {&gardenLightTheme(), &gardenDarkTheme()}) {
        for (const RoleColour& r : kRoles) {
            SCOPED_TRACE(std::string(surfaceRoleName(r.role)) + (theme->scheme.dark ? " dark" : " light"));
            QWidget host;
            host.setStyleSheet(theme->styleSheet);
            host.resize(120, 60);
            auto* column = new QVBoxLayout(&host);
            auto* frame = new QFrame(&host);
            setSurfaceRole(frame, r.role, radius::small);
            frame->setFixedSize(100, 20);
            auto* chip = new QLabel(&host);
            setChipRole(chip, r.role);
            column->addWidget(frame);
            column->addWidget(chip);
            host.ensurePolished();
            column->activate();
            const QImage picture = host.grab().toImage();
            const QPoint at = frame->geometry().topLeft();
            EXPECT_EQ(picture.pixelColor(at + QPoint(50, 10)).rgb(), (theme->scheme.*r.fill).rgb());
            // A corner outside the rounding shows what the frame sits on.
            EXPECT_NE(picture.pixelColor(at).rgb(), (theme->scheme.*r.fill).rgb());
            chip->ensurePolished();
            if (r.role != SurfaceRole::outlineVariant) {
                EXPECT_EQ(chip->palette().color(QPalette::WindowText).rgb(), (theme->scheme.*r.text).rgb());
            }
        }
    }
}

} // namespace
} // namespace vd
