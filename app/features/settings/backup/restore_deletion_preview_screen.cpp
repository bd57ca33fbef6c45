#include "features/settings/backup/restore_deletion_preview_screen.h"

#include "features/settings/backup/restore_texts.h"
#include "l10n/app_localizations.h"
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
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace vd {

RestoreDeletionPreviewScreen::RestoreDeletionPreviewScreen(std::vector<DeletionLossRow> rows, QWidget* parent)
    : Page(QStringLiteral("Will be deleted"), parent) {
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
    auto* bannerText = plainTextLabel(RestoreTexts::previewBanner(static_cast<std::int64_t>(rows.size())),
                                      TypeRole::labelLarge, colors.onErrorContainer, banner,
                                      QStringLiteral("deletionBannerText"));
    bannerText->setWordWrap(true);
    bannerLayout->addWidget(bannerText);
    layout->addWidget(banner);

    // Groups by table, in the input's order within each, ordered by their type label.
    std::vector<std::pair<QString, std::vector<const DeletionLossRow*>>> groups;
    for (const DeletionLossRow& row : rows) {
        auto found =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == row.table; });
        if (found == groups.end()) {
            groups.emplace_back(row.table, std::vector<const DeletionLossRow*>{});
            found = std::prev(groups.end());
        }
        found->second.push_back(&row);
    }
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
        return entityTypeLabel(texts, a.first) < entityTypeLabel(texts, b.first);
    });
    for (const auto& [table, members] : groups) {
        const QString label = entityTypeLabel(texts, table);
        const QString heading = QStringLiteral("%1 (%2)").arg(label.toUpper()).arg(members.size());
        m_headings << heading;
        layout->addWidget(plainTextLabel(heading, TypeRole::labelLarge, colors.primary, content,
                                         QStringLiteral("deletionGroupHeading")));
        for (const DeletionLossRow* row : members) {
            const auto detail = entityRowDetail(texts, table, row->row);
            const QString line = detail ? label + QStringLiteral(": ") + *detail : label;
            m_rowLines << line;
            auto* card = new QFrame(content);
            card->setObjectName(QStringLiteral("deletionRow"));
            setSurfaceRole(card, SurfaceRole::container, radius::small);
            auto* cardLayout = new QHBoxLayout(card);
            cardLayout->setContentsMargins(12, 6, 12, 6);
            auto* icon = new QLabel(card);
            icon->setPixmap(Icons::icon(entityIcon(table), 20, colors.primary).pixmap(20, 20));
            cardLayout->addWidget(icon);
            auto* text = plainTextLabel(line, TypeRole::bodyMedium, colors.onSurface, card);
            text->setWordWrap(true);
            cardLayout->addWidget(text, 1);
            layout->addWidget(card);
        }
    }
    layout->addStretch(1);
    setBody(scroll);
}

} // namespace vd
