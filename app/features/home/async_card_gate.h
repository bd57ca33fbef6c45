#pragma once

#include "shared/providers/async_value.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vd {

class CardLoadError;

// What a dashboard card shows for the state of its provider: nothing until the first value,
// the card (or nothing, when the value leaves nothing to show), or the load-error card with
// "Retry". While the provider computes again (a Retry, a write it follows) the gate keeps what
// it shows, so the card changes in place once the new value comes.
class AsyncCardGate : public QWidget {
    Q_OBJECT
public:
    enum class Showing { nothing, card, error };

    // `card` is the card the gate shows; it takes it over.
    AsyncCardGate(const QString& title, std::function<void()> retry, QWidget* card,
                  QWidget* parent = nullptr);

    // `fill` puts the value into the card and says whether there is anything to show.
    template <class T> void present(const AsyncValue<T>& value, const std::function<bool(const T&)>& fill) {
        if (value.isLoading())
            return;
        if (value.hasError()) {
            qDebug().noquote() << m_title + QStringLiteral(" dashboard card failed to load: ") +
                                      value.errorText() + u'\n' + value.stackTrace();
            setShowing(Showing::error);
            return;
        }
        setShowing(fill(value.value()) ? Showing::card : Showing::nothing);
    }

    Showing showing() const { return m_showing; }
    QWidget* card() const { return m_card; }

private:
    void setShowing(Showing showing);

    QString m_title;
    std::function<void()> m_retry;
    QWidget* m_card;
    CardLoadError* m_error = nullptr;
    Showing m_showing = Showing::nothing;
};

} // namespace vd
