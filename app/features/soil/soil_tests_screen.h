#pragma once

#include "data/services/soil/public/soil_api.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <memory>
#include <vector>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace vd {

class SnackBarMessenger;
class SoilTestListModel;

// Every soil test of every place, newest sample first; follows the table for the app's run.
extern const StreamProvider<std::vector<SoilTest>> allSoilTestsProvider;

// The lab soil reports with a one-line summary each; opens the form to add one or edit one.
class SoilTestsScreen : public Page {
    Q_OBJECT
public:
    explicit SoilTestsScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~SoilTestsScreen() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTests(const AsyncValue<std::vector<SoilTest>>& tests);
    void addTest();
    void openTest(const QModelIndex& index);
    void placeAddButton();

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_subscription;
    QStackedWidget* m_stack;
    QLabel* m_error;
    QListView* m_list;
    SoilTestListModel* m_model;
    QPushButton* m_add;
    SnackBarMessenger* m_messenger;
};

} // namespace vd
