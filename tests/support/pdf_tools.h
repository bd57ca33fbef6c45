#pragma once

// The poppler command-line tools (scripts/install-deps.sh installs poppler-utils) over a PDF held
// in memory, for the tests of the PDF reports:
//   if (!test::pdfToolsPresent({"pdfinfo", "pdftotext"})) GTEST_SKIP();
//   const QString text = test::pdfToolOutput("pdftotext", bytes, dir.path(), {"-layout"});
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace vd::test {

// Whether every one of the tools is on the PATH.
inline bool pdfToolsPresent(std::initializer_list<const char*> tools) {
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

// Runs `program` over `pdf`, written into `folder`; its standard output (pdftotext writes the text
// there, pdftoppm writes its pages into `folder` as "page-N"). Ligatures and joined Arabic letters
// come back as their presentation forms: `raw` keeps them, else they are unfolded.
inline QString pdfToolOutput(const char* program, const QByteArray& pdf, const QString& folder,
                             QStringList args = {}, bool raw = false) {
    const QString path = QDir(folder).filePath(QStringLiteral("document.pdf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(pdf);
    f.close();
    args << path;
    if (qstrcmp(program, "pdftotext") == 0)
        args << QStringLiteral("-");
    if (qstrcmp(program, "pdftoppm") == 0)
        args << QDir(folder).filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QString::fromLatin1(program), args);
    p.waitForFinished(60'000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return raw ? out : out.normalized(QString::NormalizationForm_KC);
}

// The pages pdfinfo counts in `pdf`; -1 when it says none.
inline int pdfPageCount(const QByteArray& pdf, const QString& folder) {
    const auto m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfToolOutput("pdfinfo", pdf, folder));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace vd::test
