#include "features/plants/import/import_widgets.h"

#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/style_role.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

namespace vd {

QString countPhrase(const QString& phrase) {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QChar(0x200E) + phrase : phrase;
}

QFrame* outlinedCard(QWidget* parent, const QString& objectName) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    setOutlineRole(card, OutlineRole::variant);
    return card;
}

void setChip(QPushButton* chip, const QString& text, const QString& icon, ChipAccent accent) {
    const ColorScheme& s = activeColorScheme();
    const QColor tint = accent == ChipAccent::tertiary  ? s.tertiary
                        : accent == ChipAccent::primary ? s.primary
                                                        : s.onSurfaceVariant;
    chip->setText(text);
    chip->setIcon(Icons::icon(icon, 18, tint));
    // The outline and its accent come from the theme.
    setStyleRole(chip, StyleRole::outlinedChip);
    chip->setProperty("accent", QString::fromLatin1(accent == ChipAccent::tertiary  ? "tertiary"
                                                    : accent == ChipAccent::primary ? "primary"
                                                                                    : "none"));
    chip->style()->unpolish(chip);
    chip->style()->polish(chip);
}

QPushButton* chipButton(const QString& text, const QString& icon, QWidget* parent, ChipAccent accent) {
    auto* chip = new QPushButton(parent);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setIconSize(QSize(18, 18));
    chip->setAutoDefault(false);
    setChip(chip, text, icon, accent);
    return chip;
}

void closeImportPage(Page* page) {
    if (Navigator* n = page ? page->navigator() : nullptr; n && n->top() == page)
        n->pop();
}

} // namespace vd
