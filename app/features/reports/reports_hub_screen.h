#pragma once

#include "data/services/reports/public/reports_scope_presence.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QStringList>
#include <vector>

class QLabel;
class QPushButton;

namespace vd {

class ReportStateView;

// The farm reports by domain for the insights scope, the scope control at the top. A domain's
// group shows while the scope has records of it (finance and the overview always); a report
// not built yet hides its row, and a group without rows hides.
class ReportsHubScreen : public Page {
    Q_OBJECT
public:
    explicit ReportsHubScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // The titles of the groups shown, in order; the state of the body (tests).
    QStringList shownGroups() const;
    QString state() const;
    QPushButton* row(const QString& objectName) const;

private:
    void showPresence(const AsyncValue<ReportsScopePresence>& value);

    struct Group {
        QString title;
        QLabel* header = nullptr;
        std::vector<QPushButton*> rows;
        bool (*shown)(const ReportsScopePresence&) = nullptr;
    };
    ConsumerRef m_ref;
    ReportStateView* m_states = nullptr;
    std::vector<Group> m_groups;
    ReportsScopePresence m_last{};
};

} // namespace vd
