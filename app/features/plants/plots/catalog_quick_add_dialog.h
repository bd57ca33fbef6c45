#pragma once

#include "data/services/plots/plot_quick_add_service.h"
#include "shared/in_window_dialog.h"
#include "shared/providers/providers.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vd {

class FlowLayout;
struct Apis;
struct NewCropQuestionAnswer;

// "Add plant to this plot": type part of a name, tap the crop, say how many; each addition is an
// active planting in the plot, shown as a chip that can be taken back until "Done".
class CatalogQuickAddDialog : public InWindowDialog {
    Q_OBJECT
public:
    CatalogQuickAddDialog(std::vector<CatalogEntry> entries, QString plotId, ProviderContainer& container,
                          std::function<void()> moreOptions, QWidget* parent);

    void setQuery(const QString& query);
    void setIncludePerennials(bool on);
    // The crops the current query shows, at most 50.
    const std::vector<const CatalogCropGroup*>& candidates() const { return m_candidates; }
    void tapCrop(const CatalogCropGroup& group);
    void addNewInline(const QString& name);
    void undo(std::size_t index);
    const std::vector<std::pair<QuickAddition, QString>>& added() const { return m_added; }

private:
    void showResults();
    void showChips();
    void add(const CatalogEntry& entry, bool varietyResolved, const std::optional<QString>& presetVariety);
    void writeAddition(const CatalogEntry& entry, const std::optional<QString>& newVariety,
                       std::int64_t quantity);
    void askRows(const QString& plantingId, const QString& label, std::int64_t quantity,
                 const QStringList& saved);
    void addNewCrop(const NewCropQuestionAnswer& answer, const std::optional<Crop>& match,
                    const std::optional<QString>& matchDefaultVariety);
    // While an addition or an undo is written, no other starts and Done waits.
    void setBusy(bool busy);
    const Apis& apis() const;

    std::vector<CatalogEntry> m_entries;
    std::vector<CatalogCropGroup> m_groups;
    std::vector<const CatalogCropGroup*> m_candidates;
    QString m_plotId;
    ProviderContainer& m_container;
    std::function<void()> m_moreOptions;
    QString m_query;
    bool m_includePerennials = false;
    bool m_busy = false;
    std::vector<std::pair<QuickAddition, QString>> m_added;
    QLineEdit* m_search;
    QCheckBox* m_perennials = nullptr;
    QWidget* m_chips;
    FlowLayout* m_chipFlow;
    QVBoxLayout* m_results;
    QPushButton* m_done;
};

// Reads the whole catalogue on the data thread, then opens the quick add for a plot over it;
// `closed` runs once it closed (or the read failed, which it says), while `from` lives.
void openCatalogQuickAdd(QWidget* from, ProviderContainer& container, const QString& plotId,
                         std::function<void()> closed = {});

} // namespace vd
