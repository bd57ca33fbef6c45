#pragma once

#include "data/api/result.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/failure_reason.h"
#include "shared/sheet_answer.h"
#include "shared/snack_bar.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vd {

class RecommendationApi;

// The frame of a recommendation card's tuning sheet: its title over the choices a sheet adds,
// then the error line and CANCEL / SAVE. SAVE writes through `write`; a failed write keeps the
// sheet open with the choices and says why.
class AnimalPrefsSheet : public QWidget {
    Q_OBJECT
public:
    // `name` starts the object names ("poultryPrefs": "poultryPrefsSheet", "poultryPrefsSave").
    AnimalPrefsSheet(const QString& name, std::shared_ptr<RecommendationApi> recommendation,
                     QWidget* parent = nullptr);

Q_SIGNALS:
    void finished(bool saved);

protected:
    const RecommendationApi& recommendation() const { return *m_recommendation; }
    QVBoxLayout* column() const { return m_column; }
    QLabel* errorLabel() const { return m_error; }
    // After the choices: the error line and the buttons.
    void addButtons();
    virtual QFuture<Result<void>> write() = 0;

private:
    void save();

    QString m_name;
    std::shared_ptr<RecommendationApi> m_recommendation;
    QVBoxLayout* m_column;
    bool m_saving = false;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
};

// Opens the tuning sheet over the stored preferences and calls `onSaved` after a save; a failed
// read says so and opens nothing.
template <class Prefs>
void tuneAnimalPrefs(QWidget* card, QFuture<Result<Prefs>> loading,
                     std::function<AnimalPrefsSheet*(const Prefs&)> makeSheet,
                     std::function<void()> onSaved) {
    whenAnswered(
        card, std::move(loading),
        [card, makeSheet = std::move(makeSheet), onSaved = std::move(onSaved)](Result<Prefs> loaded) {
            if (!loaded.ok()) {
                showSnackBarNow(
                    SnackBarMessenger::root(),
                    AppLocalizations::ofOrTemplate().stockPrefsLoadFailed(readFailedText(loaded.failure())));
                return;
            }
            QPointer<QWidget> self(card);
            const auto saved = askInSheet(card, makeSheet(loaded.value()), &AnimalPrefsSheet::finished);
            if (self && saved && *saved)
                onSaved();
        });
}

} // namespace vd
