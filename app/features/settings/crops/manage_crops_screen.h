#pragma once

#include "data/services/catalogue/public/catalogue_api.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QLabel;

namespace vd {

class ProviderContainer;

// "Manage crops": the crop catalogue with its varieties, searched; crops not in use removed,
// same-named crops merged, the catalogue brought up to the shipped one. Update and merge write a
// restore point first and change nothing without one.
class ManageCropsScreen : public Page {
    Q_OBJECT
public:
    explicit ManageCropsScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // The rows the search keeps: the trimmed, lower-cased query in the stored name or the
    // also-known-as text; every row for an empty query.
    static std::vector<const CropAdminRow*> matching(const std::vector<CropAdminRow>& rows,
                                                     const QString& query);
    // The update dialog's text for a preview.
    static QString updatePreviewText(const CatalogUpdateResult& preview);
    // The snack bar after an applied update.
    static QString appliedText(const CatalogUpdateResult& applied);
    bool busy() const { return m_busy; }

private:
    void reload();
    void showRows();
    QWidget* cropTile(const CropAdminRow& row, QWidget* parent);
    void setBusy(bool busy);
    void showMessage(const QString& text);
    QString displayName(const Crop& crop) const;
    QCoro::Task<> removeCrop(CropAdminRow row);
    QCoro::Task<> mergeDuplicates();
    QCoro::Task<> updateCatalogue();

    ConsumerRef m_ref;
    std::shared_ptr<CatalogueApi> m_catalogue;
    std::optional<std::vector<CropAdminRow>> m_rows;
    QSet<QString> m_expanded;
    QString m_query;
    bool m_busy = false;
    int m_loads = 0;
    QPushButton* m_update = nullptr;
    QPushButton* m_merge = nullptr;
    QPushButton* m_fillIn = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_message = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_listHolder = nullptr;
    QVBoxLayout* m_list = nullptr;
};

} // namespace vd
