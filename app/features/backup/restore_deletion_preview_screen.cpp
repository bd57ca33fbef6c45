/*
 * Lists the rows a restore would delete, in groups with a heading, a column of cards and a button
 * for the next page. One constructor takes whole rows and the other takes row ids with an api to
 * read them; both fill m_groups and then call build(). build() sorts the groups, creates their
 * widgets and calls showMore() for the first page of each. showMore() takes the page from memory
 * or asks the api, then addRows() appends the cards and updateMore() sets the button. From build()
 * on, a group is known by its index in m_groups.
 */
#include "features/backup/restore_deletion_preview_screen.h"

#include "features/backup/restore_texts.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/dialog_layout.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/restore_gaps/entity_labels.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

RestoreDeletionPreviewScreen::RestoreDeletionPreviewScreen(std::vector<DeletionLossRow> rows, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().backupWillDeleted(), parent) {
    // Rows of one table go under one heading, in the input's order.
    for (DeletionLossRow& row : rows) {
        // Rows from tables A, B, A give group A with two rows and group B with one, in order of
        // first appearance; build() later sorts the groups by label.
        auto found = std::find_if(m_groups.begin(), m_groups.end(),
                                  [&](const Group& g) { return g.table == row.table; });
        if (found == m_groups.end()) {
            m_groups.push_back(Group{});
            // push_back can reallocate the vector and invalidate the iterator, so it is taken
            // again from the end.
            found = std::prev(m_groups.end());
            found->table = row.table;
        }
        ++found->total;
        found->known.push_back(std::move(row));
    }
    // The rows were moved out one by one, but the vector keeps its length, so size() is still the
    // number passed in.
    build(static_cast<std::int64_t>(rows.size()));
}

RestoreDeletionPreviewScreen::RestoreDeletionPreviewScreen(const DeletionDiff& diff,
                                                           std::shared_ptr<const BackupApi> api,
                                                           QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().backupWillDeleted(), parent)
    , m_api(std::move(api))
    , m_keptTables(diff.keptTables) {
    // Only the ids are copied here, and the total is their number. The known rows stay empty,
    // since showMore() reads through m_api, and the diff need not outlive the constructor.
    for (const DeletionLossTable& table : diff.tables) {
        Group group;
        group.table = table.table;
        group.total = static_cast<std::int64_t>(table.rowIds.size());
        group.rowIds = table.rowIds;
        m_groups.push_back(std::move(group));
    }
    build(diff.count());
}

// Holds just the rows added so far, in heading order, so the result grows as pages are shown.
QStringList RestoreDeletionPreviewScreen::rowLines() const {
    QStringList lines;
    for (const Group& group : m_groups)
        lines << group.lines;
    return lines;
}

void RestoreDeletionPreviewScreen::build(std::int64_t total) {
    setObjectName(QStringLiteral("restoreDeletionPreview"));
    const AppLocalizations& texts = AppLocalizations::ofOrTemplate(this);
    const ColorScheme& colors = activeColorScheme();

    QVBoxLayout* layout = nullptr;
    auto* scroll =
        makeScrollingColumn(this, layout, QMargins(spacing::l, spacing::l, spacing::l, 96), spacing::s, 720);
    QWidget* content = layout->parentWidget();

    auto* banner = new QFrame(content);
    banner->setObjectName(QStringLiteral("deletionBanner"));
    setSurfaceRole(banner, SurfaceRole::errorContainer, radius::small);
    auto* bannerLayout = new QVBoxLayout(banner);
    bannerLayout->setContentsMargins(12, 12, 12, 12);
    auto* bannerText = plainTextLabel(RestoreTexts::previewBanner(total), TypeRole::labelLarge,
                                      colors.onErrorContainer, banner, QStringLiteral("deletionBannerText"));
    bannerText->setWordWrap(true);
    bannerLayout->addWidget(bannerText);
    layout->addWidget(banner);
    if (!m_keptTables.isEmpty()) {
        QStringList kept;
        for (const QString& table : m_keptTables)
            kept << entityTypeLabel(texts, table);
        auto* keptText = plainTextLabel(RestoreTexts::keptSentence(kept), TypeRole::bodyMedium,
                                        colors.onSurfaceVariant, content, QStringLiteral("deletionKeptText"));
        keptText->setWordWrap(true);
        layout->addWidget(keptText);
    }

    // The label is the sort key, so all labels are set before the sort.
    for (Group& group : m_groups)
        group.label = entityTypeLabel(texts, group.table);
    // QString's operator< compares code units and not by locale; the stable sort keeps groups with
    // equal labels in input order. After this m_groups must not be reordered or resized, because
    // the buttons and pending reads find their group by index.
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const Group& a, const Group& b) { return a.label < b.label; });
    for (int i = 0; i < static_cast<int>(m_groups.size()); ++i) {
        Group& group = m_groups[static_cast<std::size_t>(i)];
        const QString heading = QStringLiteral("%1 (%2)").arg(group.label.toUpper()).arg(group.total);
        m_headings << heading;
        layout->addWidget(plainTextLabel(heading, TypeRole::labelLarge, colors.primary, content,
                                         QStringLiteral("deletionGroupHeading")));
        group.column = new QVBoxLayout;
        group.column->setSpacing(spacing::s);
        layout->addLayout(group.column);
        group.more = dialogButton({}, "outlined", "deletionShowMore", content);
        connect(group.more, &QPushButton::clicked, this, [this, i] { showMore(i); });
        layout->addWidget(group.more, 0, Qt::AlignLeading);
        // The column and button must exist before this call, which adds cards to the one and
        // updates the other.
        showMore(i);
    }
    layout->addStretch(1);
    setBody(scroll);
}

// Pages are slices of the group's rows: with 120 rows the calls cover 0 to 50, 50 to 100 and 100
// to 120, end excluded, and a fourth returns at once. An index out of range is ignored.
void RestoreDeletionPreviewScreen::showMore(int index) {
    if (index < 0 || index >= static_cast<int>(m_groups.size()))
        return;
    Group& group = m_groups[static_cast<std::size_t>(index)];
    const auto total = static_cast<std::size_t>(group.total);
    if (group.requested >= total)
        return;
    const std::size_t from = group.requested;
    const std::size_t until = std::min(total, from + kRowsPerPage);
    // Moved on before the answer arrives, so another call meanwhile asks for the following page
    // and not the same rows.
    group.requested = until;
    // Without an api the rows are already in memory, so the page is added at once and the button
    // never shows a loading state.
    if (!m_api) {
        addRows(group,
                std::vector<DeletionLossRow>(group.known.begin() + static_cast<std::ptrdiff_t>(from),
                                             group.known.begin() + static_cast<std::ptrdiff_t>(until)));
        updateMore(group, false);
        return;
    }
    updateMore(group, true);
    std::vector<std::int64_t> page(group.rowIds.begin() + static_cast<std::ptrdiff_t>(from),
                                   group.rowIds.begin() + static_cast<std::ptrdiff_t>(until));
    const QString table = group.table;
    // The callbacks capture the index and look the group up again when the answer comes, rather
    // than keep a reference across the wait.
    whenAnswered(
        this, m_api->deletionRows(table, std::move(page), entityRowDetailColumns()),
        [this, index](std::vector<DeletionLossRow> rows) {
            Group& g = m_groups[static_cast<std::size_t>(index)];
            addRows(g, rows);
            updateMore(g, false);
        },
        [this, index, from](const Failure& failure) {
            Group& g = m_groups[static_cast<std::size_t>(index)];
            // If the second page of 120 rows fails, this goes from 100 back to 50, and the button
            // again offers 50 of the 70 remaining.
            g.requested = from; // "Show more" asks again
            g.column->addWidget(plainTextLabel(readFailedText(failure), TypeRole::bodyMedium,
                                               activeColorScheme().error, this,
                                               QStringLiteral("deletionReadFailed")));
            updateMore(g, false);
        });
}

void RestoreDeletionPreviewScreen::addRows(Group& group, const std::vector<DeletionLossRow>& rows) {
    const AppLocalizations& texts = AppLocalizations::ofOrTemplate(this);
    const ColorScheme& colors = activeColorScheme();
    // The button was created with the scrolled content as its parent, so that is where the cards
    // belong too.
    QWidget* content = group.more->parentWidget();
    for (const DeletionLossRow& row : rows) {
        const auto detail = entityRowDetail(texts, group.table, row.row);
        // The label "Planting" with the detail "Tomato" gives "Planting: Tomato"; a row without a
        // detail shows the label alone.
        const QString line = detail ? group.label + QStringLiteral(": ") + *detail : group.label;
        group.lines << line;
        auto* card = new QFrame(content);
        card->setObjectName(QStringLiteral("deletionRow"));
        setSurfaceRole(card, SurfaceRole::container, radius::small);
        auto* cardLayout = new QHBoxLayout(card);
        cardLayout->setContentsMargins(12, 6, 12, 6);
        auto* icon = new QLabel(card);
        icon->setPixmap(Icons::icon(entityIcon(group.table), 20, colors.primary).pixmap(20, 20));
        cardLayout->addWidget(icon);
        auto* text = plainTextLabel(line, TypeRole::bodyMedium, colors.onSurface, card,
                                    QStringLiteral("deletionRowText"));
        text->setWordWrap(true);
        cardLayout->addWidget(text, 1);
        group.column->addWidget(card);
    }
}

void RestoreDeletionPreviewScreen::updateMore(Group& group, bool loading) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Counts the rows not yet asked for, so a page still being read is no longer among them.
    const std::int64_t hidden = group.total - static_cast<std::int64_t>(group.requested);
    group.more->setVisible(hidden > 0 || loading);
    group.more->setEnabled(!loading);
    // With 120 rows the button offers 50 of 70 after the first page and 20 of 20 after the second.
    // While the last page loads nothing is left to offer, so it stays visible but disabled with
    // the loading text, then disappears.
    if (hidden > 0)
        group.more->setText(t.backupShowMoreHidden(
            QString::number(std::min<std::int64_t>(hidden, kRowsPerPage)), QString::number(hidden)));
    else if (loading)
        group.more->setText(t.backupLoading());
}

} // namespace vd
