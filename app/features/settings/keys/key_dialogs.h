#pragma once

// The dialogs that enter, replace or delete the user's keys. Keys are read and written off the UI
// thread through ApiKeyStorage; a hidden field shows dots, and no key is ever logged.

#include "data/services/api_keys/public/api_provider.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>

class QWidget;

namespace vd {

class ProviderContainer;
struct Failure;

// One key's dialog.
struct KeyField {
    ApiProvider provider;
    QString title;
    QString description;
    QString fieldLabel;
    bool hidden = true;
};

// What the user is told when the keyring failed; never holds a key.
QString keyringFailureText(const Failure& failure);

// Each answers true when something was stored or deleted. The keys are reached through the
// façades of `container` (the current one when null).
QCoro::Task<bool> editKey(QWidget* context, ProviderContainer* container, KeyField field);
// Ambient Weather's two keys, set and deleted together.
QCoro::Task<bool> configureAmbient(QWidget* context, ProviderContainer* container);
// Davis WeatherLink's key, then its secret (the second dialog also after the first was cancelled).
QCoro::Task<bool> configureDavis(QWidget* context, ProviderContainer* container);

} // namespace vd
