#include "features/assistant/assistant_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/services/api_keys/public/api_provider.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/api_keys/needs_key_sheet.h"
#include "shared/buttons.h"
#include "shared/confirm_async.h"
#include "shared/icons.h"
#include "shared/open_link.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

namespace {

const AppLocalizations& chatTexts() {
    return AppLocalizations::ofOrTemplate();
}

constexpr double kBubbleWidthShare = 0.82;
constexpr int kInputMaxLines = 4;

// The question field: Enter sends, Shift+Enter starts a new line; one to four lines high.
class ChatInput : public QPlainTextEdit {
public:
    explicit ChatInput(QWidget* parent)
        : QPlainTextEdit(parent) {
        setObjectName(QStringLiteral("assistantInput"));
        setTabChangesFocus(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        connect(this, &QPlainTextEdit::textChanged, this, &ChatInput::fitHeight);
        fitHeight();
    }
    std::function<void()> onSubmit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !(event->modifiers() & Qt::ShiftModifier)) {
            if (onSubmit)
                onSubmit();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        fitHeight();
    }

private:
    void fitHeight() {
        const int lineHeight = fontMetrics().lineSpacing();
        const int lines = std::clamp(int(document()->size().height()), 1, kInputMaxLines);
        const int margins =
            int(document()->documentMargin() * 2) + contentsMargins().top() + contentsMargins().bottom();
        setFixedHeight(lines * lineHeight + margins + 4);
    }
};

} // namespace

AssistantScreen::AssistantScreen(ProviderContainer* container, QWidget* parent)
    : Page(chatTexts().assistantTitle(), parent) {
    setObjectName(QStringLiteral("assistantScreen"));
    ProviderContainer* c = container ? container : ProviderContainer::current();
    if (c) {
        m_assistant = c->read(faceProvider<AssistantApi>());
        const AsyncValue<std::optional<UserProfileData>> profile = c->read(userProfileProvider);
        if (profile.hasValue() && profile.value())
            m_kindWord = enumName(profile.value()->kind);
    }
    m_container = c;
    buildUi();
    detectProvider();
    restoreTranscript();
}

AssistantScreen::~AssistantScreen() {
    // A question still on its way ends with the screen.
    if (m_cancel)
        m_cancel->cancel();
}

void AssistantScreen::openApiKeys() {
    const auto& make = HomeTabPages::connectedServices();
    if (!make || !m_container)
        return;
    const AsyncValue<std::optional<UserProfileData>> profile = m_container->read(userProfileProvider);
    if (profile.hasValue() && profile.value())
        HomeTabPages::pushFrom(this, make(*profile.value()));
}

void AssistantScreen::buildUi() {
    const auto& t = chatTexts();
    const auto& s = activeColorScheme();

    m_newChat = iconButton(QStringLiteral("add_comment"), t.assistantNewChat(),
                           QStringLiteral("assistantNewChat"), this);
    connect(m_newChat, &QToolButton::clicked, this, [this] { startNewChat(); });
    addAction(m_newChat);
    m_providerLabel = typeLabel(QString(), TypeRole::labelSmall, s.outline, this, true);
    m_providerLabel->setObjectName(QStringLiteral("assistantProvider"));
    addAction(m_providerLabel);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // "Settings → API keys" is a link to that page.
    const QString link = QStringLiteral("<a href=\"keys\" style=\"color:%1\">%2</a>")
                             .arg(s.onErrorContainer.name(), t.assistantNoKeyLink().toHtmlEscaped());
    m_banner = typeLabel(QString(), TypeRole::bodyMedium, s.onErrorContainer, body);
    m_banner->setTextFormat(Qt::RichText);
    m_banner->setText(t.assistantNoKeyBannerLinked(QStringLiteral("\u0001"))
                          .toHtmlEscaped()
                          .replace(QStringLiteral("\u0001"), link));
    m_banner->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_banner->setObjectName(QStringLiteral("assistantNoKeyBanner"));
    m_banner->setWordWrap(true);
    m_banner->setAutoFillBackground(true);
    connect(m_banner, &QLabel::linkActivated, this, [this] { openApiKeys(); });
    QPalette bannerPalette = m_banner->palette();
    bannerPalette.setColor(QPalette::Window, s.errorContainer);
    bannerPalette.setColor(QPalette::Link, s.onErrorContainer);
    m_banner->setPalette(bannerPalette);
    m_banner->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    m_banner->hide();
    column->addWidget(m_banner);

    m_states = new QStackedWidget(body);
    auto* empty = new QWidget(m_states);
    empty->setObjectName(QStringLiteral("assistantEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    emptyColumn->setSpacing(spacing::s);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(Icons::label(QStringLiteral("smart_toy"), 64, s.primary, empty), 0,
                           Qt::AlignHCenter);
    m_emptyTitle = typeLabel(t.assistantEmptyTitle(m_kindWord), TypeRole::titleLarge, s.onSurface, empty);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyTitle->setWordWrap(true);
    emptyColumn->addWidget(m_emptyTitle);
    auto* hint = typeLabel(t.assistantEmptyBody(), TypeRole::bodyMedium, s.onSurfaceVariant, empty);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    emptyColumn->addWidget(hint);
    auto* promise = typeLabel(t.assistantEmptyPromise(), TypeRole::bodySmall, s.outline, empty);
    promise->setObjectName(QStringLiteral("assistantPromise"));
    promise->setAlignment(Qt::AlignCenter);
    promise->setWordWrap(true);
    emptyColumn->addWidget(promise);
    emptyColumn->addStretch(2);
    m_states->addWidget(empty);

    m_scroll = new QScrollArea(m_states);
    m_scroll->setObjectName(QStringLiteral("assistantMessages"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(m_scroll);
    m_column = new QVBoxLayout(list);
    m_column->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    m_column->setSpacing(spacing::s);
    m_column->addStretch(1);
    m_scroll->setWidget(list);
    m_states->addWidget(m_scroll);
    column->addWidget(m_states, 1);

    m_progress = new QProgressBar(body);
    m_progress->setObjectName(QStringLiteral("assistantProgress"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    m_progress->hide();
    column->addWidget(m_progress);

    auto* inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::m);
    inputRow->setSpacing(spacing::s);
    auto* input = new ChatInput(body);
    input->setPlaceholderText(t.assistantInputHint());
    input->onSubmit = [this] { send(); };
    m_input = input;
    inputRow->addWidget(m_input, 1);
    m_send = kitButton(ButtonRole::filled, t.assistantSend(), body, QStringLiteral("send"),
                       QStringLiteral("assistantSend"));
    connect(m_send, &QPushButton::clicked, this, [this] {
        if (m_busy)
            stop();
        else
            send();
    });
    inputRow->addWidget(m_send, 0, Qt::AlignBottom);
    column->addLayout(inputRow);
    setBody(body);
    refreshChrome();
}

void AssistantScreen::detectProvider() {
    if (!m_assistant)
        return;
    whenAnswered(this, m_assistant->keyedProvider(), [this](Result<std::optional<LlmProvider>> r) {
        m_provider = r ? r.value() : std::nullopt;
        refreshChrome();
    });
}

void AssistantScreen::restoreTranscript() {
    if (!m_assistant)
        return;
    whenAnswered(this, m_assistant->loadTranscript(), [this](Result<std::vector<ChatMessage>> r) {
        if (!r || r.value().empty() || m_touched)
            return;
        m_messages = std::move(r.value());
        rebuildBubbles();
    });
}

void AssistantScreen::persistTranscript() {
    // Through the data thread's one queue: the writes and a delete land in the order asked.
    if (m_assistant)
        m_assistant->saveTranscript(m_messages);
}

QCoro::Task<bool> AssistantScreen::askConsent(LlmProvider provider) {
    QPointer<AssistantScreen> self(this);
    auto asked = m_assistant->consent(provider);
    const Result<AssistantConsent> consent = co_await asked;
    if (!self || !consent)
        co_return false;
    if (consent.value().given)
        co_return true;
    const auto& t = chatTexts();
    auto asking =
        askToConfirm(this, t.assistantSendsTo(llmProviderInfo(provider).displayName), consent.value().notice,
                     t.assistantConsentSend(), t.assistantCancel(), "assistantConsentDialog");
    const bool yes = co_await asking;
    if (!self || !yes)
        co_return false;
    auto given = m_assistant->giveConsent(provider, consent.value().notice);
    co_await given;
    co_return bool(self);
}

QCoro::Task<> AssistantScreen::send() {
    const QString question = m_input->toPlainText().trimmed();
    if (question.isEmpty() || m_busy || !m_assistant)
        co_return;
    QPointer<AssistantScreen> self(this);
    // The keys are read now: one stored since the screen opened counts.
    auto keyed = m_assistant->keyedProvider();
    Result<std::optional<LlmProvider>> provider = co_await keyed;
    if (!self)
        co_return;
    if (!provider || !provider.value()) {
        if (!showNeedsKeySheet(this, ApiProvider::groq) || !self)
            co_return;
        auto again = m_assistant->keyedProvider();
        provider = co_await again;
        if (!self || !provider || !provider.value())
            co_return;
    }
    m_provider = provider.value();
    refreshChrome();
    auto consenting = askConsent(*m_provider);
    const bool agreed = co_await consenting;
    if (!self || !agreed)
        co_return; // nothing sent; the question stays in the field

    m_messages.push_back({ChatRole::user, question});
    m_touched = true;
    setBusy(true);
    rebuildBubbles();
    persistTranscript();
    m_input->clear();

    m_cancel = std::make_shared<HttpCancelToken>();
    auto answering = m_assistant->answer({.provider = *m_provider, .messages = m_messages}, m_cancel);
    const Result<AssistantAnswer> answer = co_await answering;
    if (!self)
        co_return;
    m_cancel.reset();
    if (answer) {
        for (const QString& link : answer.value().sourceLinks)
            m_sourceLinks.insert(link);
        m_messages.push_back({ChatRole::assistant, answer.value().text});
        rebuildBubbles();
        persistTranscript();
    } else {
        const Failure& failure = answer.failure();
        // A failure no error raised (nothing was asked) has no kind of its own to name.
        showError(!failure.errorText.isEmpty() ? friendlyError(failure, chatTexts().assistantReplySubject())
                                               : chatTexts().assistantUnknownError());
        // The question stays in the conversation, and in the field to send again.
        if (m_input->toPlainText().trimmed().isEmpty())
            m_input->setPlainText(question);
    }
    setBusy(false);
}

void AssistantScreen::stop() {
    if (m_cancel)
        m_cancel->cancel();
}

QCoro::Task<> AssistantScreen::startNewChat() {
    if (m_busy)
        co_return;
    QPointer<AssistantScreen> self(this);
    const auto& t = chatTexts();
    auto asking = askToConfirm(this, t.assistantNewChatTitle(), t.assistantNewChatBody(),
                               t.assistantNewChat(), t.assistantCancel(), "assistantNewChatDialog");
    const bool yes = co_await asking;
    if (!self || !yes)
        co_return;
    m_messages.clear();
    m_touched = true;
    rebuildBubbles();
    if (m_assistant)
        m_assistant->clearTranscript();
}

void AssistantScreen::setBusy(bool busy) {
    m_busy = busy;
    m_progress->setVisible(busy);
    refreshChrome();
}

void AssistantScreen::refreshChrome() {
    const auto& t = chatTexts();
    m_banner->setVisible(!m_provider);
    m_providerLabel->setText(m_provider ? llmProviderInfo(*m_provider).displayName : QString());
    m_providerLabel->setVisible(bool(m_provider));
    m_newChat->setVisible(!m_messages.empty());
    m_newChat->setEnabled(!m_busy);
    m_send->setText(m_busy ? t.assistantStop() : t.assistantSend());
    m_send->setIcon(Icons::icon(m_busy ? QStringLiteral("stop") : QStringLiteral("send"), 18));
    m_states->setCurrentIndex(m_messages.empty() ? 0 : 1);
}

QLabel* AssistantScreen::bubble(int index) const {
    return index >= 0 && index < int(m_bubbles.size()) ? m_bubbles[std::size_t(index)] : nullptr;
}

void AssistantScreen::openSpanLink(int message, int span) {
    if (message < 0 || message >= int(m_messages.size()))
        return;
    const std::vector<RichSpan> spans = parseRich(m_messages[std::size_t(message)].content);
    if (span < 0 || span >= int(spans.size()) || !spans[std::size_t(span)].link)
        return;
    const QString link = *spans[std::size_t(span)].link;
    const QString warning =
        m_sourceLinks.contains(link) ? QString() : chatTexts().assistantLinkNotFromSources();
    openLinkAfterAsking(QPointer<QWidget>(this), link, warning);
}

void AssistantScreen::rebuildBubbles() {
    const auto& s = activeColorScheme();
    for (QLabel* label : m_bubbles)
        delete label->parentWidget();
    m_bubbles.clear();
    QWidget* list = m_scroll->widget();
    for (int i = 0; i < int(m_messages.size()); ++i) {
        const ChatMessage& message = m_messages[std::size_t(i)];
        const bool mine = message.role == ChatRole::user;
        auto* row = new QWidget(list);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(row);
        label->setObjectName(QStringLiteral("assistantBubble"));
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(false);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
        label->setFont(typeFont(TypeRole::bodyLarge));
        label->setText(QStringLiteral("<span style=\"white-space: pre-wrap;\">") +
                       richSpansHtml(parseRich(message.content), s.primary) + QStringLiteral("</span>"));
        label->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
        // The model's text lays out by its own direction, whatever the interface's.
        label->setLayoutDirection(message.content.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        setBubbleRole(label, mine);
        connect(label, &QLabel::linkActivated, this,
                [this, i](const QString& anchor) { openSpanLink(i, anchor.mid(1).toInt()); });
        if (mine)
            rowLayout->addStretch(1);
        rowLayout->addWidget(label);
        if (!mine)
            rowLayout->addStretch(1);
        m_column->insertWidget(m_column->count() - 1, row);
        m_bubbles.push_back(label);
    }
    fitBubbles();
    refreshChrome();
    QTimer::singleShot(0, this, [this] {
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
    });
}

void AssistantScreen::fitBubbles() {
    // A wrapping label asks for little width of its own: each bubble is as wide as its longest line,
    // up to its share of the list.
    const int widest =
        std::max(120, int((m_scroll->viewport()->width() - 2 * spacing::m) * kBubbleWidthShare));
    for (QLabel* label : m_bubbles) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setHtml(label->text());
        const QMargins margins = label->contentsMargins();
        const int ideal = int(std::ceil(document.idealWidth())) + margins.left() + margins.right() + 2;
        label->setFixedWidth(std::min(ideal, widest));
    }
}

void AssistantScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    fitBubbles();
}

void AssistantScreen::showError(const QString& text) {
    SnackBar bar;
    bar.text = text;
    bar.durationMs = 6000;
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

} // namespace vd
