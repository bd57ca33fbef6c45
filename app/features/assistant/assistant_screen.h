#pragma once

#include "data/services/assistant/public/assistant_api.h"
#include "features/assistant/assistant_rich_text.h"
#include "shared/page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace vd {

class ProviderContainer;

// The assistant's chat: the user asks, the model answers from the user's records through the
// local tools. Before the first question to a provider, and whenever that text changes, the
// screen shows what is sent and sends only once the user agrees. Keys are read for every send.
// Links in answers are only opened after the user confirms the address.
class AssistantScreen : public Page {
    Q_OBJECT
public:
    explicit AssistantScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~AssistantScreen() override;

    // Tests.
    QPlainTextEdit* input() const { return m_input; }
    QPushButton* sendButton() const { return m_send; }
    QToolButton* newChatButton() const { return m_newChat; }
    QLabel* banner() const { return m_banner; }
    const std::vector<ChatMessage>& messages() const { return m_messages; }
    bool isBusy() const { return m_busy; }
    // The label of the n-th bubble, oldest first.
    QLabel* bubble(int index) const;
    // Asks about the span's link as a click would.
    void openSpanLink(int message, int span);

    QCoro::Task<> send();
    void stop();
    QCoro::Task<> startNewChat();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildUi();
    // Settings, at its connected services, where the keys are added.
    void openApiKeys();
    void detectProvider();
    void restoreTranscript();
    void persistTranscript();
    QCoro::Task<bool> askConsent(LlmProvider provider);
    void setBusy(bool busy);
    void refreshChrome();
    void rebuildBubbles();
    void fitBubbles();
    void showError(const QString& text);

    std::shared_ptr<AssistantApi> m_assistant;
    std::vector<ChatMessage> m_messages;
    // Addresses the app's own sources returned through the tools in this visit.
    QSet<QString> m_sourceLinks;
    std::optional<LlmProvider> m_provider;
    std::shared_ptr<HttpCancelToken> m_cancel;
    QString m_kindWord = QStringLiteral("homestead");
    // The application's container, which outlives its screens.
    ProviderContainer* m_container = nullptr;
    bool m_busy = false;
    bool m_touched = false; // a message was added before the stored ones arrived

    QLabel* m_banner = nullptr;
    QLabel* m_providerLabel = nullptr;
    QToolButton* m_newChat = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    std::vector<QLabel*> m_bubbles;
    QProgressBar* m_progress = nullptr;
    QPlainTextEdit* m_input = nullptr;
    QPushButton* m_send = nullptr;
};

} // namespace vd
