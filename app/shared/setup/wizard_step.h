#pragma once

#include "shared/providers/provider_container.h"
#include "shared/setup/wizard_controller.h"
#include "shared/surface_role.h"
#include "shared/ui_metrics.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vd {

// Where a step's own buttons lead; the screen that hosts the step decides.
struct StepActions {
    std::function<void()> onNext{};
    std::function<void()> onBack{};
};

// What every page of the wizard is made of: a scrolling column at most kContentWidth wide,
// centred, padded 24 px on the sides and top and 16 at the bottom, the wizard's record and its controller,
// and the parts the pages share (headline, muted text, section titles, cards, the button row).
class WizardStep : public QWidget {
    Q_OBJECT
public:
    // The column's widest; the scroll bar stays at the window's edge.
    static constexpr int kContentWidth = 720;

    WizardStep(StepActions actions, ProviderContainer& container, QWidget* parent);
    ~WizardStep() override;

    const WizardData& data() const;
    WizardController& controller() const;
    ProviderContainer& container() const { return *m_container; }

protected:
    QVBoxLayout* column() const { return m_column; }
    QScrollArea* scrollArea() const { return m_scroll; }
    void runNext() const;
    void runBack() const;
    // Calls `show` now and after every change of the record, while this page lives.
    void followData(std::function<void(const WizardData&)> show);

    QLabel* addHeadline(const QString& text);
    // Wrapped plain text in the outline colour.
    QLabel* addMutedText(const QString& text, TypeRole role = TypeRole::bodyMedium,
                         const char* objectName = nullptr);
    QLabel* addSectionTitle(const QString& text);
    // "Back" at the start; "Skip" (when wanted) and "Next" at the end. Skip shows the
    // "set this up later" message and moves on without changing the record.
    QHBoxLayout* addButtonRow(bool withSkip);
    QPushButton* nextButton() const { return m_next; }

    // Parts for rows that are not in the column itself.
    static QLabel* text(const QString& text, TypeRole role, const QColor& color, QWidget* parent);
    static QFrame* card(QWidget* parent, const char* objectName,
                        SurfaceRole surface = SurfaceRole::container);

private:
    StepActions m_actions;
    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    QScrollArea* m_scroll;
    QVBoxLayout* m_column;
    QPushButton* m_next = nullptr;
};

// The snack bar of a skipped step.
void showSkippedMessage();

} // namespace vd
