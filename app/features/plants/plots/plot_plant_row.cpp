/*
 * Lays out one planting as a row of count buttons, name block and menu, and passes each click to a
 * callback in Actions. The row stores no planting and changes no count itself: what it shows is
 * fixed at construction, so a changed planting needs a new row. Whether the planting is split
 * decides where the three count buttons lead.
 */
#include "features/plants/plots/plot_plant_row.h"

#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/elided_label.h"
#include "shared/icons.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
// Turns a release of the left button into a callback, so that a block of labels can act as one
// button. It uses a std::function instead of a signal and so needs no Q_OBJECT.
class ClickArea : public QWidget {
public:
    ClickArea(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent)
        , m_onClick(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Other buttons do nothing, and an empty callback is allowed.
        if (event->button() == Qt::LeftButton && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};
} // namespace

// A planting without a quantity counts as one plant. The card uses the same number as the base for
// its steps and questions, so both agree on what the user sees.
std::int64_t PlotPlantRow::shownQuantity(const PlantingListItem& item) {
    return item.planting.quantity.value_or(1);
}

// A breakdown with a single entry is not a split, so it falls through to the planting's own row
// label. An empty label counts as no row.
std::optional<QString> PlotPlantRow::rowTag(const PlantingListItem& item) {
    if (isSplit(item)) {
        QStringList parts;
        for (const auto& r : item.rowBreakdown)
            parts << r.rowLabel + QStringLiteral(": ") + QString::number(r.quantity);
        return parts.join(QStringLiteral(", "));
    }
    if (item.planting.rowLabel && !item.planting.rowLabel->isEmpty())
        return *item.planting.rowLabel;
    return std::nullopt;
}

// The callbacks are called without a check, and calling an empty std::function throws, so the
// caller has to fill in all of Actions. The item is read during construction and not kept; the
// click handlers capture plain values such as split instead.
PlotPlantRow::PlotPlantRow(const PlantingListItem& item, const QString& statusText, Actions actions,
                           QWidget* parent)
    : QFrame(parent)
    , m_actions(std::move(actions)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("plotPlanting_") + item.planting.id);
    const auto& s = activeColorScheme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(spacing::xs);
    const std::int64_t shown = shownQuantity(item);
    const bool split = isSplit(item);

    auto* minus =
        iconButton(QStringLiteral("remove"), t.plantsOneFewer(), QStringLiteral("quantityMinus"), this);
    minus->setMinimumSize(32, 32);
    // With 1 shown the button is off, so a click cannot ask for 0 plants. Taking a planting off
    // the plot goes through the menu instead.
    minus->setEnabled(shown > 1);
    // For a split, one plant fewer does not say which row loses it, so the click opens the rows
    // question instead of stepping. The badge and the plus button follow the same rule.
    connect(minus, &QToolButton::clicked, this, [this, split] {
        if (split)
            m_actions.setRow();
        else
            m_actions.step(-1);
    });
    row->addWidget(minus);

    auto* badge = new QPushButton(QString::number(shown), this);
    badge->setObjectName(QStringLiteral("quantityBadge"));
    QFont bold = typeFont(TypeRole::labelLarge);
    bold.setBold(true);
    badge->setFont(bold);
    badge->setCursor(Qt::PointingHandCursor);
    badge->setFlat(true);
    badge->setMinimumWidth(36);
    setStyleRole(badge, StyleRole::badge);
    connect(badge, &QPushButton::clicked, this, [this, split] {
        if (split)
            m_actions.setRow();
        else
            m_actions.editQuantity();
    });
    row->addWidget(badge);

    auto* plus = iconButton(QStringLiteral("add"), t.plantsOneMore(), QStringLiteral("quantityPlus"), this);
    plus->setMinimumSize(32, 32);
    connect(plus, &QToolButton::clicked, this, [this, split] {
        if (split)
            m_actions.setRow();
        else
            m_actions.step(1);
    });
    row->addWidget(plus);
    row->addSpacing(spacing::s);

    auto* nameBlock = new ClickArea([this] { m_actions.open(); }, this);
    nameBlock->setObjectName(QStringLiteral("plantingName"));
    auto* lines = new QVBoxLayout(nameBlock);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    auto* name = new ElidedLabel(item.displayName(), nameBlock);
    name->setFont(typeFont(TypeRole::bodyMedium));
    lines->addWidget(name);
    auto* sub = new QHBoxLayout;
    sub->setSpacing(0);
    sub->addWidget(typeLabel(statusText, TypeRole::bodySmall, s.outline, nameBlock, true));
    // With a tag, the elided label takes the spare width and can shorten; without one, a stretch
    // takes it and keeps the status text at the left.
    if (const auto tag = rowTag(item)) {
        sub->addWidget(
            typeLabel(QStringLiteral("  \u00B7  "), TypeRole::bodySmall, s.outline, nameBlock, true));
        auto* rows = new ElidedLabel(*tag, nameBlock);
        rows->setObjectName(QStringLiteral("rowTag"));
        QFont f = typeFont(TypeRole::bodySmall);
        f.setWeight(QFont::Medium);
        rows->setFont(f);
        setLabelColor(rows, s.primary);
        sub->addWidget(rows, 1);
    } else {
        sub->addStretch(1);
    }
    lines->addLayout(sub);
    row->addWidget(nameBlock, 1);

    auto* more =
        iconButton(QStringLiteral("more_vert"), t.plantsMoreActions(), QStringLiteral("plantingMenu"), this);
    // Read once for the menu: the loss entry is offered just for a planting that is active, not
    // for a planned one.
    const bool active = item.planting.status == PlantingStatus::active;
    connect(more, &QToolButton::clicked, this, [this, more, active] {
        // Built anew for each click and run with exec(), which returns when the menu closes; the
        // menu can therefore live on the stack.
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("plantingMenuPopup"));
        menu.addAction(AppLocalizations::ofOrTemplate().plantsOpenDetail(), this,
                       [this] { m_actions.open(); })
            ->setObjectName(QStringLiteral("openAction"));
        menu.addAction(AppLocalizations::ofOrTemplate().plantsSetRow(), this, [this] { m_actions.setRow(); })
            ->setObjectName(QStringLiteral("setRowAction"));
        if (active)
            menu.addAction(AppLocalizations::ofOrTemplate().plantsLogPlantLossRemoval(), this,
                           [this] { m_actions.noLongerGrowing(); })
                ->setObjectName(QStringLiteral("lossAction"));
        menu.addAction(AppLocalizations::ofOrTemplate().plantsUnlinkFromPlot(), this,
                       [this] { m_actions.unlink(); })
            ->setObjectName(QStringLiteral("unlinkAction"));
        // Maps the button's lower left corner to the screen, so the menu opens right below it.
        menu.exec(more->mapToGlobal(QPoint(0, more->height())));
    });
    row->addWidget(more);
}

} // namespace vd
