#pragma once

#include "data/services/backup/public/backup_api.h"
#include "data/services/backup/public/import_preview.h"
#include "shared/page.h"

#include <memory>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace vd {

// "Will be deleted": the current rows a restore would remove, grouped by their kind. Read-only.
// Each group shows a page of rows at a first and more on "Show more"; given a diff by rowid, the
// shown columns of a page are read as it comes in, so a list of 100,000 rows costs one page.
class RestoreDeletionPreviewScreen : public Page {
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 50;

    // Rows known whole.
    explicit RestoreDeletionPreviewScreen(std::vector<DeletionLossRow> rows, QWidget* parent = nullptr);
    // Rows by rowid, read through `api` a page at a time.
    RestoreDeletionPreviewScreen(const DeletionDiff& diff, std::shared_ptr<const BackupApi> api,
                                 QWidget* parent = nullptr);

    // The group headings in order ("PLANTING (3)") and each shown row's line under them.
    QStringList headings() const { return m_headings; }
    QStringList rowLines() const;
    // The tables the restore leaves as they are, named under the banner.
    QStringList keptTables() const { return m_keptTables; }
    // Shows the next page of the group at `index` (in heading order).
    void showMore(int index);

private:
    struct Group {
        QString table;
        QString label;
        std::int64_t total = 0;
        std::vector<DeletionLossRow> known; // rows given whole
        std::vector<std::int64_t> rowIds;   // or the rows to read
        std::size_t requested = 0;          // rows asked for so far
        QVBoxLayout* column = nullptr;
        QPushButton* more = nullptr;
        QStringList lines;
    };

    void build(std::int64_t total);
    void addRows(Group& group, const std::vector<DeletionLossRow>& rows);
    void updateMore(Group& group, bool loading);

    std::shared_ptr<const BackupApi> m_api;
    QStringList m_keptTables; // named above the list, never listed
    std::vector<Group> m_groups;
    QStringList m_headings;
};

} // namespace vd
