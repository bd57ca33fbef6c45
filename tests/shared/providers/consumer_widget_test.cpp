#include "shared/providers/consumer_widget.h"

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

} // namespace
} // namespace vd
