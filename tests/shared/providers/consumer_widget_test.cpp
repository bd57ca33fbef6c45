#include "shared/providers/consumer_widget.h"

#include "shared/providers/consumer_ref.h"

#include "data/db/data_thread.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace vd {
namespace {

void settleConsumers() {
    for (int i = 0; i < 4; ++i) {
        DataThread::drain();
        QCoreApplication::processEvents();
    }
}

StateProvider<QString> nameProvider(QStringLiteral("name"), [](Ref&) { return QStringLiteral("Ana"); });

// Builds its label once and updates it from a listener.
class NameLabel : public ConsumerWidget {
public:
    NameLabel(ProviderContainer& container)
        : ConsumerWidget(nullptr, &container)
        , label(new QLabel(this)) {
        listen(nameProvider, [this](const AsyncValue<QString>& v) {
            ++updates;
            label->setText(v.value());
        });
    }
    QLabel* label;
    int updates = 0;
};

TEST(ConsumerWidget, ListenShowsTheCurrentStateAndUpdatesTheSameWidgets) {
    ProviderContainer container;
    auto widget = std::make_unique<NameLabel>(container);
    QLabel* label = widget->label;
    EXPECT_EQ(label->text(), QStringLiteral("Ana"));
    container.notifier(nameProvider).setState(QStringLiteral("Bea"));
    EXPECT_EQ(widget->label, label);
    EXPECT_EQ(label->text(), QStringLiteral("Bea"));
    EXPECT_EQ(widget->updates, 2);

    widget.reset();
    EXPECT_NO_THROW(container.notifier(nameProvider).setState(QStringLiteral("Cy"))); // nobody listens now
}

// The whole-content rebuild still works for small content.
class Rebuilding : public ConsumerWidget {
public:
    using ConsumerWidget::ConsumerWidget;
    QString shown;

protected:
    void rebuild() override { shown = watch(nameProvider); }
};

TEST(ConsumerWidget, WatchInRebuildStillRebuildsOncePerTurn) {
    ProviderContainer container;
    Rebuilding widget(nullptr, &container);
    settleConsumers();
    EXPECT_EQ(widget.shown, QStringLiteral("Ana"));
    const int before = widget.rebuildCount();
    container.notifier(nameProvider).setState(QStringLiteral("Bea"));
    container.notifier(nameProvider).setState(QStringLiteral("Cy"));
    settleConsumers();
    EXPECT_EQ(widget.shown, QStringLiteral("Cy"));
    EXPECT_EQ(widget.rebuildCount(), before + 1);
}

// A listener that, told the current state, leaves its provider for another (as a report's first
// page makes way for the whole) hears no more of the first.
TEST(ConsumerRef, ACancelInTheFirstCallEndsThatListeningToo) {
    ProviderContainer container;
    StateProvider<QString> other(QStringLiteral("other"), [](Ref&) { return QStringLiteral("x"); });
    ConsumerRef ref(&container);
    int firstHeard = 0;
    int otherHeard = 0;
    ref.listen(nameProvider, [&](const QString&) {
        ++firstHeard;
        ref.cancelAll();
        ref.listen(other, [&](const QString&) { ++otherHeard; });
    });
    EXPECT_EQ(firstHeard, 1);
    EXPECT_EQ(otherHeard, 1);
    container.notifier(nameProvider).setState(QStringLiteral("Bea"));
    settleConsumers();
    EXPECT_EQ(firstHeard, 1);
    container.notifier(other).setState(QStringLiteral("y"));
    settleConsumers();
    EXPECT_EQ(otherHeard, 2);
}

} // namespace
} // namespace vd
