#pragma once

#include "data/services/catalogue/public/calendar_donor.h"
#include "shared/page.h"

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ErrorBox;
class ProviderContainer;

// "Add a calendar": a crop without lifecycle rules borrows the calendar of a crop that grows like
// it. Lists the crops that can lend one, previews the chosen one's steps and copies them.
class AddCalendarScreen : public Page {
    Q_OBJECT
public:
    AddCalendarScreen(QString cropId, QString cropDisplayName, ProviderContainer* container = nullptr,
                      QWidget* parent = nullptr);

    const std::vector<CalendarDonor>& donors() const { return m_donors; }
    // The donors the search shows, in order.
    std::vector<CalendarDonor> shownDonors() const;
    void choose(const CalendarDonor& donor);

Q_SIGNALS:
    // The copy is done: true when it wrote at least one rule. The screen closes itself after this.
    void finished(bool wroteRules);

private:
    void buildUi();
    QWidget* buildPicker();
    QWidget* buildPreview();
    void showDonors();
    void showPreview();
    void keep();
    void setBusy(bool busy);

    QString m_cropId;
    QString m_cropName;
    ProviderContainer& m_container;
    std::vector<CalendarDonor> m_donors;
    std::optional<CalendarDonor> m_chosen;
    std::vector<DraftRule> m_rules;
    bool m_busy = false;

    QStackedWidget* m_views = nullptr;
    ErrorBox* m_error = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    QVBoxLayout* m_ruleColumn = nullptr;
    QWidget* m_ruleCards = nullptr;
    QLabel* m_copiedFrom = nullptr;
    QPushButton* m_keep = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace vd
