#include "features/reports/painted_text_block.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/wrapped_label.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {
namespace {

struct BlockText {
    QString text;
    TypeRole role;
    QColor color;
    bool oneLine = true;
    bool italic = false;
};

// A name and a count on a line, two figures over their captions, then a wrapped note: laid out of
// labels as the report did, or painted by the block.
QWidget* textBlock(bool painted, const std::vector<BlockText>& texts, QWidget* host) {
    QWidget* block = painted ? new PaintedTextBlock(host) : new QWidget(host);
    std::size_t next = 0;
    const auto item = [&]() -> std::pair<QLayoutItem*, QWidget*> {
        const BlockText& t = texts[next++];
        if (painted)
            return {
                static_cast<PaintedTextBlock*>(block)->addText(t.text, t.role, t.color, t.oneLine, t.italic),
                nullptr};
        QLabel* label = t.oneLine ? typeLabel(t.text, t.role, t.color, block, true)
                                  : typeLabel(new WrappedLabel(block), t.text, t.role, t.color);
        if (t.italic) {
            QFont italic = label->font();
            italic.setItalic(true);
            label->setFont(italic);
        }
        return {nullptr, label};
    };
    const auto addTo = [&](QBoxLayout* box, int stretch) {
        const auto [text, label] = item();
        if (label)
            return box->addWidget(label, stretch);
        box->addItem(text);
        box->setStretch(box->count() - 1, stretch);
    };
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    addTo(head, 1);
    addTo(head, 0);
    column->addLayout(head);
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(12);
    figures->setVerticalSpacing(0);
    for (int cell = 0; cell < 4; ++cell) {
        const auto [text, label] = item();
        if (label)
            figures->addWidget(label, cell % 2, cell / 2);
        else
            figures->addItem(text, cell % 2, cell / 2);
    }
    column->addLayout(figures);
    while (next < texts.size())
        addTo(column, 0);
    return block;
}

int heightFor(QWidget* block, int width) {
    return block->hasHeightForWidth() ? block->heightForWidth(width) : block->sizeHint().height();
}

// A block that paints its texts measures and looks as the labels it stands for, pixel for pixel:
// in each reading direction, wide, squeezed below its texts' widths, and taller than it needs;
// alone, or sharing its measures with a block of the same texts in other fonts and wrapping.
TEST(PaintedTextBlock, LooksAndMeasuresAsItsLabels) {
    for (const bool shared : {false, true})
        for (const char* language : {"en", "ar"}) {
            LocalizationScope::install(QString::fromLatin1(language));
            const AppLocalizations& t = AppLocalizations::ofOrTemplate();
            const ColorScheme& s = activeColorScheme();
            const std::vector<BlockText> texts{
                {QStringLiteral("The far orchard apiary"), TypeRole::titleSmall, s.onSurface},
                // An ampersand shows as a label shows it: no mark of a shortcut.
                {QStringLiteral("Smith & Sons"), TypeRole::bodySmall, s.onSurfaceVariant},
                {t.apiaryReportHiveCount(12), TypeRole::bodySmall, s.onSurfaceVariant},
                {QStringLiteral("12.5 lb"), TypeRole::titleMedium, s.onSurface},
                {t.apiaryReportHoneyPerHive(), TypeRole::labelSmall, s.onSurfaceVariant},
                {t.apiaryReportOf(3, 12), TypeRole::titleMedium, s.error},
                {t.apiaryReportHighMites(), TypeRole::labelSmall, s.onSurfaceVariant},
                {t.apiaryReportNoOutcome(), TypeRole::bodySmall, s.onSurfaceVariant, false, true},
                {t.apiaryReportByYardInfo(), TypeRole::bodySmall, s.onSurfaceVariant, false}};
            QWidget host;
            host.setLayoutDirection(QGuiApplication::layoutDirection());
            host.resize(1200, 900);
            QWidget* labels = textBlock(false, texts, &host);
            auto* painted = static_cast<PaintedTextBlock*>(textBlock(true, texts, &host));
            if (shared) {
                // The same texts in other fonts, and wrapped the other way.
                std::vector<BlockText> otherFonts = texts;
                std::vector<BlockText> otherWrapping = texts;
                for (BlockText& o : otherFonts) {
                    o.role = o.role == TypeRole::titleSmall ? TypeRole::bodySmall : TypeRole::titleSmall;
                    o.italic = !o.italic;
                }
                for (BlockText& o : otherWrapping)
                    o.oneLine = !o.oneLine;
                QWidget* others[] = {textBlock(true, otherFonts, &host),
                                     textBlock(true, otherWrapping, &host)};
                PaintedTextBlock::shareMeasures(&host);
                // Measured first, so that a box kept under the wrong font or wrapping would show.
                for (QWidget* other : others) {
                    for (const int width : {520, 300, 120})
                        heightFor(other, width);
                    other->sizeHint();
                    other->minimumSizeHint();
                    other->hide();
                }
            }
            host.show();
            QApplication::processEvents();
            EXPECT_EQ(painted->texts().size(), qsizetype(texts.size()));
            EXPECT_EQ(painted->sizeHint(), labels->sizeHint()) << language;
            EXPECT_EQ(painted->minimumSizeHint(), labels->minimumSizeHint()) << language;
            for (const int width : {520, 300, 120}) {
                const int height = heightFor(labels, width);
                EXPECT_EQ(heightFor(painted, width), height) << language << " " << width;
                for (const int taller : {0, 40}) {
                    labels->setGeometry(0, 0, width, height + taller);
                    painted->setGeometry(0, 0, width, height + taller);
                    QApplication::processEvents();
                    EXPECT_TRUE(labels->grab().toImage() == painted->grab().toImage())
                        << language << " " << width << " " << taller;
                }
                // Squeezed, a line's text is cut at its place's end, and the block says which.
                QStringList cut;
                for (QLabel* label : labels->findChildren<QLabel*>())
                    if (!label->wordWrap() && label->width() + 1 < label->sizeHint().width())
                        cut << label->text();
                EXPECT_EQ(painted->clippedTexts(), cut) << language << " " << width;
                EXPECT_EQ(cut.isEmpty(), width > 120) << language << " " << width;
            }
        }
    LocalizationScope::install(QStringLiteral("en"));
}

} // namespace
} // namespace vd
