/*
 * Shows an animal's parents, grandparents and offspring as rows that open the relative's record. A
 * shared constructor builds three stacked pages, and the Bird and LivestockData constructors
 * delegate to it, then set m_openRecord and m_load for their kind and start loading. Both kinds
 * are reduced to PedigreeLine, so one set of methods draws them. Ancestors come from a single
 * request that can be retried and that decides which page shows; offspring come from a listened
 * provider and change their own section alone.
 */
#include "features/animals/breeds/pedigree_screen.h"

#include "data/services/animals/public/animals_api.h"
#include "features/animals/bird_detail_screen.h"
#include "features/animals/breed_providers.h"
#include "features/animals/livestock_detail_screen.h"
#include "features/animals/livestock_providers.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/animals/livestock_labels.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& pedigreeTexts() {
    return AppLocalizations::ofOrTemplate();
}

// takeAt hands the item over to the caller but leaves its widget alive under its parent, so the
// two are disposed of separately. The widget is hidden at once because deleteLater waits for the
// event loop, and old rows would otherwise be seen beside the new ones until then.
void clearPedigreeLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// A missing row still gives a line, with its label and depth but no id. The missing id is what
// later makes it plain text instead of a button.
template <class Row>
PedigreeLine pedigreeLineOf(const std::optional<Row>& row, const QString& label, int depth,
                            const std::function<QString(const Row&)>& name) {
    if (!row)
        return {std::nullopt, pedigreeTexts().pedigreeUnknown(), label, depth};
    return {row->id, name(*row), label, depth};
}

} // namespace

// Lists the mother, her parents, the father, then his parents, with parents at depth 0 and
// grandparents at depth 1. With all six known there are six lines. With a known mother whose
// parents are both missing and an unknown father there are three: the mother, the note under her,
// and the unknown father.
template <class Row>
std::vector<PedigreeLine> PedigreeScreen::ancestorLines(const PedigreeAncestors<Row>& a,
                                                        const std::function<QString(const Row&)>& name) {
    const auto& t = pedigreeTexts();
    std::vector<PedigreeLine> out;
    const auto branch = [&](const std::optional<Row>& parent, const QString& label,
                            const std::optional<Row>& gm, const std::optional<Row>& gf) {
        out.push_back(pedigreeLineOf(parent, label, 0, name));
        // An unknown parent ends its branch, so nothing is said about grandparents on that side.
        if (!parent)
            return;
        // One note replaces two unknown rows when both grandparents are missing. Its empty label
        // is what pedigreeLineWidget recognises a note by. If just one is missing, both rows are
        // drawn and that one reads as unknown.
        if (!gm && !gf) {
            out.push_back({std::nullopt, t.pedigreeNoGrandparents(), QString(), 1});
            return;
        }
        out.push_back(pedigreeLineOf(gm, t.pedigreeGrandmother(), 1, name));
        out.push_back(pedigreeLineOf(gf, t.pedigreeGrandfather(), 1, name));
    };
    branch(a.mother, t.pedigreeMother(), a.mothersMother, a.mothersFather);
    branch(a.father, t.pedigreeFather(), a.fathersMother, a.fathersFather);
    return out;
}

// The template's body is in this source file, so code elsewhere can link only against the row
// types instantiated here. A further type used from outside needs its own line.
template std::vector<PedigreeLine>
PedigreeScreen::ancestorLines<Bird>(const BirdAncestors&, const std::function<QString(const Bird&)>&);
template std::vector<PedigreeLine>
PedigreeScreen::ancestorLines<LivestockData>(const LivestockAncestors&,
                                             const std::function<QString(const LivestockData&)>&);

// Used for the screen's heading as well as for the rows. A bird without a name but with leg band
// "A12" is shown as "A12".
QString PedigreeScreen::birdName(const Bird& bird) {
    // Only a missing value falls through: an empty name shows empty.
    if (bird.name)
        return *bird.name;
    if (bird.legBand)
        return *bird.legBand;
    return pedigreeTexts().pedigreeUnnamed();
}

// Builds the widgets and asks for nothing. m_load and m_openRecord are still empty at this point,
// so loading is left to the constructors that delegate here.
PedigreeScreen::PedigreeScreen(QString subjectName, ProviderContainer* container, QWidget* parent)
    : Page(pedigreeTexts().pedigreeTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("pedigreeScreen"));
    const auto& t = pedigreeTexts();
    const ColorScheme& s = activeColorScheme();
    auto* body = new QWidget(this);
    // Pages are chosen by number, and the number is the order of adding: 0 loading, 1 failed, 2
    // the pedigree. Adding a page in between would shift what setCurrentIndex picks in the methods
    // below.
    m_states = new QStackedLayout(body);
    auto* loading = new QWidget(body);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);

    auto* failed = new QWidget(body);
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    m_error = plainTextLabel(QString(), TypeRole::bodyLarge, s.onSurfaceVariant, failed,
                             QStringLiteral("pedigreeError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    failedColumn->addWidget(m_error);
    auto* retry = outlinedButton(t.pedigreeRetry(), failed, QStringLiteral("refresh"));
    retry->setObjectName(QStringLiteral("pedigreeRetry"));
    // Goes through loadAncestors, which looks at m_load when the button is pressed, so connecting
    // before m_load is set does no harm.
    connect(retry, &QPushButton::clicked, this, [this] { loadAncestors(); });
    failedColumn->addWidget(retry, 0, Qt::AlignCenter);
    failedColumn->addStretch(1);
    m_states->addWidget(failed);

    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        body, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::s, 760);
    QWidget* content = column->parentWidget();
    auto* name =
        plainTextLabel(subjectName, TypeRole::headlineSmall, {}, content, QStringLiteral("pedigreeName"));
    name->setWordWrap(true);
    column->addWidget(name);
    column->addWidget(plainTextLabel(t.pedigreeAncestors(), TypeRole::titleMedium, s.primary, content));
    auto* ancestors = new QWidget(content);
    ancestors->setObjectName(QStringLiteral("pedigreeAncestors"));
    // The rows have a widget and layout of their own, so clearing them leaves the headings around
    // them in place. The offspring below are set up the same way.
    m_ancestors = new QVBoxLayout(ancestors);
    m_ancestors->setContentsMargins(0, 0, 0, 0);
    m_ancestors->setSpacing(0);
    column->addWidget(ancestors);
    column->addWidget(plainTextLabel(t.pedigreeOffspring(), TypeRole::titleMedium, s.primary, content));
    auto* bar = new QProgressBar(content);
    // An equal minimum and maximum of 0 makes QProgressBar show a busy movement instead of a
    // percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(2);
    m_offspringLoading = bar;
    column->addWidget(bar);
    auto* offspring = new QWidget(content);
    offspring->setObjectName(QStringLiteral("pedigreeOffspring"));
    m_offspring = new QVBoxLayout(offspring);
    m_offspring->setContentsMargins(0, 0, 0, 0);
    m_offspring->setSpacing(0);
    column->addWidget(offspring);
    column->addStretch(1);
    m_states->addWidget(scroll);
    setBody(body);
}

PedigreeScreen::PedigreeScreen(Bird bird, ProviderContainer* container, QWidget* parent)
    : PedigreeScreen(birdName(bird), container, parent) {
    m_openRecord = [this](const QString& id) {
        HomeTabPages::pushFrom(this, new BirdDetailScreen(id, m_ref.containerOrNull()));
    };
    // The bird is captured by value because a retry can run this long after the constructor's
    // argument is gone.
    m_load = [this, bird] {
        // Each load takes a new number and its answer carries it along. If a first load has number
        // 1 and a second one takes 2, a late answer to the first no longer matches m_asked and is
        // dropped instead of overwriting the newer result.
        const int asked = ++m_asked;
        auto future = m_ref.read(faceProvider<AnimalsApi>())->birdAncestors(bird);
        whenAnswered(this, future, [this, asked](Result<BirdAncestors> got) {
            if (asked != m_asked)
                return;
            if (!got.ok())
                return showFailure(readFailedText(got.failure()));
            showAncestors(ancestorLines<Bird>(got.value(), &PedigreeScreen::birdName));
        });
    };
    // Has to follow the assignment of m_load; before it, loadAncestors would show the loading page
    // and ask nothing.
    loadAncestors();
    m_ref.listen(pedigreeBirdOffspringProvider(bird.id), [this](const AsyncValue<std::vector<Bird>>& v) {
        // An error counts only when there is no list. One that arrives with an earlier list still
        // attached falls through, and that list stays on screen.
        if (v.hasError() && !v.hasValue())
            return showOffspring(AsyncValue<std::vector<PedigreeLine>>::error(v.errorPtr()));
        if (!v.hasValue())
            return showOffspring(AsyncValue<std::vector<PedigreeLine>>::loading());
        std::vector<PedigreeLine> lines;
        // Offspring have an empty label like a note, but their id keeps them from being taken for
        // one.
        for (const Bird& b : v.value())
            lines.push_back({b.id, birdName(b), QString(), 0});
        showOffspring(AsyncValue<std::vector<PedigreeLine>>::data(lines));
    });
}

PedigreeScreen::PedigreeScreen(LivestockData animal, ProviderContainer* container, QWidget* parent)
    : PedigreeScreen(LivestockLabels::animalDisplayName(animal), container, parent) {
    m_openRecord = [this](const QString& id) {
        HomeTabPages::pushFrom(this, new LivestockDetailScreen(id, m_ref.containerOrNull()));
    };
    // Works as for birds: the animal is copied for later retries, and the number sorts out answers
    // that have been overtaken.
    m_load = [this, animal] {
        const int asked = ++m_asked;
        auto future = m_ref.read(faceProvider<AnimalsApi>())->livestockAncestors(animal);
        whenAnswered(this, future, [this, asked](Result<LivestockAncestors> got) {
            if (asked != m_asked)
                return;
            if (!got.ok())
                return showFailure(readFailedText(got.failure()));
            showAncestors(ancestorLines<LivestockData>(got.value(), &LivestockLabels::animalDisplayName));
        });
    };
    loadAncestors();
    // A record naming the animal as its own parent does not make it its own offspring.
    m_ref.listen(livestockOffspringProvider(animal.id),
                 [this, subjectId = animal.id](const AsyncValue<std::vector<LivestockData>>& v) {
                     // The same order of tests as for birds, so a list already held wins over an
                     // error or a reload.
                     if (v.hasError() && !v.hasValue())
                         return showOffspring(AsyncValue<std::vector<PedigreeLine>>::error(v.errorPtr()));
                     if (!v.hasValue())
                         return showOffspring(AsyncValue<std::vector<PedigreeLine>>::loading());
                     std::vector<PedigreeLine> lines;
                     // If the animal itself is the sole entry, the list ends up empty and the
                     // section says there are no offspring.
                     for (const LivestockData& a : v.value())
                         if (a.id != subjectId)
                             lines.push_back({a.id, LivestockLabels::animalDisplayName(a), QString(), 0});
                     showOffspring(AsyncValue<std::vector<PedigreeLine>>::data(lines));
                 });
}

// The loading page is set before m_load runs, so an answer that comes at once is not covered by
// it.
void PedigreeScreen::loadAncestors() {
    m_states->setCurrentIndex(0);
    if (m_ref.hasContainer() && m_load)
        m_load();
}

// The failed page takes the place of the whole pedigree, offspring included, until a retry. The
// offspring listener goes on filling its section behind it.
void PedigreeScreen::showFailure(const QString& message) {
    m_error->setText(message);
    m_states->setCurrentIndex(1);
}

namespace {

// Draws three sorts of row: a relative with an id becomes a flat button, one without an id becomes
// plain text with its label, and a line with neither id nor label becomes a small note without an
// icon.
QWidget* pedigreeLineWidget(const PedigreeLine& line, QWidget* parent, const std::function<void()>& open) {
    const ColorScheme& s = activeColorScheme();
    const bool known = line.id.has_value();
    QWidget* holder = nullptr;
    if (known) {
        auto* button = new QPushButton(parent);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        setButtonRole(button, ButtonRole::bare);
        QObject::connect(button, &QPushButton::clicked, button, open);
        holder = button;
        holder->setObjectName(QStringLiteral("pedigree_") + *line.id);
    } else {
        holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("pedigreeUnknownLine"));
    }
    auto* row = new QHBoxLayout(holder);
    // The indent sits on the reading side.
    const int indent = spacing::xl * line.depth;
    // Margins are given as left, top, right, bottom. A grandparent at depth 1 gets one spacing::xl
    // on the left, or on the right in a right-to-left layout; depth 0 gets no indent.
    if (holder->layoutDirection() == Qt::RightToLeft)
        row->setContentsMargins(0, spacing::s, indent, spacing::s);
    else
        row->setContentsMargins(indent, spacing::s, 0, spacing::s);
    row->setSpacing(spacing::s);
    const bool note = !known && line.label.isEmpty();
    if (!note)
        row->addWidget(
            Icons::label(QStringLiteral("pets"), 18, known ? s.primary : s.onSurfaceVariant, holder));
    if (!line.label.isEmpty()) {
        auto* label = plainTextLabel(line.label + QStringLiteral(": "), TypeRole::labelMedium,
                                     s.onSurfaceVariant, holder, QStringLiteral("pedigreeLineLabel"));
        // Lets clicks on the text through to the button underneath, as for the name and the
        // chevron below.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label);
    }
    auto* name =
        plainTextLabel(line.name, note ? TypeRole::bodySmall : TypeRole::bodyMedium,
                       known ? QColor() : s.onSurfaceVariant, holder, QStringLiteral("pedigreeLineName"));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The name takes the spare width, which pushes the chevron to the far end of the row.
    row->addWidget(name, 1);
    if (known) {
        const QString chevron = holder->layoutDirection() == Qt::RightToLeft
                                    ? QStringLiteral("chevron_left")
                                    : QStringLiteral("chevron_right");
        auto* glyph = Icons::label(chevron, 18, s.onSurfaceVariant, holder);
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(glyph);
        // A QPushButton takes its size from its own text and icon, not from a layout put inside
        // it. Without this minimum the row could be too low for its labels.
        holder->setMinimumHeight(row->sizeHint().height());
    }
    return holder;
}

} // namespace

// Fills the rows first and turns to the pedigree page last, so the page does not appear half
// built.
void PedigreeScreen::showAncestors(const std::vector<PedigreeLine>& lines) {
    clearPedigreeLayout(m_ancestors);
    QWidget* holder = m_ancestors->parentWidget();
    // The id is copied into the callback because the lines are gone by the time a row is pressed.
    // A line without an id passes an empty one, which open ignores.
    for (const auto& line : lines)
        m_ancestors->addWidget(
            pedigreeLineWidget(line, holder, [this, id = line.id.value_or(QString())] { open(id); }));
    m_states->setCurrentIndex(2);
}

// Old rows are cleared in every state, then the bar runs only while there is neither a list nor an
// error. An error without a list stops the bar and leaves the section empty.
void PedigreeScreen::showOffspring(const AsyncValue<std::vector<PedigreeLine>>& lines) {
    clearPedigreeLayout(m_offspring);
    m_offspringLoading->setVisible(!lines.hasValue() && !lines.hasError());
    if (!lines.hasValue())
        return;
    QWidget* holder = m_offspring->parentWidget();
    // The text sits in the same layout as the rows, so the next call clears it like one of them.
    if (lines.value().empty()) {
        m_offspring->addWidget(plainTextLabel(pedigreeTexts().pedigreeNoOffspring(), TypeRole::bodySmall,
                                              activeColorScheme().onSurfaceVariant, holder,
                                              QStringLiteral("pedigreeNoOffspring")));
        return;
    }
    // The id is read without a check, which relies on both constructors giving every offspring
    // line one.
    for (const auto& line : lines.value())
        m_offspring->addWidget(pedigreeLineWidget(line, holder, [this, id = *line.id] { open(id); }));
}

// Does nothing for an empty id or before a constructor has set m_openRecord; which detail screen
// opens is decided there.
void PedigreeScreen::open(const QString& id) {
    if (!id.isEmpty() && m_openRecord)
        m_openRecord(id);
}

} // namespace vd
