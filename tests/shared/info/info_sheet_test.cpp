/*
 * Checks the sheet that explains a figure: how its body is cut into paragraphs, how its sources
 * are listed, and that a click on the dot opens it. The content tests build InfoSheetContent
 * directly and find its labels by object name, without showing a window. The dot opens a modal
 * dialog, so that test needs a driver to close it.
 */
#include "shared/info/info_dot.h"
#include "shared/info/info_sheet.h"

#include "support/modal_driver.h"

#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Searches the whole tree below root and gives an empty list when no label has the name.
QStringList labelTexts(QWidget* root, const QString& objectName) {
    QStringList out;
    for (auto* label : root->findChildren<QLabel*>(objectName))
        out << label->text();
    return out;
}

TEST(InfoSheet, CutsTheBodyAtBlankLinesAndShowsSourcesOnlyWhenGiven) {
    struct Case {
        QString body;
        std::vector<InfoSource> sources;
        int paragraphs;
        bool sourcesHeading;
    };
    // A single newline stays inside its paragraph, giving 1, while an empty line starts a new one,
    // giving 2. The heading is expected only in the row that has a source.
    const std::vector<Case> cases{
        {QStringLiteral("One sentence.\nStill the same paragraph."), {}, 1, false},
        {QStringLiteral("First.\n\nSecond."), {}, 2, false},
        {QStringLiteral("Only one."),
         {{QStringLiteral("Bee survey"), QStringLiteral("https://example.org")}},
         1,
         true},
    };
    for (const auto& c : cases) {
        InfoSheetContent content(QStringLiteral("Honey"), c.body, c.sources);
        EXPECT_EQ(content.findChildren<QLabel*>(QStringLiteral("infoParagraph")).size(), c.paragraphs)
            << c.body.toStdString();
        EXPECT_EQ(content.findChild<QLabel*>(QStringLiteral("infoSourcesHeading")) != nullptr,
                  c.sourcesHeading);
    }
}

TEST(InfoSheet, ShowsSourceLabelsButNotTheirAddresses) {
    InfoSheetContent content(QStringLiteral("T"), QStringLiteral("B"),
                             {{QStringLiteral("Bee survey"), QStringLiteral("https://example.org/x")},
                              {QStringLiteral("Field notes"), std::nullopt}});
    EXPECT_EQ(labelTexts(&content, QStringLiteral("infoSource")),
              (QStringList{QStringLiteral("Bee survey"), QStringLiteral("Field notes")}));
    // Goes through all labels, not just the source ones, so an address shown elsewhere in the
    // sheet is found too.
    for (auto* label : content.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(QStringLiteral("example.org")));
}

TEST(InfoDot, ClickOpensTheSheetWithItsTitle) {
    QWidget window;
    window.resize(800, 600);
    auto* dot = new InfoDot(QStringLiteral("Eggs this week"), QStringLiteral("Counted from the egg log."), {},
                            &window);
    window.show();
    EXPECT_EQ(dot->accessibleName(), QStringLiteral("About this figure"));
    // Stays empty if no dialog opens or the title label is missing, and the comparison after the
    // click then fails.
    QString seenTitle;
    test::ModalDriver driver1([&](QWidget* modal) {
        if (auto* title = modal->findChild<QLabel*>(QStringLiteral("infoTitle")))
            seenTitle = title->text();
        // Ends the modal dialog; click() below does not return before that.
        qobject_cast<QDialog*>(modal)->reject();
    });
    dot->click();
    EXPECT_EQ(seenTitle, QStringLiteral("Eggs this week"));
}

} // namespace
} // namespace vd
