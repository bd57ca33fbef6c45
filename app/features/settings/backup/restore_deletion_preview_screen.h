#pragma once

#include "data/services/backup/import_payload.h"
#include "shared/page.h"

#include <vector>

namespace vd {

// "Will be deleted": the current rows a restore would remove, grouped by their kind. Read-only.
class RestoreDeletionPreviewScreen : public Page {
    Q_OBJECT
public:
    explicit RestoreDeletionPreviewScreen(std::vector<DeletionLossRow> rows, QWidget* parent = nullptr);

    // The group headings in order ("PLANTING (3)") and each row's line under them.
    QStringList headings() const { return m_headings; }
    QStringList rowLines() const { return m_rowLines; }

private:
    QStringList m_headings;
    QStringList m_rowLines;
};

} // namespace vd
