#include <QTest>

#include "cli/commandline.h"
#include "common/defaults.h"

using namespace Lumisong;
using namespace Qt::StringLiterals;
using Mode = CommandLine::Mode;

class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void modes_data();
    void modes();
    void siteBase_data();
    void siteBase();
    void defaultsAndUpdateUrl();
    void toolkitOptionsAreSetAside_data();
    void toolkitOptionsAreSetAside();
    void connections_data();
    void connections();
    void formatAndArchive_data();
    void formatAndArchive();
};

void tst_CommandLine::modes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("json");

    QTest::newRow("nothing") << QStringList{} << Mode::Window << false;
    QTest::newRow("site only") << QStringList{u"--site"_s, u"http://127.0.0.1:9"_s} << Mode::Window
                               << false;
    QTest::newRow("list") << QStringList{u"--site"_s, u"http://a.example"_s, u"--list"_s} << Mode::List
                          << false;
    QTest::newRow("list json") << QStringList{u"--list"_s, u"--json"_s} << Mode::List << true;
    QTest::newRow("json alone") << QStringList{u"--json"_s} << Mode::Error << false;
    QTest::newRow("export all") << QStringList{u"--export"_s, u"a.lst"_s, u"--all"_s} << Mode::Export
                                << false;
    QTest::newRow("export songs")
        << QStringList{u"--export"_s, u"a.lst"_s, u"--songs"_s, u"1,3-4"_s} << Mode::Export << false;
    QTest::newRow("export without songs") << QStringList{u"--export"_s, u"a.lst"_s} << Mode::Error
                                          << false;
    QTest::newRow("export with all and songs")
        << QStringList{u"--export"_s, u"a.lst"_s, u"--all"_s, u"--songs"_s, u"1"_s} << Mode::Error
        << false;
    QTest::newRow("all without export") << QStringList{u"--all"_s} << Mode::Error << false;
    QTest::newRow("export and list")
        << QStringList{u"--list"_s, u"--export"_s, u"a.lst"_s, u"--all"_s} << Mode::Error << false;
    QTest::newRow("help") << QStringList{u"--help"_s} << Mode::Help << false;
    QTest::newRow("-h beats errors later") << QStringList{u"-h"_s, u"--list"_s} << Mode::Help << false;
    QTest::newRow("version") << QStringList{u"--version"_s} << Mode::Version << false;
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << Mode::Error << false;
    QTest::newRow("stray argument") << QStringList{u"songs.lst"_s} << Mode::Error << false;
    QTest::newRow("site without value") << QStringList{u"--list"_s, u"--site"_s} << Mode::Error << false;
    QTest::newRow("bad site in list mode")
        << QStringList{u"--list"_s, u"--site"_s, u"http://a.example/new"_s} << Mode::Error << false;
    QTest::newRow("bad update url") << QStringList{u"--update-url"_s, u"version.html"_s} << Mode::Error
                                    << false;
    const QStringList sendTo{u"--send-to"_s, u"http://127.0.0.1:6800/jsonrpc"_s};
    QTest::newRow("send to") << sendTo + QStringList{u"--all"_s, u"--dir"_s, u"/srv"_s, u"--archive=a"_s,
                                                     u"--rpc-secret-file"_s, u"f"_s, u"--connections=2"_s}
                             << Mode::SendTo << false;
    QTest::newRow("send to without songs") << sendTo << Mode::Error << false;
    QTest::newRow("send to and export") << sendTo + QStringList{u"--all"_s, u"--export"_s, u"a"_s}
                                        << Mode::Error << false;
    QTest::newRow("send to ftp") << QStringList{u"--send-to"_s, u"ftp://a.example"_s, u"--all"_s}
                                 << Mode::Error << false;
    QTest::newRow("format with send to") << sendTo + QStringList{u"--all"_s, u"--format=urls"_s}
                                         << Mode::Error << false;
    QTest::newRow("dir with export") << QStringList{u"--export"_s, u"a"_s, u"--all"_s, u"--dir"_s, u"d"_s}
                                     << Mode::Error << false;
    const QStringList download{u"--download"_s, u"songs"_s};
    QTest::newRow("download") << download + QStringList{u"--songs"_s, u"1-3"_s, u"--archive=a"_s,
                                                        u"--no-tags"_s, u"--connections=2"_s, u"--streams=8"_s}
                              << Mode::Download << false;
    QTest::newRow("download without songs") << download << Mode::Error << false;
    QTest::newRow("download and export") << download + QStringList{u"--all"_s, u"--export"_s, u"a"_s}
                                         << Mode::Error << false;
    QTest::newRow("download and send to") << download + sendTo + QStringList{u"--all"_s} << Mode::Error
                                          << false;
    QTest::newRow("no-tags with export") << QStringList{u"--export"_s, u"a"_s, u"--all"_s, u"--no-tags"_s}
                                         << Mode::Error << false;
    QTest::newRow("format with download") << download + QStringList{u"--all"_s, u"--format=urls"_s}
                                          << Mode::Error << false;
    QTest::newRow("download with check-update") << download + QStringList{u"--all"_s, u"--check-update"_s}
                                                << Mode::Error << false;
    // A secret on the command line is refused without repeating it.
    QTest::newRow("secret given inline") << sendTo + QStringList{u"--all"_s, u"--rpc-secret=hunter2"_s}
                                         << Mode::Error << false;
    QTest::newRow("secret in the address")
        << QStringList{u"--send-to"_s, u"http://token:hunter2@127.0.0.1:6800/jsonrpc"_s, u"--all"_s}
        << Mode::Error << false;
    QTest::newRow("secret given apart") << sendTo + QStringList{u"--rpc-secret"_s, u"hunter2"_s, u"--all"_s}
                                        << Mode::Error << false;
}

void tst_CommandLine::modes()
{
    QFETCH(QStringList, args);
    QFETCH(Mode, mode);
    QFETCH(bool, json);
    CommandLine cl;
    cl.parse(QStringList{u"lumisong"_s} + args);
    QCOMPARE(cl.mode(), mode);
    QCOMPARE(cl.json(), json);
    QCOMPARE(cl.needsDisplay(), mode == Mode::Window);
    QCOMPARE(cl.errorText().isEmpty(), mode != Mode::Error);
    QVERIFY(!cl.errorText().contains(u"hunter2"_s));
}

void tst_CommandLine::siteBase_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("base"); // empty: refused

    QTest::newRow("host and port") << u"http://127.0.0.1:8080"_s << u"http://127.0.0.1:8080"_s;
    QTest::newRow("trailing slash dropped") << u"http://127.0.0.1:8080/"_s << u"http://127.0.0.1:8080"_s;
    QTest::newRow("https, no port") << u"https://songs.example"_s << u"https://songs.example"_s;
    QTest::newRow("scheme and host lower-cased") << u"HTTP://Songs.Example:81"_s
                                                 << u"http://songs.example:81"_s;
    QTest::newRow("ipv6") << u"http://[::1]:8080"_s << u"http://[::1]:8080"_s;
    QTest::newRow("path") << u"http://songs.example/new"_s << u""_s;
    QTest::newRow("query") << u"http://songs.example/?a=1"_s << u""_s;
    QTest::newRow("fragment") << u"http://songs.example#top"_s << u""_s;
    QTest::newRow("user") << u"http://me@songs.example"_s << u""_s;
    QTest::newRow("user and password") << u"http://me:hunter2@songs.example"_s << u""_s;
    QTest::newRow("password, bad port") << u"http://me:hunter2@songs.example:99999"_s << u""_s;
    QTest::newRow("ftp") << u"ftp://songs.example"_s << u""_s;
    QTest::newRow("file") << u"file:///tmp"_s << u""_s;
    QTest::newRow("no scheme") << u"songs.example"_s << u""_s;
    QTest::newRow("no host") << u"http://"_s << u""_s;
    QTest::newRow("bad port") << u"http://songs.example:99999"_s << u""_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void tst_CommandLine::siteBase()
{
    QFETCH(QString, given);
    QFETCH(QString, base);
    QString error;
    QCOMPARE(CommandLine::normaliseSiteBase(given, &error), base);
    QCOMPARE(error.isEmpty(), !base.isEmpty());
    QVERIFY2(!error.contains(u"hunter2"_s), qPrintable(error)); // shown as user:***@

    CommandLine cl;
    cl.parse({u"lumisong"_s, u"--site"_s, given, u"--list"_s});
    QCOMPARE(cl.mode(), base.isEmpty() ? Mode::Error : Mode::List);
    if (!base.isEmpty())
        QCOMPARE(cl.siteBase(), base);
}

void tst_CommandLine::defaultsAndUpdateUrl()
{
    CommandLine cl;
    cl.parse({u"lumisong"_s});
    QCOMPARE(cl.siteBase(), Defaults::SiteBase.toString());
    QCOMPARE(cl.updateUrl(), Defaults::UpdateUrl.toString());
    QString error;
    QCOMPARE(CommandLine::normaliseSiteBase(Defaults::SiteBase.toString(), &error),
             Defaults::SiteBase.toString());

    cl.parse({u"lumisong"_s, u"--update-url"_s, u"http://127.0.0.1:1/v.html?x=1"_s});
    QCOMPARE(cl.mode(), Mode::Window);
    QCOMPARE(cl.updateUrl(), u"http://127.0.0.1:1/v.html?x=1"_s);
    QVERIFY(CommandLine::versionText().endsWith(u"1.1.0"_s));
    QVERIFY(cl.helpText().contains(u"--site"_s));
}

void tst_CommandLine::toolkitOptionsAreSetAside_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("none") << QStringList{u"lumisong"_s, u"--list"_s} << QStringList{u"lumisong"_s, u"--list"_s};
    QTest::newRow("platform value") << QStringList{u"lumisong"_s, u"-platform"_s, u"offscreen"_s, u"--list"_s}
                                    << QStringList{u"lumisong"_s, u"--list"_s};
    QTest::newRow("inline value") << QStringList{u"lumisong"_s, u"-style=fusion"_s, u"-reverse"_s}
                                  << QStringList{u"lumisong"_s};
    QTest::newRow("own options stay")
        << QStringList{u"lumisong"_s, u"--site"_s, u"http://h"_s, u"--json"_s}
        << QStringList{u"lumisong"_s, u"--site"_s, u"http://h"_s, u"--json"_s};
}

void tst_CommandLine::toolkitOptionsAreSetAside()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, kept);
    QCOMPARE(CommandLine::withoutToolkitOptions(args), kept);
}

void tst_CommandLine::connections_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("connections"); // -1: a usage error
    const QStringList exportAll{u"--export"_s, u"a.lst"_s, u"--all"_s};
    QTest::newRow("not given") << exportAll << 0;
    QTest::newRow("one") << exportAll + QStringList{u"--connections"_s, u"1"_s} << 1;
    QTest::newRow("sixteen") << exportAll + QStringList{u"--connections=16"_s} << 16;
    QTest::newRow("zero") << exportAll + QStringList{u"--connections"_s, u"0"_s} << -1;
    QTest::newRow("seventeen") << exportAll + QStringList{u"--connections"_s, u"17"_s} << -1;
    QTest::newRow("negative") << exportAll + QStringList{u"--connections=-4"_s} << -1;
    QTest::newRow("not a number") << exportAll + QStringList{u"--connections"_s, u"four"_s} << -1;
    QTest::newRow("no value") << exportAll + QStringList{u"--connections"_s} << -1;
    QTest::newRow("without export") << QStringList{u"--list"_s, u"--connections"_s, u"2"_s} << -1;
    // --streams: the same rules, up to 100.
    QTest::newRow("streams 100") << exportAll + QStringList{u"--streams=100"_s} << 100;
    QTest::newRow("streams 101") << exportAll + QStringList{u"--streams=101"_s} << -1;
    QTest::newRow("streams 0") << exportAll + QStringList{u"--streams"_s, u"0"_s} << -1;
    QTest::newRow("streams without export") << QStringList{u"--list"_s, u"--streams=2"_s} << -1;
}

void tst_CommandLine::connections()
{
    QFETCH(QStringList, args);
    QFETCH(int, connections);
    CommandLine commandLine;
    commandLine.parse(QStringList{u"lumisong"_s} + args);
    if (connections < 0) {
        QCOMPARE(commandLine.mode(), Mode::Error);
        QVERIFY(!commandLine.errorText().isEmpty());
        return;
    }
    QCOMPARE(commandLine.mode(), Mode::Export);
    const bool streams = QByteArray(QTest::currentDataTag()).startsWith("streams");
    QCOMPARE(streams ? commandLine.streams() : commandLine.connections(), connections);
}

void tst_CommandLine::formatAndArchive_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("format"); // empty: a usage error
    QTest::addColumn<QString>("archive");
    const QStringList exportAll{u"--export"_s, u"a.lst"_s, u"--all"_s};
    QTest::newRow("neither") << exportAll << u"lst"_s << QString();
    for (const QString &name : ListFormats::names())
        QTest::addRow("--format %s", qPrintable(name))
            << exportAll + QStringList{u"--format"_s, name} << name << QString();
    QTest::newRow("unknown format") << exportAll + QStringList{u"--format=m3u"_s} << QString() << QString();
    QTest::newRow("format in capitals") << exportAll + QStringList{u"--format=JSON"_s} << QString()
                                        << QString();
    QTest::newRow("format without export")
        << QStringList{u"--list"_s, u"--format"_s, u"json"_s} << QString() << QString();
    QTest::newRow("archive") << exportAll + QStringList{u"--archive"_s, u"done.txt"_s} << u"lst"_s
                             << u"done.txt"_s;
    QTest::newRow("archive and format")
        << exportAll + QStringList{u"--archive=done.txt"_s, u"--format=aria2"_s} << u"aria2"_s
        << u"done.txt"_s;
    QTest::newRow("archive without export") << QStringList{u"--archive"_s, u"done.txt"_s} << QString()
                                            << QString();
    QTest::newRow("empty archive name") << exportAll + QStringList{u"--archive="_s} << QString()
                                        << QString();
    QTest::newRow("archive is the list")
        << exportAll + QStringList{u"--archive"_s, u"./a.lst"_s} << QString() << QString();
    QTest::newRow("with --check-update")
        << QStringList{u"--check-update"_s, u"--format"_s, u"urls"_s} << QString() << QString();
}

void tst_CommandLine::formatAndArchive()
{
    QFETCH(QStringList, args);
    QFETCH(QString, format);
    QFETCH(QString, archive);
    CommandLine commandLine;
    commandLine.parse(QStringList{u"lumisong"_s} + args);
    if (format.isEmpty()) {
        QCOMPARE(commandLine.mode(), Mode::Error);
        QVERIFY(!commandLine.errorText().isEmpty());
        return;
    }
    QCOMPARE(commandLine.mode(), Mode::Export);
    QCOMPARE(ListFormats::name(commandLine.exportFormat()), format);
    QCOMPARE(commandLine.archiveFile(), archive);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
