#pragma once

#include "data/services/plots/public/catalog_entry.h"
#include "shared/in_window_dialog.h"
#include "shared/providers/providers.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class FlowLayout;
class QuickAddForm;
struct NewCropQuestionAnswer;
struct QuickAddChoice;

// "Add plant to this plot": type part of a name, click the crop, then in the same sheet say how
// many and, if wanted, the variety and the row; each addition is an active planting in the plot,
// shown as a chip that can be taken back until "Done".
class CatalogQuickAddDialog : public InWindowDialog {
    Q_OBJECT
public:
    CatalogQuickAddDialog(std::vector<CatalogEntry> entries, QString plotId, ProviderContainer& container,
                          std::function<void()> moreOptions, QWidget* parent);

    void setQuery(const QString& query);
    void setIncludePerennials(bool on);
    // The crops the current query shows, at most 50.
    const std::vector<const CatalogCropGroup*>& candidates() const { return m_candidates; }
    // Opens the addition's form for the crop; `confirmForm` adds what it holds.
    void tapCrop(const CatalogCropGroup& group);
    QuickAddForm* form() const { return m_form; }
    bool formShown() const;
    void confirmForm();
    void addNewInline(const QString& name);
    void undo(std::size_t index);
    const std::vector<std::pair<QuickAddition, QString>>& added() const { return m_added; }

private:
    void showResults();
    void showChips();
    void openForm(const QString& cropName, std::vector<CatalogEntry> named, bool offerVariety,
                  std::function<void(const QuickAddChoice&)> confirmed);
    void showSearch();
    void add(const CatalogEntry& entry, const QuickAddChoice& choice);
    void writeAddition(const CatalogEntry& entry, const QuickAddChoice& choice);
    void writeNewCrop(const NewCropQuestionAnswer& answer, const QuickAddChoice& choice);
    void recordAddition(const QuickAddition& addition, const QString& label, const QuickAddChoice& choice,
                        const QStringList& savedRows);
    void addNewCrop(const NewCropQuestionAnswer& answer, const std::optional<Crop>& match,
                    const std::optional<QString>& matchDefaultVariety);
    // While an addition or an undo is written, no other starts and Done waits.
    void setBusy(bool busy);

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
    std::function<void(const QuickAddChoice&)> m_confirmForm;
    QStackedWidget* m_pages;
    QuickAddForm* m_form;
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
