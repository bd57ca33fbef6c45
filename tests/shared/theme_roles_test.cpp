#include "shared/theme.h"

#include "shared/list_tile.h"
#include "shared/surface_role.h"

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace vd {
namespace {

bool closeTo(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
}

// A control's look is a role of the theme: made in the light or the dark theme, each paints that
// theme's colour where it should. A role the theme lost a rule for paints Qt's grey instead.
TEST(ThemeRolesTest, ControlRolesTakeTheirColoursFromTheLightAndTheDarkTheme) {
    struct Case {
        const char* what;
        std::function<QWidget*(QWidget* parent)> make;
        QPoint at; // inside the control, from its top left
        QColor ColorScheme::*expected;
    };
    const auto toolButton = [](const char* role, bool checked) {
        return [role, checked](QWidget* parent) -> QWidget* {
            auto* b = new QToolButton(parent);
            b->setProperty("role", QString::fromLatin1(role));
            b->setCheckable(checked);
            b->setChecked(checked);
            b->setFixedSize(40, 40);
            return b;
        };
    };
    const auto chip = [](const char* accent) {
        return [accent](QWidget* parent) -> QWidget* {
            auto* b = new QPushButton(QString(), parent);
            b->setProperty("role", QStringLiteral("outlinedChip"));
            b->setProperty("accent", QString::fromLatin1(accent));
            b->setFixedSize(120, 32);
            return b;
        };
    };
    const auto largeField = [](QWidget* parent) -> QWidget* {
        auto* box = new QComboBox(parent);
        setLargeField(box);
        box->setFixedSize(200, 48);
        return box;
    };
    const Case cases[] = {
        {"the filter's round button",
         toolButton("tonalIcon", false),
         {20, 20},
         &ColorScheme::secondaryContainer},
        {"a chosen segment", toolButton("segment", true), {20, 20}, &ColorScheme::secondaryContainer},
        {"a segment's border", toolButton("segment", false), {20, 0}, &ColorScheme::outline},
        {"a chip's outline", chip("none"), {60, 0}, &ColorScheme::outline},
        {"the outline of a chip still asking", chip("tertiary"), {60, 0}, &ColorScheme::tertiary},
        {"the outline of a chip in use", chip("primary"), {60, 0}, &ColorScheme::primary},
        {"a large drop-down's outline", largeField, {0, 24}, &ColorScheme::outline},
        {"a large drop-down's field", largeField, {40, 24}, &ColorScheme::surface},
        {"a list tile on a card",
         [](QWidget* parent) -> QWidget* {
             QPushButton* tile =
                 makeListTile({.title = QString(), .surface = SurfaceRole::container}, parent);
             tile->setMinimumSize(120, 56);
             return tile;
         },
         {20, 20},
         &ColorScheme::surfaceContainer},
    };
    for (const GardenTheme* theme : {&gardenLightTheme(), &gardenDarkTheme()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (theme->scheme.dark ? " (dark)" : " (light)"));
            QWidget host;
            host.setStyleSheet(theme->styleSheet);
            auto* column = new QVBoxLayout(&host);
            QWidget* control = c.make(&host);
            column->addWidget(control);
            host.resize(240, 80);
            host.ensurePolished();
            column->activate();
            const QImage picture = control->grab().toImage();
            const QColor seen = picture.pixelColor(c.at);
            EXPECT_TRUE(closeTo(seen, theme->scheme.*c.expected))
                << seen.name().toStdString() << " instead of "
                << (theme->scheme.*c.expected).name().toStdString();
        }
    }
}

} // namespace
} // namespace vd
