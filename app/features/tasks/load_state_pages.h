#pragma once

#include "data/helpers/friendly_error.h"
#include "shared/providers/async_value.h"

#include <QLabel>
#include <QStackedWidget>

namespace vd {

// Shows the loading page while nothing has arrived yet and the error page (with the friendly
// text) on a failure; returns the value to show otherwise, nullptr when there is none.
template <class T>
const T* showLoadState(const AsyncValue<T>& value, QStackedWidget* stack, int loadingPage, QLabel* error,
                       int errorPage) {
    if (value.isLoading() && !value.hasValue()) {
        stack->setCurrentIndex(loadingPage);
        return nullptr;
    }
    if (value.hasError()) {
        error->setText(friendlyError(value.errorPtr()));
        stack->setCurrentIndex(errorPage);
        return nullptr;
    }
    return value.hasValue() ? &value.value() : nullptr;
}

} // namespace vd
