/*
 * Runs the dialogs that show, replace or delete stored API keys, written as coroutines. Each
 * dialog first reads the stored values, then fills its fields, waits for the user and writes the
 * result; a failed read ends in a snack bar message and no dialog. Buttons and coroutine
 * communicate through a shared KeyAnswer, which the Save and Delete handlers fill before they
 * close the dialog. The widget that asked can vanish during a wait, so it is held by a QPointer
 * and tested after the read and after the dialog.
 */
#include "features/settings/keys/key_dialogs.h"
#include "l10n/app_localizations.h"

#include "data/services/api_keys/public/api_keys_api.h"
#include "platform/protected_secrets.h"
#include "shared/api_keys/api_key_coaching.h"
#include "shared/awaiting.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"

#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace vd {

namespace {

// What a dialog answered: nothing (cancelled), a deletion or the fields' texts.
struct KeyAnswer {
    enum class Kind { cancelled, deleted, saved };
    // Starting as cancelled means that a dialog closed by anything but Save or Delete changes
    // nothing, with no handler needed for it.
    Kind kind = Kind::cancelled;
    QString first;
    // Filled only by the dialog with two fields; editKey leaves it empty.
    QString second;
};

// The outcome of a read. With error set both texts are empty; without it, an empty optional comes
// from the stored answer itself and is shown as an empty field.
struct Stored {
    std::optional<QString> first;
    std::optional<QString> second;
    std::optional<Failure> error;
};

// The echo mode hides the characters on screen, while the hints address the input method, which
// would otherwise be free to learn or alter the text.
void hideInput(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    // No completion, no input-method guesses: what is pasted is what is stored.
    edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase |
                              Qt::ImhHiddenText);
}

constexpr int kKeyMaxChars = 8192;

// The name becomes the object name of the inner line edit, not of the surrounding field. A missing
// value gives an empty input.
OutlinedField* keyField(const QString& label, const std::optional<QString>& value, bool hidden,
                        const char* name, QWidget* parent) {
    auto* field = new OutlinedField(label, parent);
    field->edit()->setObjectName(QString::fromLatin1(name));
    // A provider's key may be long (a token, a service account); it is never cut short.
    field->setMaxChars(kKeyMaxChars);
    if (hidden)
        hideInput(field->edit());
    field->edit()->setText(value.value_or(QString()));
    return field;
}

void sayKey(const QString& text) {
    showSnackBarNow(SnackBarMessenger::root(), text);
}

// One of the two containers has to exist, as the pointer is used without a test; a null argument
// is fine while there is a current container.
const ApiKeysApi& keysOf(ProviderContainer* container) {
    ProviderContainer* c = container ? container : ProviderContainer::current();
    return *c->read(faceProvider<ApiKeysApi>());
}

// Turns the keyring's Result into a Stored, so callers test error instead of handling a Result.
// With no second provider only the first key is asked for.
QCoro::Task<Stored> readKeys(ProviderContainer* container, ApiProvider first,
                             std::optional<ApiProvider> second) {
    auto future = keysOf(container).read(first, second);
    const Result<StoredKeys> answer = co_await future;
    if (!answer.ok())
        co_return Stored{std::nullopt, std::nullopt, answer.failure()};
    co_return Stored{answer.value().first, answer.value().second, std::nullopt};
}

// Awaits a keyring write; a failure is said and answers false.
QCoro::Task<bool> writeKeys(QFuture<Result<void>> writing) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // The caller has already started the write and hands over its future; this only waits for the
    // outcome.
    const Result<void> answer = co_await writing;
    if (!answer.ok())
        sayKey(t.settingsNothingWasSavedFailure(keyringFailureText(answer.failure())));
    co_return answer.ok();
}

// Cancel, Delete (only with something stored) and Save; the dialog answers through `answer`.
void addButtons(QDialog* dialog, QVBoxLayout* layout, bool offerDelete,
                const std::shared_ptr<KeyAnswer>& answer, std::function<void()> collect) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* cancel = dialogButton(t.settingsCancel(), "text", "keyCancel", dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* save = dialogButton(t.settingsSave(), "filled", "keySave", dialog);
    // The texts are collected before accept, so they are in the answer by the time the coroutine
    // waiting on the dialog goes on.
    QObject::connect(save, &QPushButton::clicked, dialog, [dialog, answer, collect] {
        answer->kind = KeyAnswer::Kind::saved;
        collect();
        dialog->accept();
    });
    if (offerDelete) {
        auto* remove = dialogButton(t.settingsDelete(), "danger", "keyDelete", dialog);
        // The fields are not collected here; callers look at the kind and write no value, whatever
        // was typed.
        QObject::connect(remove, &QPushButton::clicked, dialog, [dialog, answer] {
            answer->kind = KeyAnswer::Kind::deleted;
            dialog->accept();
        });
        layout->addLayout(dialogButtonRow({cancel, remove, save}));
    } else {
        layout->addLayout(dialogButtonRow({cancel, save}));
    }
}

// A provider without an entry in apiProviderInfo simply gets no coaching widget.
void addCoaching(QVBoxLayout* layout, ApiProvider provider, QWidget* parent) {
    if (const auto info = apiProviderInfo(provider))
        layout->addWidget(new ApiKeyCoaching(*info, parent));
}

} // namespace

// The two known keyring failures have their own texts; any other detail falls through to the
// general one.
QString keyringFailureText(const Failure& failure) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (failure.detail) {
    case FailureDetail::keyringMissing:
        return t.settingsNoSystemKeyringAvailable2();
    case FailureDetail::keyringFailed:
        return t.settingsSystemKeyringDidNot();
    default:
        break;
    }
    return t.settingsSystemKeyringCouldNot();
}

QCoro::Task<bool> editKey(QWidget* context, ProviderContainer* container, KeyField spec) {
    QPointer<QWidget> self(context);
    auto read = readKeys(container, spec.provider, std::nullopt);
    const Stored stored = co_await read;
    // The read may outlast the widget; without this test the dialog would be created with a
    // dangling parent.
    if (!self)
        co_return false;
    if (stored.error) {
        sayKey(keyringFailureText(*stored.error));
        co_return false;
    }
    auto* dialog = new InWindowDialog(context);
    dialog->setObjectName(QStringLiteral("keyDialog"));
    QVBoxLayout* layout = messageDialogLayout(dialog, spec.title);
    layout->addWidget(
        plainTextLabel(spec.description, TypeRole::bodySmall, {}, dialog, QStringLiteral("keyDescription")));
    addCoaching(layout, spec.provider, dialog);
    OutlinedField* field = keyField(spec.fieldLabel, stored.first, spec.hidden, "keyField", dialog);
    layout->addWidget(field);
    // Shared, because the button handlers and this coroutine both hold it: the answer remains
    // readable here even if the dialog and its handlers are already gone.
    auto answer = std::make_shared<KeyAnswer>();
    // An empty stored text counts as nothing stored, so no Delete button is offered for it.
    const bool hasValue = stored.first && !stored.first->isEmpty();
    addButtons(dialog, layout, hasValue, answer,
               [answer, field] { answer->first = field->edit()->text().trimmed(); });
    field->edit()->setFocus();
    co_await execAsync(dialog);
    // If the widget that asked is gone by now, the answer is dropped and nothing is written, even
    // after Save.
    if (!self || answer->kind == KeyAnswer::Kind::cancelled)
        co_return false;
    const ApiProvider provider = spec.provider;
    // An empty optional stands for deletion; Save passes the trimmed text. For example, " abc " is
    // written as "abc", and Delete passes no value at all.
    const std::optional<QString> value =
        answer->kind == KeyAnswer::Kind::saved ? std::optional<QString>(answer->first) : std::nullopt;
    auto written = writeKeys(keysOf(container).write(provider, value));
    co_return co_await written;
}

// Follows the steps of editKey with two fields in one dialog. Both keys are read by one call and
// written by one writePair, so there is a single outcome to report.
QCoro::Task<bool> configureAmbient(QWidget* context, ProviderContainer* container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<QWidget> self(context);
    auto read = readKeys(container, ApiProvider::ambientWeatherApi, ApiProvider::ambientWeatherApp);
    const Stored stored = co_await read;
    if (!self)
        co_return false;
    if (stored.error) {
        sayKey(keyringFailureText(*stored.error));
        co_return false;
    }
    auto* dialog = new InWindowDialog(context);
    dialog->setObjectName(QStringLiteral("ambientDialog"));
    QVBoxLayout* layout = messageDialogLayout(dialog, t.settingsAmbientWeather());
    layout->addWidget(dialogText(t.settingsAmbientWeatherNeedsBoth(), dialog));
    const ColorScheme& s = activeColorScheme();
    OutlinedField* api = keyField(t.settingsApiKey(), stored.first, true, "ambientApiField", dialog);
    layout->addWidget(api);
    layout->addWidget(plainTextLabel(t.settingsPerAccountFromAmbientweather(), TypeRole::bodySmall,
                                     s.onSurfaceVariant, dialog));
    OutlinedField* app = keyField(t.settingsApplicationKey(), stored.second, true, "ambientAppField", dialog);
    layout->addWidget(app);
    layout->addWidget(
        plainTextLabel(t.settingsPerDeveloperRequestFrom(), TypeRole::bodySmall, s.onSurfaceVariant, dialog));
    addCoaching(layout, ApiProvider::ambientWeatherApi, dialog);
    auto answer = std::make_shared<KeyAnswer>();
    // One stored key of the two is enough to offer Delete, so a half-filled pair can be removed as
    // well.
    const bool hasValue =
        (stored.first && !stored.first->isEmpty()) || (stored.second && !stored.second->isEmpty());
    addButtons(dialog, layout, hasValue, answer, [answer, api, app] {
        answer->first = api->edit()->text().trimmed();
        answer->second = app->edit()->text().trimmed();
    });
    api->edit()->setFocus();
    co_await execAsync(dialog);
    if (!self || answer->kind == KeyAnswer::Kind::cancelled)
        co_return false;
    // Deleting empties both values together; saving passes both fields, including one the user did
    // not touch, which still holds the text that was read.
    const bool deleting = answer->kind == KeyAnswer::Kind::deleted;
    const std::optional<QString> first = deleting ? std::nullopt : std::optional<QString>(answer->first);
    const std::optional<QString> second = deleting ? std::nullopt : std::optional<QString>(answer->second);
    auto written = writeKeys(keysOf(container).writePair(ApiProvider::ambientWeatherApi, first,
                                                         ApiProvider::ambientWeatherApp, second));
    co_return co_await written;
}

// Runs editKey twice, so the key and the secret are read, confirmed and written separately, and
// the first write stays in place when the second dialog is cancelled.
QCoro::Task<bool> configureDavis(QWidget* context, ProviderContainer* container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<QWidget> self(context);
    const KeyField key{ApiProvider::davisApiKey, t.settingsDavisWeatherlinkApiKey(),
                       t.settingsBothApiKeyApi(), t.settingsApiKey()};
    auto first = editKey(context, container, key);
    const bool changedKey = co_await first;
    // With the widget gone there is nothing to open the second dialog on, but a change to the key
    // is still reported.
    if (!self)
        co_return changedKey;
    const KeyField secret{ApiProvider::davisApiSecret, t.settingsDavisWeatherlinkApiSecret(),
                          t.settingsApiSecretPairedApi(), t.settingsApiSecret()};
    auto second = editKey(context, container, secret);
    const bool changedSecret = co_await second;
    // Either change is enough: a saved key followed by a cancelled secret answers true.
    co_return changedKey || changedSecret;
}

} // namespace vd
