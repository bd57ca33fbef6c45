#pragma once

// The running program has painted its home screen before a screen under measure opens: its
// fonts, the icon font and the date formats are loaded by then, and those are the start's costs,
// not the screen's. A benchmark paints this once before its first opening.
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace vd::bench {

// Text in the kit's type roles, a date and an icon, painted once.
inline void paintAScreenFirst() {
    QWidget screen;
    auto* column = new QVBoxLayout(&screen);
    for (TypeRole role :
         {TypeRole::titleMedium, TypeRole::bodyMedium, TypeRole::bodySmall, TypeRole::labelMedium})
        column->addWidget(typeLabel(QStringLiteral("Garden"), role, activeColorScheme().onSurface, &screen));
    column->addWidget(Icons::label(QStringLiteral("eco"), 24, activeColorScheme().primary, &screen));
    // Its dates, in the interface language.
    column->addWidget(typeLabel(DateFormats::yMMMd(Clock::now()), TypeRole::bodySmall,
                                activeColorScheme().outline, &screen));
    screen.resize(400, 300);
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    screen.render(&image);
}

} // namespace vd::bench
