/*
 * Lays out one feeding stage from a spec and reports taps on it. The constructor turns the spec
 * into labels once and keeps only whether the row is tappable, so a change of stage or pin needs a
 * new row. Mouse and keyboard input both check that flag and end in the same signal; what a tap
 * does is left to the listener.
 */
#include "features/plants/care/feeding_stage_row.h"
#include "l10n/app_localizations.h"

#include "features/plants/care/care_style.h"
#include "shared/icons.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

FeedingStageRow::FeedingStageRow(const FeedingStageRowSpec& spec, QWidget* parent)
    : QFrame(parent)
    , m_tappable(spec.tappable) {
    const auto& s = activeColorScheme();
    // The object name differs for the current stage, so code that finds or styles rows by name has
    // to handle both names.
    setObjectName(spec.current ? QStringLiteral("currentStageRow") : QStringLiteral("stageRow"));
    setProperty("stageLabel", spec.label);
    if (spec.current) {
        setSurfaceRole(this, SurfaceRole::primaryContainer, 6);
        setOutlineRole(this, OutlineRole::primary, 6);
    }
    // Rows that cannot be tapped keep the default cursor and take no focus, so Tab skips them.
    if (m_tappable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(spec.label);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::s, spacing::s, spacing::s, spacing::s);
    column->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(spacing::s);
    // Being current wins over being a rest stage: a current stage with no feeding still gets the
    // checked radio mark, and the same stage gets the block sign once it is no longer current.
    const bool rest = spec.markRestStages && spec.emphasis == FeedingEmphasis::none && !spec.current;
    const QString mark = spec.current ? QStringLiteral("radio_button_checked")
                         : rest       ? QStringLiteral("block")
                                      : QStringLiteral("radio_button_unchecked");
    head->addWidget(Icons::label(mark, 18, spec.current ? s.primary : s.outline, this), 0, Qt::AlignTop);
    auto* label = careText(spec.label, spec.current ? TypeRole::titleSmall : TypeRole::labelLarge, this, {},
                           false, QStringLiteral("stageLabel"));
    if (spec.current) {
        QFont bold = label->font();
        bold.setWeight(QFont::Bold);
        label->setFont(bold);
    }
    head->addWidget(label, 1);
    if (!spec.when.isEmpty())
        head->addWidget(
            careText(spec.when, TypeRole::labelSmall, this, s.outline, false, QStringLiteral("stageWhen")), 0,
            Qt::AlignTop);
    const QString pill = pillText(spec.current, spec.pinned);
    if (!pill.isEmpty()) {
        auto* badge =
            careText(pill, TypeRole::labelSmall, this, s.onPrimary, false, QStringLiteral("stagePill"));
        // Keeps the pill on one line when the row is narrow; the stage label, which has the
        // stretch, gives way instead.
        badge->setWordWrap(false);
        setChipRole(badge, SurfaceRole::primary);
        head->addWidget(badge, 0, Qt::AlignTop);
    }
    column->addLayout(head);
    auto* body = new QVBoxLayout;
    // Indents by the 18-pixel mark plus the header's spacing, so the text starts under the label.
    // Change it together with the icon size above.
    body->setContentsMargins(18 + spacing::s, 0, 0, 0);
    body->setSpacing(2);
    // The muted colour does not depend on the stage being current, unlike the rest mark: a current
    // stage without feeding shows a checked radio mark beside muted emphasis text when
    // markRestStages is set.
    auto* emphasis =
        careText(FeedingEmphasisDisplay::label(spec.emphasis), TypeRole::labelMedium, this,
                 spec.markRestStages && spec.emphasis == FeedingEmphasis::none ? s.outline : s.primary, false,
                 QStringLiteral("stageEmphasis"));
    body->addWidget(emphasis);
    if (!spec.grade.isEmpty()) {
        auto* gradeRow = new QHBoxLayout;
        gradeRow->setSpacing(spacing::s);
        gradeRow->addWidget(
            careText(spec.grade, TypeRole::bodySmall, this, {}, false, QStringLiteral("stageGrade")), 1);
        // The buy link sits in the grade's line, so a stage with an empty grade shows none even if
        // it has a shopLink. A null result from careBuyLink leaves the grade on its own.
        if (spec.shopLink)
            if (QPushButton* buy = careBuyLink(*spec.shopLink, this))
                gradeRow->addWidget(buy, 0, Qt::AlignTop);
        body->addLayout(gradeRow);
    }
    if (!spec.guidance.isEmpty())
        body->addWidget(careText(spec.guidance, TypeRole::bodySmall, this, s.onSurfaceVariant, false,
                                 QStringLiteral("stageGuidance")));
    column->addLayout(body);
}

// A pinned stage that is not current gives an empty string, and the constructor then adds no
// badge.
QString FeedingStageRow::pillText(bool current, bool pinned) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!current)
        return {};
    return pinned ? t.plantsCareNowPinned() : t.plantsCareNow();
}

void FeedingStageRow::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget where the press began, even if the pointer has since
    // moved off. The rect check lets the user cancel a tap by dragging away before letting go.
    if (m_tappable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

// Gives keyboard users the same tap as the mouse. Keys that are not handled go to the base class,
// which lets them travel on to the parent.
void FeedingStageRow::keyPressEvent(QKeyEvent* event) {
    if (m_tappable &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Q_EMIT tapped();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace vd
