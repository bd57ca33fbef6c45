#include "command_line_arguments.h"
#include "platform/plugin_registry.h"
#include "platform_plugins.h"
#include "window_geometry.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

TEST(HostWindowGeometry, ScalesByTheDpiBoundsByTheAvailableAreaAndCentres) {
    struct Case {
        QRect available;
        double dpi;
        QRect expected;
    };
    const Case cases[] = {
        {QRect(0, 0, 2560, 1600), 96, QRect(640, 400, 1280, 800)},
        {QRect(0, 0, 2560, 1600), 120, QRect(480, 300, 1600, 1000)},
        {QRect(0, 0, 2560, 1600), 144, QRect(320, 200, 1920, 1200)},
        // A panel above: the window is centred in what is left.
        {QRect(0, 32, 1920, 1048), 96, QRect(320, 156, 1280, 800)},
        // A second screen to the left of the first.
        {QRect(-1920, 0, 1920, 1080), 96, QRect(-1600, 140, 1280, 800)},
        // The offscreen screen, and a screen too small at 144 DPI: never past its edges.
        {QRect(0, 0, 800, 600), 96, QRect(0, 0, 800, 600)},
        {QRect(0, 0, 1920, 1080), 144, QRect(0, 0, 1920, 1080)},
        {QRect(0, 0, 1280, 720), 96, QRect(0, 0, 1280, 720)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hostWindowGeometry(c.available, c.dpi), c.expected) << c.dpi << " dpi";
}

std::vector<QByteArray> argumentsOf(std::vector<const char*> argv) {
    return commandLineArgumentsUtf8(static_cast<int>(argv.size()), argv.data());
}

TEST(HostArguments, AfterTheProgramInOrderAndOneThatIsNotUtf8Empty) {
    EXPECT_TRUE(argumentsOf({"/opt/verdamira/verdamira"}).empty());
    EXPECT_TRUE(commandLineArgumentsUtf8(0, nullptr).empty());
    EXPECT_EQ(argumentsOf({"verdamira", "plain", "with a blank"}),
              (std::vector<QByteArray>{"plain", "with a blank"}));
    EXPECT_EQ(argumentsOf({"verdamira", "verdamira://plant/7", "\xff\xfe",
                           "Gr\xc3\xbc\xc3\x9f"
                           "e"}),
              (std::vector<QByteArray>{"verdamira://plant/7", "",
                                       "Gr\xc3\xbc\xc3\x9f"
                                       "e"}));
    // Cut in the middle of a character.
    EXPECT_EQ(argumentsOf({"verdamira", "Gr\xc3"}), (std::vector<QByteArray>{""}));
}

struct First {
    virtual ~First() = default;
};
struct Second {
    virtual ~Second() = default;
};
struct Third {
    virtual ~Third() = default;
};

TEST(HostPlugins, RegisteredInOrderAndOneThatCannotStartIsLeftOut) {
    vd::PluginRegistry registry;
    QStringList failures;
    const QStringList registered = registerInOrder(
        registry,
        {
            {QStringLiteral("first"), [](vd::PluginRegistry& r) { r.add<First>(std::make_shared<First>()); }},
            {QStringLiteral("second"),
             [](vd::PluginRegistry&) -> void { throw std::runtime_error("no session bus"); }},
            {QStringLiteral("third"), [](vd::PluginRegistry& r) { r.add<Third>(std::make_shared<Third>()); }},
        },
        [&](const QString& name, const QString& reason) { failures << name + u':' + reason; });
    EXPECT_EQ(registered, (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
    EXPECT_EQ(failures, QStringList{QStringLiteral("second:no session bus")});
    EXPECT_TRUE(registry.has<First>());
    EXPECT_FALSE(registry.has<Second>());
    EXPECT_TRUE(registry.has<Third>());
}

QString programPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../verdamira"));
}

// A user's session in `home`, offscreen and without a session bus; the program closes its window
// once shown.
QProcessEnvironment sessionIn(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + home.filePath("no-bus"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VERDAMIRA_HOST_TRACE"), QStringLiteral("close"));
    return env;
}

// The program itself, offscreen and without a session bus, started the way a user starts it.
TEST(HostProgram, ShowsItsWindowWithoutASessionBusAndEndsWithZeroWhenClosed) {
    const QString program = programPath();
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    QProcess child;
    child.setProcessEnvironment(sessionIn(home));
    child.start(program, {QStringLiteral("plain"), QStringLiteral("with a blank")});
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool ended = child.waitForFinished(60000);
    if (!ended)
        child.kill();
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    ASSERT_TRUE(ended) << out.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "plugins preferences,folders,pickers,secrets,location,notifications,dns-sd,share,url-launcher")))
        << out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("arguments 2 ") +
                               QString::fromLatin1(QByteArray("plain").toHex()) + u',' +
                               QString::fromLatin1(QByteArray("with a blank").toHex())))
        << out.toStdString();
    // The offscreen screen is 800 x 600: the window starts at its corner and is no wider. (Its
    // height still follows the first page's minimum height, which the host does not yet bound.)
    EXPECT_TRUE(out.contains(QStringLiteral("geometry 0 0 800 "))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(" visible 1"))) << out.toStdString();
}

// A first start writes the garden file, the crash log and the settings: each only its owner can
// read, in folders only its owner can enter, under the umask most desktops run with.
TEST(HostProgram, WhatAStartWritesOnlyItsOwnerCanRead) {
    const QString program = programPath();
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess child;
    child.setProcessEnvironment(sessionIn(home));
    const mode_t umaskBefore = ::umask(022);
    child.start(program);
    ::umask(umaskBefore);
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool ended = child.waitForFinished(60000);
    if (!ended)
        child.kill();
    ASSERT_TRUE(ended);

    QStringList written;
    QStringList open;
    QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The program's own folders (and the settings' organisation folder), not the session's.
        if (!path.mid(home.path().size()).contains(QStringLiteral("verdamira"), Qt::CaseInsensitive))
            continue;
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        if (S_ISSOCK(info.st_mode))
            continue; // the single-instance socket, in the user's own runtime folder
        written << QFileInfo(path).fileName();
        const mode_t expected = S_ISDIR(info.st_mode) ? 0700 : 0600;
        if ((info.st_mode & 07777) != expected)
            open << QStringLiteral("%1 %2").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0')).arg(path);
    }
    EXPECT_TRUE(written.contains(QStringLiteral("Verdamira.conf"))) << written.join(u' ').toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("garden.sqlite"))) << written.join(u' ').toStdString();
    EXPECT_EQ(open.join(u'\n').toStdString(), "");
}

} // namespace
