/*
 * Builds the report card that says how ready the hives are for winter or a dearth. Two public
 * constructors turn their own rows into common hive lines and delegate to one private path that
 * lays out the card. With two yards or more it shows a block of counts for each yard; otherwise it
 * lists the hives, with a button to unfold a long list. `showLines` rebuilds that list from
 * `m_lines` and `m_expanded`, at the start and after each click.
 */
#include "features/reports/apiary_readiness_section.h"

#include "data/services/apiary/public/readiness_labels.h"
#include "features/reports/painted_text_block.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/info/info_dot.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/wrapped_label.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& readinessTexts() {
    return AppLocalizations::ofOrTemplate();
}

// A wrapping line that shapes its text once however often the layout asks its height.
QLabel* wrappedLine(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    return typeLabel(new WrappedLabel(parent), text, role, color);
}

// The verdict's word in its colour on a faint wash of it.
class VerdictChip : public QWidget {
public:
    VerdictChip(const QString& text, QColor color, QWidget* parent)
        : QWidget(parent)
        , m_text(text)
        , m_color(std::move(color)) {
        setObjectName(QStringLiteral("readinessVerdict"));
        setToolTip(text);
        // The size is fixed once from these metrics, so the font must be the one `paintEvent`
        // uses; changing just one of them would clip the word or leave it loose.
        const QFontMetrics metrics(typeFont(TypeRole::labelSmall));
        setFixedSize(metrics.horizontalAdvance(m_text) + 2 * spacing::s, metrics.height() + spacing::xs);
    }
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The wash is drawn with no pen and the word afterwards with the full colour, so the
        // background gets no outline and stays beneath the text.
        p.setBrush(withAlpha(m_color, 0.14));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        p.setFont(typeFont(TypeRole::labelSmall));
        p.setPen(m_color);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QColor m_color;
};

// A hive that needs a check gets no stores text, and `hiveLine` then leaves that label out. The
// reasons are joined into one string here, so the lines keep no link to the rows.
std::vector<ReadinessHiveLine> winterLines(const std::vector<HiveWinterReadiness>& rows, UnitSystem units) {
    const auto& t = readinessTexts();
    std::vector<ReadinessHiveLine> out;
    for (const HiveWinterReadiness& r : rows)
        out.push_back({r.name, r.verdict,
                       r.verdict == WinterReadinessVerdict::needsCheck
                           ? QString()
                           : ApiaryReadinessSection::winterStoresText(t, r, units),
                       ReadinessLabels::winterReasons(t, r).join(QStringLiteral(" · "))});
    return out;
}

std::vector<ReadinessHiveLine> dearthLines(const std::vector<HiveDearthReadiness>& rows, UnitSystem units) {
    const auto& t = readinessTexts();
    std::vector<ReadinessHiveLine> out;
    for (const HiveDearthReadiness& r : rows)
        out.push_back({r.name, r.verdict,
                       r.verdict == DearthReadinessVerdict::needsCheck
                           ? QString()
                           : ApiaryReadinessSection::dearthStoresText(t, r, units),
                       ReadinessLabels::dearthReasons(t, r).join(QStringLiteral(" · "))});
    return out;
}

// Two yards or more are summed up by yard: the hives' lines are not shown, so not worded.
std::vector<ReadinessHiveLine> noLines() {
    return {};
}

// Reads the severity of the first row and lets it stand for the whole section. No rows or an
// average winter give an empty note, for which the constructor adds no line.
QString severityNote(const std::vector<HiveWinterReadiness>& rows) {
    if (rows.empty())
        return {};
    switch (rows.front().severity) {
    case WinterSeverity::hard:
        return readinessTexts().apiaryReportHardWinter();
    case WinterSeverity::mild:
        return readinessTexts().apiaryReportMildWinter();
    case WinterSeverity::average:
        break;
    }
    return {};
}

} // namespace

// Wording the hives is skipped when the yards will be shown instead, but the severity note is
// still made from the rows, so it appears below the yard blocks too.
ApiaryReadinessSection::ApiaryReadinessSection(const std::vector<HiveWinterReadiness>& rows,
                                               const std::vector<WinterReadinessYardSummary>& yards,
                                               UnitSystem units, bool expanded, QWidget* parent)
    : ApiaryReadinessSection(ReadinessKind::winter, yards.size() >= 2 ? noLines() : winterLines(rows, units),
                             yards, severityNote(rows), expanded, parent) {}

// Passes the dearth summaries on as winter ones, which works only while the two names stand for
// the same type. A dearth has no severity, hence the empty note.
ApiaryReadinessSection::ApiaryReadinessSection(const std::vector<HiveDearthReadiness>& rows,
                                               const std::vector<DearthReadinessYardSummary>& yards,
                                               UnitSystem units, bool expanded, QWidget* parent)
    : ApiaryReadinessSection(ReadinessKind::dearth, yards.size() >= 2 ? noLines() : dearthLines(rows, units),
                             yards, QString(), expanded, parent) {}

// Common to both kinds; `kind` picks the title, object name, info text and sources, and the rest
// of the layout doesn't depend on it.
ApiaryReadinessSection::ApiaryReadinessSection(ReadinessKind kind, std::vector<ReadinessHiveLine> lines,
                                               std::vector<WinterReadinessYardSummary> yards, QString note,
                                               bool expanded, QWidget* parent)
    : ReportSectionCard((kind == ReadinessKind::winter ? readinessTexts().apiaryReportWinterReadiness()
                                                       : readinessTexts().apiaryReportDearthReadiness())
                            .toUpper(),
                        QString(), parent)
    , m_lines(std::move(lines))
    , m_expanded(expanded) {
    keepTitleOnOneLine(this);
    const auto& t = readinessTexts();
    const auto& s = activeColorScheme();
    setObjectName(kind == ReadinessKind::winter ? QStringLiteral("winterReadinessSection")
                                                : QStringLiteral("dearthReadinessSection"));
    std::vector<InfoSource> sources;
    if (kind == ReadinessKind::winter)
        sources = {{t.apiaryReportSourceHbhc(), std::nullopt},
                   {t.apiaryReportSourceFeedingGuide(), std::nullopt},
                   {t.apiaryReportSourceNbu(), std::nullopt}};
    else
        sources = {{t.apiaryReportSourceNbuApha(), std::nullopt},
                   {t.apiaryReportSourceFeedingGuide(), std::nullopt},
                   {t.apiaryReportSourceMissouri(), std::nullopt}};
    addHeaderWidget(
        new InfoDot(t.apiaryReportHowWorkedOut(),
                    kind == ReadinessKind::winter ? t.apiaryReportWinterInfo() : t.apiaryReportDearthInfo(),
                    std::move(sources), this));
    // The same limit of 2 is used in the public constructors to decide whether hive lines are
    // worded. Change them together, or a section could end up with neither lines nor blocks.
    if (yards.size() >= 2) {
        for (const WinterReadinessYardSummary& y : yards)
            body()->addWidget(yardBlock(y));
    } else {
        // Made in this branch alone, which is why `shownHives` tests the pointer first.
        m_list = new QWidget(this);
        auto* list = new QVBoxLayout(m_list);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(spacing::s);
        body()->addWidget(m_list);
        // Without hidden lines there is nothing to unfold, so no button is made and `showLines`
        // has to cope with a null `m_toggle`.
        if (m_lines.size() > std::size_t(kShownRows)) {
            m_toggle = textButton(QString(), this);
            m_toggle->setObjectName(QStringLiteral("readinessToggle"));
            // The signal goes out after the rebuild, so a listener that calls `shownHives` already
            // gets the new list.
            connect(m_toggle, &QPushButton::clicked, this, [this] {
                m_expanded = !m_expanded;
                showLines();
                Q_EMIT expandedChanged(m_expanded);
            });
            body()->addWidget(m_toggle, 0, Qt::AlignLeading);
        }
        // Also gives the button its text, which was left empty when it was created.
        showLines();
    }
    if (!note.isEmpty()) {
        auto* line = wrappedLine(note, TypeRole::bodySmall, s.onSurfaceVariant, this);
        line->setObjectName(QStringLiteral("readinessSeverityNote"));
        body()->addWidget(line);
    }
}

// Throws the rows away and builds them again. They can be deleted at once, even during the
// button's click, because the button sits beside `m_list` and not inside it.
void ApiaryReadinessSection::showLines() {
    // Relies on the constructor having given `m_list` a `QVBoxLayout`; the cast isn't checked at
    // run time.
    auto* list = static_cast<QVBoxLayout*>(m_list->layout());
    while (QLayoutItem* item = list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The smaller of the two keeps the loop within a short list. With three lines more than
    // `kShownRows`, the folded list shows `kShownRows` of them and the button offers 3 more.
    const std::size_t shown = m_expanded ? m_lines.size() : std::min(m_lines.size(), std::size_t(kShownRows));
    for (std::size_t i = 0; i < shown; ++i)
        list->addWidget(hiveLine(m_lines[i]));
    if (m_toggle) {
        const auto& t = readinessTexts();
        m_toggle->setText(m_expanded ? t.apiaryReportShowFewer()
                                     : t.apiaryReportShowMore(int(m_lines.size() - shown)));
    }
}

// One hive: chip, name and stores in a row, with the reasons below. Texts that are empty get no
// label, so they leave no gap.
QWidget* ApiaryReadinessSection::hiveLine(const ReadinessHiveLine& line) {
    const auto& s = activeColorScheme();
    auto* row = new QWidget(m_list);
    row->setObjectName(QStringLiteral("readinessHive"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(spacing::s);
    head->addWidget(new VerdictChip(ReadinessLabels::verdict(readinessTexts(), line.verdict),
                                    verdictColor(line.verdict), row),
                    0, Qt::AlignVCenter);
    auto* name = typeLabel(line.name, TypeRole::titleSmall, s.onSurface, row, true);
    // `shownHives` finds the labels by this name.
    name->setObjectName(QStringLiteral("readinessHiveName"));
    head->addWidget(name, 1);
    if (!line.stores.isEmpty()) {
        auto* stores = wrappedLine(line.stores, TypeRole::bodySmall, s.onSurfaceVariant, row);
        stores->setObjectName(QStringLiteral("readinessStores"));
        stores->setAlignment(endAlignment() | Qt::AlignVCenter);
        // The same stretch as the name, so the two share the width the chip leaves.
        head->addWidget(stores, 1);
    }
    column->addLayout(head);
    if (!line.reasons.isEmpty()) {
        auto* reasons = wrappedLine(line.reasons, TypeRole::bodySmall, s.onSurfaceVariant, row);
        reasons->setObjectName(QStringLiteral("readinessReasons"));
        column->addWidget(reasons);
    }
    return row;
}

QWidget* ApiaryReadinessSection::yardBlock(const WinterReadinessYardSummary& yard) {
    const auto& t = readinessTexts();
    const auto& s = activeColorScheme();
    // Painted by the block itself: a section of yards would hold a label for each text.
    auto* block = new PaintedTextBlock(this);
    block->setObjectName(QStringLiteral("readinessYard"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(spacing::s);
    // These are layout items rather than widgets, so the stretch is set by index on the next line;
    // it lets the yard's name push the hive count to the far end.
    head->addItem(block->addText(yard.yard, TypeRole::titleSmall, s.onSurface, true));
    head->setStretch(0, 1);
    // The total is the sum of the four verdict counts: 1 at risk, 2 short, 5 ready and 0 to check
    // make 8 hives. A further verdict would have to be added here as well.
    head->addItem(
        block->addText(t.apiaryReportHiveCount(yard.atRisk + yard.short_ + yard.ready + yard.needsCheck),
                       TypeRole::bodySmall, s.onSurfaceVariant, true));
    column->addLayout(head);
    // One hive at risk is enough to turn the line to the error colour; hives that are merely short
    // don't change it.
    column->addItem(block->addText(yardCountsText(t, yard), TypeRole::bodySmall,
                                   yard.atRisk > 0 ? s.error : s.onSurfaceVariant, false));
    // Comes last, when the yard's name, the hive count and the verdict counts have been added to
    // the block.
    block->describeBy(block->texts());
    return block;
}

// Reads the names from the labels that exist, so folded hives are left out. With yard blocks there
// is no list and the result is empty.
QStringList ApiaryReadinessSection::shownHives() const {
    QStringList out;
    if (m_list)
        for (QLabel* name : m_list->findChildren<QLabel*>(QStringLiteral("readinessHiveName")))
            out << name->text();
    return out;
}

// Qt swaps left and right itself in a right-to-left layout unless `AlignAbsolute` is set. Since
// the side is already chosen here, without the flag `AlignLeft` would be turned back to the right.
Qt::Alignment ApiaryReadinessSection::endAlignment() {
    return Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight);
}

// Finds the title by object name, so it needs a card whose base constructor has already run. If
// there is no such label, nothing happens.
void ApiaryReadinessSection::keepTitleOnOneLine(ReportSectionCard* card) {
    if (auto* title = card->findChild<QLabel*>(QStringLiteral("reportSectionTitle")))
        title->setWordWrap(false);
}

// There is no `default`, so a compiler that checks switches can point out a verdict added later.
// Until it has a case, such a verdict would get the outline colour, like `needsCheck`.
QColor ApiaryReadinessSection::verdictColor(WinterReadinessVerdict verdict) {
    const auto& s = activeColorScheme();
    switch (verdict) {
    case WinterReadinessVerdict::ready:
        return s.primary;
    case WinterReadinessVerdict::short_:
        return s.tertiary;
    case WinterReadinessVerdict::atRisk:
        return s.error;
    case WinterReadinessVerdict::needsCheck:
        break;
    }
    return s.outline;
}

// Both weights are held in pounds and go through the same formatter, so stores and target appear
// in the same unit system. A default target gets its own wording, so the reader can tell that it
// is one.
QString ApiaryReadinessSection::winterStoresText(const AppLocalizations& t, const HiveWinterReadiness& row,
                                                 UnitSystem units) {
    const QString stores = formatWeightLb(row.stores.totalLb(), units);
    const QString target = formatWeightLb(double(row.targetLb), units);
    return row.defaultTarget ? t.apiaryReportStoresDefaultTarget(stores, target)
                             : t.apiaryReportStoresOf(stores, target);
}

// Unlike the winter text, this has a single wording, with no separate case for a default target.
QString ApiaryReadinessSection::dearthStoresText(const AppLocalizations& t, const HiveDearthReadiness& row,
                                                 UnitSystem units) {
    return t.apiaryReportStoresOf(formatWeightLb(row.stores.totalLb(), units),
                                  formatWeightLb(row.targetLb, units));
}

// The counts are passed by position, from at risk to needs check, so the order has to match the
// placeholders of the translated text. Swapping two would still compile, as they are plain
// numbers.
QString ApiaryReadinessSection::yardCountsText(const AppLocalizations& t,
                                               const WinterReadinessYardSummary& yard) {
    return t.apiaryReportYardCounts(yard.atRisk, yard.short_, yard.ready, yard.needsCheck);
}

} // namespace vd
