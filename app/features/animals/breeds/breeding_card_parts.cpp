/*
 * Supplies the building blocks of a breeding card: helpers that turn optional or numeric data into
 * display text, and functions that make its widgets or append them to a column. card() gives its
 * column no spacing, so the functions adding lineage, traits and observations put their own gap in
 * front, and the order of the calls is the order on the card. Widgets are parented to the widget
 * handed in and go with it, while dropBody removes a body ahead of that.
 */
#include "features/animals/breeds/breeding_card_parts.h"

#include "data/enums.h"
#include "l10n/app_localizations.h"
#include "shared/animals/livestock_labels.h"
#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

namespace {

// One width for every readout lets the wrapped rows of the flow layout line up as columns.
constexpr int kBreedingReadoutWidth = 150;
// A fixed label width makes the texts of the mother and father rows start at the same place.
constexpr int kBreedingLabelColumn = 60;

const AppLocalizations& breedingPartTexts() {
    return AppLocalizations::ofOrTemplate();
}

// A readout whose tap shows the scale's legend.
class BreedingScaleReadout : public QWidget {
public:
    BreedingScaleReadout(QString legend, QWidget* parent)
        : QWidget(parent)
        , m_legend(std::move(legend)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt sends the release to the widget that was pressed even if the pointer has left it, so
        // the rect check lets the user drag off to cancel.
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
            showSnackBarNow(SnackBarMessenger::root(), m_legend);
        QWidget::mouseReleaseEvent(event);
    }

private:
    QString m_legend;
};

} // namespace

namespace BreedingCardParts {

// Writes the shortest text that reads back as the same double and marks whole numbers as decimals:
// 12 gives "12" and becomes "12.0", while 0.25 stays "0.25". Text with an exponent, such as
// "1e+20", is left alone, and the isfinite test keeps ".0" off infinity and NaN.
QString plainNumber(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e') && std::isfinite(value))
        text += QStringLiteral(".0");
    return text;
}

// Keeps trailing zeros, unlike plainNumber: 2.5 with two decimals is "2.50".
QString fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// Text that names a ParentUnknownReason value is replaced by its translated label, in lower case
// because it goes inside a phrase; other text is returned as it is.
QString reasonShort(const QString& text) {
    if (const auto reason = enumFromName<ParentUnknownReason>(text))
        return breedingPartTexts().breedingCardUnknown(LivestockLabels::parentReason(*reason).toLower());
    return text;
}

// The first source that has something wins: the chain, then the id, then the reason, then a dash.
// A chain of Bella and Rosa reads "Bella → Rosa". An id without a chain is taken for a deleted
// parent, so the chain has to be looked up before this is called.
QString parentLine(const QStringList& chain, const std::optional<QString>& parentId,
                   const std::optional<QString>& parentReason) {
    if (!chain.isEmpty())
        return chain.join(QStringLiteral(" → "));
    if (parentId && !parentId->isEmpty())
        return breedingPartTexts().breedingCardDeleted();
    if (parentReason && !parentReason->isEmpty())
        return reasonShort(*parentReason);
    return QStringLiteral("—");
}

// Counts a month as 30 days and rounds to the nearest, halves upwards: 14 days give 0, 15 give 1
// and 45 (1.5) give 2.
int monthsTracked(int daysTracked) {
    return int(std::lround(double(daysTracked) / 30.0));
}

bool present(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// An empty name counts as missing and falls through to the tag, so neither can produce an empty
// label.
QString lineageName(const std::optional<QString>& name, const std::optional<QString>& tag) {
    return present(name) ? *name : present(tag) ? *tag : QStringLiteral("?");
}

QFrame* card(QWidget* parent, const QString& objectName) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    setSurfaceRole(frame, SurfaceRole::container);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    column->setSpacing(0);
    return frame;
}

void addHeader(QVBoxLayout* column, QWidget* card) {
    auto* header = new QHBoxLayout;
    header->setSpacing(spacing::s);
    header->addWidget(Icons::label(QStringLiteral("account_tree"), 20, activeColorScheme().primary, card));
    header->addWidget(
        typeLabel(breedingPartTexts().breedingCardTitle(), TypeRole::titleMedium, {}, card, true), 1);
    column->addLayout(header);
}

QWidget* parentRow(const QString& label, const QString& text, const QString& objectName, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto* name = typeLabel(label, TypeRole::labelSmall, activeColorScheme().onSurfaceVariant, row, true);
    name->setFixedWidth(kBreedingLabelColumn);
    line->addWidget(name, 0, Qt::AlignTop);
    auto* value = typeLabel(text, TypeRole::bodyMedium, {}, row);
    value->setObjectName(objectName + QStringLiteral("Text"));
    value->setWordWrap(true);
    line->addWidget(value, 1);
    return row;
}

void addLineage(QVBoxLayout* column, QWidget* card,
                const std::optional<std::pair<QString, QString>>& motherAndFather) {
    const auto& t = breedingPartTexts();
    column->addSpacing(spacing::m);
    // A missing pair is shown as a thin busy bar. An unknown parent is not this case: its text has
    // to come inside the pair.
    if (!motherAndFather) {
        auto* bar = new QProgressBar(card);
        bar->setObjectName(QStringLiteral("breedingLinesLoading"));
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(2);
        column->addSpacing(spacing::s);
        column->addWidget(bar);
        column->addSpacing(spacing::s);
        return;
    }
    column->addWidget(
        parentRow(t.pedigreeMother(), motherAndFather->first, QStringLiteral("breedingMotherRow"), card));
    column->addSpacing(6);
    column->addWidget(
        parentRow(t.pedigreeFather(), motherAndFather->second, QStringLiteral("breedingFatherRow"), card));
}

void addTraitGrid(QVBoxLayout* column, const std::vector<BreedingReadout>& readouts, QWidget* card) {
    // traitGrid returns null for no readouts; the gap is then left out too, so the card gets no
    // empty strip.
    if (QWidget* grid = traitGrid(readouts, card)) {
        column->addSpacing(14);
        column->addWidget(grid);
    }
}

void addObserved(QVBoxLayout* column, const BreedingObservedView& view, QWidget* card) {
    column->addSpacing(14);
    column->addWidget(observedBox(view, QStringLiteral("breedingObserved"), card));
}

// Takes the pointer by reference and clears it, so a second call does nothing and the caller keeps
// no pointer to a dying widget. deleteLater allows the call from a handler of a button inside the
// body, which must outlive its own signal; hiding takes the body off the screen at once.
void dropBody(QWidget*& body) {
    if (!body)
        return;
    body->hide();
    body->deleteLater();
    body = nullptr;
}

QWidget* traitGrid(const std::vector<BreedingReadout>& readouts, QWidget* parent) {
    if (readouts.empty())
        return nullptr;
    const ColorScheme& s = activeColorScheme();
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("breedingTraitGrid"));
    auto* flow = new FlowLayout(grid, spacing::l, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const BreedingReadout& r : readouts) {
        QWidget* cell = nullptr;
        // Only a readout with a scale reacts to taps, with a legend built here from its label and
        // scale. The info icon below follows the same test, so it marks the cells that can be
        // tapped.
        if (r.scale)
            cell = new BreedingScaleReadout(
                breedingPartTexts().breedingCardScale(r.label, r.scale->first, r.scale->second), grid);
        else
            cell = new QWidget(grid);
        cell->setObjectName(QStringLiteral("breedingReadout"));
        cell->setFixedWidth(kBreedingReadoutWidth);
        auto* box = new QVBoxLayout(cell);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(2);
        auto* label = typeLabel(r.label, TypeRole::labelSmall, s.onSurfaceVariant, cell);
        label->setObjectName(QStringLiteral("breedingReadoutLabel"));
        label->setWordWrap(true);
        box->addWidget(label);
        auto* valueLine = new QHBoxLayout;
        valueLine->setSpacing(spacing::xs);
        auto* value = typeLabel(r.value, TypeRole::bodyMedium, {}, cell, true);
        value->setObjectName(QStringLiteral("breedingReadoutValue"));
        valueLine->addWidget(value);
        if (r.scale)
            valueLine->addWidget(Icons::label(QStringLiteral("info"), 13, s.onSurfaceVariant, cell));
        valueLine->addStretch(1);
        box->addLayout(valueLine);
        if (r.fromLogs) {
            auto* logs = typeLabel(breedingPartTexts().breedingCardFromLogs(), TypeRole::labelSmall,
                                   s.onSurfaceVariant, cell, true);
            logs->setObjectName(QStringLiteral("breedingReadoutFromLogs"));
            QFont italic = logs->font();
            italic.setItalic(true);
            logs->setFont(italic);
            box->addWidget(logs);
        }
        flow->addWidget(cell);
    }
    return grid;
}

QWidget* observedBox(const BreedingObservedView& view, const QString& objectName, QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    const auto& t = breedingPartTexts();
    auto* box = new QFrame(parent);
    box->setObjectName(objectName);
    setSurfaceRole(box, SurfaceRole::containerHighest, radius::small);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    outer->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(Icons::label(QStringLiteral("insights"), 18, s.primary, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(typeLabel(t.breedingCardFromYourLogs(), TypeRole::labelSmall, s.onSurfaceVariant, box));
    auto* fact = typeLabel(view.fact, TypeRole::bodyMedium, {}, box);
    fact->setObjectName(QStringLiteral("breedingObservedFact"));
    fact->setWordWrap(true);
    texts->addWidget(fact);
    // A suggestion takes precedence over the keep-logging hint, so at most one of the two lines
    // stands under the fact.
    if (view.suggests) {
        auto* suggests = typeLabel(*view.suggests, TypeRole::bodyMedium, {}, box);
        suggests->setObjectName(QStringLiteral("breedingObservedSuggests"));
        suggests->setWordWrap(true);
        texts->addWidget(suggests);
    } else if (view.keepLogging) {
        auto* keep = typeLabel(*view.keepLogging, TypeRole::bodySmall, s.onSurfaceVariant, box);
        keep->setObjectName(QStringLiteral("breedingObservedKeepLogging"));
        keep->setWordWrap(true);
        texts->addWidget(keep);
    }
    row->addLayout(texts, 1);
    // The end of the row depends on the suggestion: none leaves it empty, one that matches gets a
    // tick, and otherwise a button offers to update the current value or, without one, to use the
    // suggestion.
    if (view.suggests) {
        row->addSpacing(spacing::s);
        if (view.matches) {
            auto* done = Icons::label(QStringLiteral("check_circle"), 18, s.primary, box);
            done->setObjectName(QStringLiteral("breedingObservedMatches"));
            row->addWidget(done, 0, Qt::AlignVCenter);
        } else {
            auto* apply = textButton(view.hasCurrent ? t.breedingCardUpdate() : t.breedingCardUse(), box);
            apply->setObjectName(QStringLiteral("breedingObservedApply"));
            // The callback is copied, since view is only a reference and may be gone when the
            // click comes. The test lets a view come without a callback.
            QObject::connect(apply, &QPushButton::clicked, box, [onApply = view.onApply] {
                if (onApply)
                    onApply();
            });
            row->addWidget(apply, 0, Qt::AlignVCenter);
        }
    }
    outer->addLayout(row);
    // The footnote goes into the outer column, under the row, so it can use the box's full width
    // and not just that of the texts.
    if (view.footnote) {
        auto* foot = new QHBoxLayout;
        foot->setSpacing(6);
        foot->addWidget(Icons::label(QStringLiteral("info"), 13, s.onSurfaceVariant, box), 0, Qt::AlignTop);
        auto* note = typeLabel(*view.footnote, TypeRole::bodySmall, s.onSurfaceVariant, box);
        note->setWordWrap(true);
        foot->addWidget(note, 1);
        outer->addLayout(foot);
    }
    return box;
}

} // namespace BreedingCardParts

} // namespace vd
