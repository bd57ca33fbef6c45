#include "shared/reading_edge_labels.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {

namespace {

Qt::Alignment horizontal(const QLabel& label) {
    return label.alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute);
}

} // namespace

TEST(ReadingEdgeLabelsTest, LeadingLabelsStartAtTheInterfacesReadingEdge) {
    struct Case {
        const char* what;
        Qt::LayoutDirection interface;
        Qt::LayoutDirection parent; // a view kept left to right stays so
        Qt::Alignment alignment;
        Qt::Alignment expected;
    } cases[] = {
        {"English text, right to left", Qt::RightToLeft, Qt::RightToLeft, Qt::AlignLeft | Qt::AlignVCenter,
         Qt::AlignAbsolute | Qt::AlignRight},
        {"left to right", Qt::LeftToRight, Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft},
        {"centred", Qt::RightToLeft, Qt::RightToLeft, Qt::AlignCenter, Qt::AlignHCenter},
        {"trailing", Qt::RightToLeft, Qt::RightToLeft, Qt::AlignRight, Qt::AlignRight},
        {"absolute left", Qt::RightToLeft, Qt::RightToLeft, Qt::AlignAbsolute | Qt::AlignLeft,
         Qt::AlignAbsolute | Qt::AlignLeft},
        {"inside a left-to-right view", Qt::RightToLeft, Qt::LeftToRight, Qt::AlignLeft, Qt::AlignLeft},
    };
    for (const auto& c : cases) {
        QApplication::setLayoutDirection(c.interface);
        QWidget window;
        auto* view = new QWidget(&window);
        if (c.parent != c.interface)
            view->setLayoutDirection(c.parent);
        auto* label = new QLabel(QStringLiteral("Cover tender plants tonight."), view);
        label->setAlignment(c.alignment);
        placeAtReadingEdge(label);
        EXPECT_EQ(horizontal(*label), c.expected) << c.what;
        // The sentence keeps its own order: its full stop stays at its end.
        EXPECT_FALSE(label->text().isRightToLeft()) << c.what;
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST(ReadingEdgeLabelsTest, TheInstalledFilterPlacesLabelsAsTheyArePolished) {
    installReadingEdgeLabels(*qApp);
    installReadingEdgeLabels(*qApp); // once is enough; a second call adds nothing
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Title"));
    column->addWidget(label);
    label->ensurePolished();
    EXPECT_EQ(horizontal(*label), Qt::AlignAbsolute | Qt::AlignRight);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST(ReadingEdgeLabelsTest, TextFieldsAndTheirPlaceholdersStartAtTheReadingEdge) {
    struct Case {
        const char* what;
        Qt::LayoutDirection interface;
        Qt::Alignment alignment;
        bool inSpinBox;
        Qt::Alignment expected;
    } cases[] = {
        {"right to left", Qt::RightToLeft, Qt::AlignLeft | Qt::AlignVCenter, false,
         Qt::AlignAbsolute | Qt::AlignRight},
        {"left to right", Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, false, Qt::AlignLeft},
        {"centred", Qt::RightToLeft, Qt::AlignHCenter, false, Qt::AlignHCenter},
        {"a spin box's own field", Qt::RightToLeft, Qt::AlignLeft, true, Qt::AlignLeft},
    };
    for (const auto& c : cases) {
        QApplication::setLayoutDirection(c.interface);
        QWidget window;
        QSpinBox spin(&window);
        auto* edit = new QLineEdit(c.inSpinBox ? static_cast<QWidget*>(&spin) : &window);
        edit->setPlaceholderText(QStringLiteral("Search crops"));
        edit->setAlignment(c.alignment);
        placeAtReadingEdge(edit);
        EXPECT_EQ(edit->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), c.expected) << c.what;
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace vd
