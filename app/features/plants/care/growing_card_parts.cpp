#include "features/plants/care/growing_card_parts.h"

#include "data/helpers/property_time_zone.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

QFrame* growingDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    setLabelColor(line, activeColorScheme().outlineVariant);
    return line;
}

void addFactRow(QGridLayout* grid, const QString& label, const QString& value, const QString& objectName) {
    const auto& s = activeColorScheme();
    auto* parent = grid->parentWidget();
    const int row = grid->rowCount();
    grid->addWidget(plainTextLabel(label, TypeRole::bodyMedium, s.outline, parent), row, 0, Qt::AlignTop);
    auto* shown = plainTextLabel(value, TypeRole::bodyMedium, {}, parent, objectName);
    grid->addWidget(shown, row, 1);
}

QFrame* statusChip(const QString& text, SurfaceRole role, const QString& objectName, QWidget* parent) {
    const auto& s = activeColorScheme();
    auto* chip = new QFrame(parent);
    chip->setObjectName(objectName);
    setSurfaceRole(chip, role, radius::small);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(spacing::s, spacing::xs, spacing::s, spacing::xs);
    QColor on = s.onSurface;
    switch (role) {
    case SurfaceRole::secondaryContainer:
        on = s.onSecondaryContainer;
        break;
    case SurfaceRole::tertiaryContainer:
        on = s.onTertiaryContainer;
        break;
    case SurfaceRole::errorContainer:
        on = s.onErrorContainer;
        break;
    case SurfaceRole::primaryContainer:
        on = s.onPrimaryContainer;
        break;
    default:
        break;
    }
    auto* label = plainTextLabel(text, TypeRole::labelLarge, on, chip, objectName + QStringLiteral("Text"));
    row->addWidget(label);
    return chip;
}

QWidget* logRow(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent,
                QToolButton** deleteButton) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* rowWidget = new QWidget(parent);
    rowWidget->setObjectName(QStringLiteral("logRow"));
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(spacing::m);
    row->addWidget(Icons::label(iconName, 20, s.primary, rowWidget), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(plainTextLabel(title, TypeRole::bodyMedium, {}, rowWidget, QStringLiteral("logTitle")));
    if (!subtitle.isEmpty())
        texts->addWidget(plainTextLabel(subtitle, TypeRole::bodySmall, s.outline, rowWidget,
                                        QStringLiteral("logSubtitle")));
    row->addLayout(texts, 1);
    auto* close =
        iconButton(QStringLiteral("close"), t.plantsDelete(), QStringLiteral("deleteEntryButton"), rowWidget);
    row->addWidget(close, 0, Qt::AlignVCenter);
    if (deleteButton)
        *deleteButton = close;
    return rowWidget;
}

QWidget* sectionTitleWithAction(const QString& title, QWidget* action, QWidget* parent) {
    auto* host = new QWidget(parent);
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(styledLabel(title, TypeRole::titleSmall, host), 1);
    action->setParent(host);
    row->addWidget(action);
    return host;
}

void clearGrowingLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearGrowingLayout(inner);
        }
        delete item;
    }
}

QString growingDateText(const QDateTime& stored) {
    return DateFormats::formatIn(plantTexts().localeName(), asPropertyTime(stored),
                                 DateFormats::Skeleton::yMMMd);
}

} // namespace vd
