#include "shared/wrapped_label.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <gtest/gtest.h>

namespace vd {
namespace {

// A label of each kind set up alike: the wrapped label must measure exactly as QLabel does, or
// the layouts it stands in would move.
struct LabelSetup {
    const char* what;
    void (*apply)(QLabel&);
};

void setUpLabel(QLabel& label, const QString& text, const QFont& font, Qt::Alignment alignment,
                const LabelSetup& setup) {
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    label.setFont(font);
    label.setAlignment(alignment);
    label.setText(text);
    setup.apply(label);
}

::testing::AssertionResult labelsMeasureAlike(QLabel& plain, WrappedLabel& wrapped) {
    if (plain.sizeHint() != wrapped.sizeHint())
        return ::testing::AssertionFailure()
               << "size hint " << plain.sizeHint().width() << "x" << plain.sizeHint().height() << " vs "
               << wrapped.sizeHint().width() << "x" << wrapped.sizeHint().height();
    if (plain.minimumSizeHint() != wrapped.minimumSizeHint())
        return ::testing::AssertionFailure()
               << "minimum " << plain.minimumSizeHint().width() << "x" << plain.minimumSizeHint().height()
               << " vs " << wrapped.minimumSizeHint().width() << "x" << wrapped.minimumSizeHint().height();
    for (const int width : {0, 1, 37, 90, 150, 233, 320, 481, 688, 1200}) {
        // Asked twice: the second answer comes from what the label remembers.
        for (int again = 0; again < 2; ++again)
            if (plain.heightForWidth(width) != wrapped.heightForWidth(width))
                return ::testing::AssertionFailure()
                       << "height at " << width << ": " << plain.heightForWidth(width) << " vs "
                       << wrapped.heightForWidth(width);
    }
    return ::testing::AssertionSuccess();
}

TEST(WrappedLabelTest, MeasuresAsQLabelDoes) {
    const QString texts[] = {
        QStringLiteral("Which stage you're in is estimated from your planting date and the crop's typical "
                       "days-to-maturity — an approximation, not from observing flowering."),
        QStringLiteral("NOW"),
        QString(),
        QStringLiteral("supercalifragilisticexpialidocious and a short tail"),
        QStringLiteral("Fed 2 times in 2026 · ≈0.45 lb N"),
        QStringLiteral("First line\nand a second, longer line\r\nthird"),
        QStringLiteral("ends with a break\n"),
        QStringLiteral("   spaced   out   "),
        QStringLiteral("Seedlings 🌱 sprout"),
        QStringLiteral("سماد متوازن للطماطم في مرحلة الإثمار"),
        QStringLiteral("Balanced N-P-K تسميد 10-10-10 عند الزراعة"),
        QStringLiteral("Salt & pepper"),
    };
    QFont small;
    small.setPixelSize(12);
    QFont spaced;
    spaced.setPixelSize(11);
    spaced.setWeight(QFont::DemiBold);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    QFont large;
    large.setPixelSize(22);
    large.setItalic(true);
    const QFont fonts[] = {small, spaced, large};
    const Qt::Alignment alignments[] = {
        Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter,
        Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter,
        Qt::AlignLeft | Qt::AlignVCenter, // flips for right-to-left text
        Qt::AlignHCenter | Qt::AlignTop,
        Qt::AlignRight | Qt::AlignBottom,
    };
    const LabelSetup setups[] = {
        {"as made", [](QLabel&) {}},
        {"margin and indent",
         [](QLabel& l) {
             l.setMargin(3);
             l.setIndent(5);
         }},
        {"contents margins", [](QLabel& l) { l.setContentsMargins(2, 4, 6, 8); }},
        {"a minimum width", [](QLabel& l) { l.setMinimumWidth(120); }},
        {"a maximum width", [](QLabel& l) { l.setMaximumWidth(200); }},
        {"a frame", [](QLabel& l) { l.setFrameShape(QFrame::Box); }},
    };
    for (const QString& text : texts)
        for (const QFont& font : fonts)
            for (const Qt::Alignment alignment : alignments)
                for (const LabelSetup& setup : setups) {
                    QLabel plain;
                    WrappedLabel wrapped;
                    setUpLabel(plain, text, font, alignment, setup);
                    setUpLabel(wrapped, text, font, alignment, setup);
                    EXPECT_TRUE(labelsMeasureAlike(plain, wrapped))
                        << setup.what << ", alignment " << int(alignment) << ", " << font.pixelSize()
                        << " px: \"" << text.toStdString() << "\"";
                }
}

QImage paintedLabel(QLabel& label, const QSize& size) {
    label.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

TEST(WrappedLabelTest, PaintsAsQLabelDoes) {
    const QString texts[] = {
        QStringLiteral("Which stage you're in is estimated from your planting date and the crop's typical "
                       "days-to-maturity — an approximation, not from observing flowering."),
        QStringLiteral("NOW"),
        QStringLiteral("First line\nand a second, longer line"),
        QStringLiteral("   spaced   out   "),
        QStringLiteral("Seedlings 🌱 sprout"),
        QStringLiteral("Balanced N-P-K تسميد 10-10-10 عند الزراعة"),
        QStringLiteral("سماد متوازن للطماطم"), // right to left: left to QLabel
    };
    QFont font;
    font.setPixelSize(13);
    const Qt::Alignment alignments[] = {
        Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter,
        Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter,
        Qt::AlignHCenter | Qt::AlignTop,
        Qt::AlignLeft | Qt::AlignBottom,
    };
    const LabelSetup setups[] = {
        {"as made", [](QLabel&) {}},
        {"margin and indent",
         [](QLabel& l) {
             l.setMargin(3);
             l.setIndent(5);
         }},
        {"a frame", [](QLabel& l) { l.setFrameShape(QFrame::Box); }},
        {"a colour of its own",
         [](QLabel& l) {
             QPalette p = l.palette();
             p.setColor(QPalette::WindowText, QColor(0x4f, 0x7c, 0x3f));
             l.setPalette(p);
         }},
        {"disabled, left to QLabel", [](QLabel& l) { l.setEnabled(false); }},
    };
    // Under a style sheet, as the application runs, and without one.
    const QString before = qApp->styleSheet();
    for (const QString& sheet : {QString(), QStringLiteral("QLabel { color: #205020; }")}) {
        qApp->setStyleSheet(sheet);
        for (const QString& text : texts)
            for (const Qt::Alignment alignment : alignments)
                for (const LabelSetup& setup : setups) {
                    QLabel plain;
                    WrappedLabel wrapped;
                    setUpLabel(plain, text, font, alignment, setup);
                    setUpLabel(wrapped, text, font, alignment, setup);
                    for (const int width : {60, 180, 400}) {
                        const int height = plain.heightForWidth(width);
                        // Its own height, a taller box and one too short for the text.
                        for (const int tall : {height, height + 17, height / 2}) {
                            const QSize size(width, std::max(tall, 1));
                            EXPECT_EQ(paintedLabel(plain, size), paintedLabel(wrapped, size))
                                << setup.what << ", alignment " << int(alignment) << ", " << width << "x"
                                << size.height() << (sheet.isEmpty() ? "" : ", style sheet") << ": \""
                                << text.toStdString() << "\"";
                        }
                    }
                }
    }
    qApp->setStyleSheet(before);
}

TEST(WrappedLabelTest, ChangesAreMeasuredAfresh) {
    using Change = void (*)(QLabel&);
    const struct {
        const char* what;
        Change change;
    } changes[] = {
        {"a longer text",
         [](QLabel& l) {
             l.setText(QStringLiteral("A much longer text that no longer fits on one line of the label"));
         }},
        {"a larger font",
         [](QLabel& l) {
             QFont f = l.font();
             f.setPixelSize(20);
             l.setFont(f);
         }},
        {"contents margins", [](QLabel& l) { l.setContentsMargins(10, 10, 10, 10); }},
        {"a margin", [](QLabel& l) { l.setMargin(6); }},
        {"an indent", [](QLabel& l) { l.setIndent(12); }},
        {"centred", [](QLabel& l) { l.setAlignment(Qt::AlignCenter); }},
        {"emptied, left to QLabel", [](QLabel& l) { l.setText(QString()); }},
        {"selectable, left to QLabel",
         [](QLabel& l) {
             l.setText(QStringLiteral("Selectable text that wraps over more than one line"));
             l.setTextInteractionFlags(Qt::TextSelectableByMouse);
         }},
        {"rich text, left to QLabel",
         [](QLabel& l) {
             l.setTextInteractionFlags(Qt::NoTextInteraction);
             l.setTextFormat(Qt::AutoText);
             l.setText(QStringLiteral("<b>Bold</b> and a much longer tail that wraps"));
         }},
        {"a tab, left to QLabel",
         [](QLabel& l) {
             l.setTextFormat(Qt::PlainText);
             l.setText(QStringLiteral("Tab\tstop and a much longer tail"));
         }},
        {"not wrapped, left to QLabel", [](QLabel& l) { l.setWordWrap(false); }},
    };
    QFont font;
    font.setPixelSize(14);
    const LabelSetup asMade{"as made", [](QLabel&) {}};
    WrappedLabel wrapped;
    setUpLabel(wrapped, QStringLiteral("Short"), font, Qt::AlignLeft | Qt::AlignVCenter, asMade);
    const int oneLine = wrapped.heightForWidth(150);
    std::vector<Change> done;
    for (const auto& c : changes) {
        c.change(wrapped);
        done.push_back(c.change);
        // Compared with a label made with every change so far: QLabel itself keeps some sizes
        // past a change of its interaction flags.
        QLabel plain;
        setUpLabel(plain, QStringLiteral("Short"), font, Qt::AlignLeft | Qt::AlignVCenter, asMade);
        for (const Change change : done)
            change(plain);
        EXPECT_TRUE(labelsMeasureAlike(plain, wrapped)) << "after " << c.what;
        if (done.size() == 1) {
            EXPECT_NE(wrapped.heightForWidth(150), oneLine) << "the first answer is not kept past its text";
        }
    }
}

} // namespace
} // namespace vd
