// Outside files read by lignovar-cli: a workbook GDAL finds damaged, and GIS
// files made to do harm: a coordinate system
// fetched from an address, a GML schema of a web service, a GeoPackage view
// over a virtual table that reads a file of the disk, a grid outside PROJ's
// data. None reaches the network (a listener on 127.0.0.1 stands for it),
// none makes the program open or write another file, and each that would
// need one is refused.

#include "tests/cli/CliInputs.h"
#include "tests/sheets/SheetTestSupport.h"
#include "tests/support/CliProcess.h"
#include "tests/support/GisFiles.h"
#include "tests/support/LignovarTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lignovar::testing {
namespace {

// A square of about 0.6 km² near (0, 0), as GeoJSON coordinates.
const char* const square = "[[[0,0],[0.01,0],[0.01,0.01],[0,0.01],[0,0]]]";

// A TCP listener on 127.0.0.1 at a port the system chose: a connection to it
// waits in its queue until accepted.
class LocalListener {
public:
    LocalListener()
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(socket_, 16) != 0
            || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~LocalListener()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // 0 when it could not listen.
    int port() const { return port_; }
    // Whether a connection came since the last call.
    bool connected()
    {
        bool any = false;
        for (int accepted; (accepted = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            any = true;
            ::close(accepted);
        }
        return any;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

struct HostileFile {
    const char* name;
    QString path;
    int exitCode;
    const char* message; // a part of standard error
    // Whether the run opens no file of the folder but the input and its
    // companions (its name and more).
    bool onlyTheInput = true;
};

class CliOutsideFiles : public LignovarTest {
protected:
    void SetUp() override
    {
        LignovarTest::SetUp();
        ASSERT_NE(listener_.port(), 0) << "cannot listen on 127.0.0.1";
        folder_ = scratchDirectory();
        bait_ = QDir(folder_).filePath(QStringLiteral("secret.txt"));
        QFile secret(bait_);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("root:x:0:0:secret-user-name:/root:/bin/bash\n");
    }

    QString address(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(listener_.port()).arg(QLatin1String(path));
    }

    QString writing(const QString& name, const QString& text) const
    {
        const QString path = QDir(folder_).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text.toUtf8());
        return path;
    }

    // A GeoJSON polygon whose "crs" member is given.
    QString geojson(const QString& name, const QString& crs) const
    {
        return writing(name, QStringLiteral("{\"type\":\"FeatureCollection\",\"crs\":%1,\"features\":[{\"type\":"
                                            "\"Feature\",\"properties\":{\"name\":\"lot\"},\"geometry\":{\"type\":"
                                            "\"Polygon\",\"coordinates\":%2}}]}")
                                 .arg(crs, QLatin1String(square)));
    }

    // A GeoPackage whose layer "harvest" is a view joining its polygon with
    // a SpatiaLite VirtualText table over the secret file: the feature's
    // name is a field of that file.
    QString viewOverVirtualText() const
    {
        const QString path =
            makingGisFile(folder_, QStringLiteral("views.gpkg"),
                          {{QStringLiteral("POLYGON((0 0,0.01 0,0.01 0.01,0 0.01,0 0))"), QStringLiteral("lot")}},
                          byExtension(QStringLiteral("views.gpkg")));
        const QString statements[] = {
            QStringLiteral("CREATE VIRTUAL TABLE secret USING VirtualText('%1', 'UTF-8', 0, POINT, NONE, ':')")
                .arg(bait_),
            QStringLiteral("CREATE VIEW harvest AS SELECT views.fid AS fid, secret.COL005 AS name, views.geom AS geom "
                           "FROM views, secret"),
            QStringLiteral("INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('harvest', "
                           "'features', 'harvest', 4326)"),
            QStringLiteral("INSERT INTO gpkg_geometry_columns VALUES ('harvest', 'geom', 'POLYGON', 4326, 0, 0)"),
        };
        for (const QString& statement : statements)
            runningGdalTool(QStringLiteral("ogrinfo"), {path, QStringLiteral("-sql"), statement});
        // The view reads the secret for GDAL's own tools.
        EXPECT_TRUE(runningGdalTool(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), path, QStringLiteral("harvest")})
                        .contains(QStringLiteral("secret-user-name")));
        return path;
    }

    std::vector<HostileFile> hostileFiles()
    {
        const QString wfs =
            address("wfs?SERVICE=WFS&amp;VERSION=1.0.0&amp;REQUEST=DescribeFeatureType&amp;TYPENAME=ns:lot");
        return {
            {"GeoJsonCrsLink",
             geojson(QStringLiteral("linked.geojson"),
                     QStringLiteral("{\"type\":\"link\",\"properties\":{\"href\":\"%1\",\"type\":\"ogcwkt\"}}")
                         .arg(address("crs.wkt"))),
             2, "linked.geojson"},
            {"GmlSchemaOfAWebService",
             writing(QStringLiteral("lots.gml"),
                     QStringLiteral(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wfs:FeatureCollection "
                         "xmlns:wfs=\"http://www.opengis.net/wfs\" xmlns:gml=\"http://www.opengis.net/gml\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:ns=\"http://example.com/ns\" "
                         "xsi:schemaLocation=\"http://example.com/ns %1\"><gml:featureMember><ns:lot><ns:name>a</"
                         "ns:name><ns:geom><gml:Polygon srsName=\"EPSG:4326\"><gml:outerBoundaryIs><gml:LinearRing>"
                         "<gml:coordinates>0,0 0.01,0 0.01,0.01 0,0.01 0,0</gml:coordinates></gml:LinearRing></"
                         "gml:outerBoundaryIs></gml:Polygon></ns:geom></ns:lot></gml:featureMember></"
                         "wfs:FeatureCollection>\n")
                         .arg(wfs)),
             0, "Geodesic area"},
            {"GeoPackageViewOverVirtualText", viewOverVirtualText(), 2, "views.gpkg"},
            // PROJ itself looks at the grid while GDAL reads the definition;
            // no conversion is made, so it is never read as a grid.
            {"GridOutsideProjData",
             geojson(QStringLiteral("shifted.geojson"),
                     QStringLiteral("{\"type\":\"name\",\"properties\":{\"name\":\"+proj=longlat +ellps=clrk66 "
                                    "+nadgrids=%1 +no_defs\"}}")
                         .arg(bait_)),
             2, "names the grid file", false},
        };
    }

    bool connected() { return listener_.connected(); }

    LocalListener listener_;
    QString folder_;
    QString bait_;
};

QStringList area(const QString& path) { return {QStringLiteral("area"), path}; }

QStringList filesOf(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

TEST_F(CliOutsideFiles, HostileFilesAreRefusedWithoutReachingTheNetworkOrWritingBesideThem)
{
    for (const HostileFile& hostile : hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        const QStringList before = filesOf(folder_);
        const CliRun run = runCli(area(hostile.path));
        EXPECT_EQ(run.exitCode, hostile.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(hostile.message)) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("secret") || run.err.contains("secret-user-name")) << run.out.toStdString();
        if (hostile.exitCode != 0) {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
        // No raw GDAL line reaches the user.
        EXPECT_FALSE(run.err.contains("ERROR 1:")) << run.err.toStdString();
        EXPECT_FALSE(connected());
        // Nothing written beside the file (GML's .gfs).
        EXPECT_EQ(filesOf(folder_), before);
    }
}

// One unescaped "&" in a shared string: GDAL reads every later text cell
// as its string index ("12,4" and "8,7" became diameters 10, 11, 12).
TEST_F(CliOutsideFiles, DamagedWorkbookStopsTheRunWithStatusTwoAndNoReport)
{
    std::vector<QStringList> rows = textRows(exampleText("bushland-inventory.txt"));
    rows[0][0] = QStringLiteral("Plot & place");
    const QString workbook =
        writingFile(QDir(folder_).filePath(QStringLiteral("inventory.xlsx")), handZippedXlsx(rows));
    QStringList arguments = bushlandArguments();
    arguments[1] = workbook;
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith("lignovar-cli: The workbook " + workbook.toUtf8() + " is damaged: "))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("sharedStrings.xml")) << run.err.toStdString();
    // The same rows without the "&" give the report.
    rows[0][0] = QStringLiteral("Plot");
    arguments[1] = writingFile(QDir(folder_).filePath(QStringLiteral("clean.xlsx")), handZippedXlsx(rows));
    const CliRun clean = runCli(arguments);
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
}

// What the process did, as strace recorded it: every path it opened or
// tried to open, and every connection it tried.
struct Trace {
    QStringList opened;
    QStringList connections;
};

Trace tracing(const QStringList& arguments, const QString& log)
{
    QProcess strace;
    strace.setWorkingDirectory(QStringLiteral(LIGNOVAR_SOURCE_DIR));
    strace.start(QStringLiteral("strace"),
                 QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                             QStringLiteral("trace=open,openat,creat,connect"), QStringLiteral("-o"), log,
                             QStringLiteral(LIGNOVAR_CLI_PROGRAM)}
                     + arguments);
    strace.closeWriteChannel();
    EXPECT_TRUE(strace.waitForFinished(120000));
    Trace trace;
    QFile file(log);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << log.toStdString();
    static const QRegularExpression opening(QStringLiteral(R"re(\b(?:open|openat|creat)\((?:[^,]*, )?"([^"]*)")re"));
    for (const QByteArray& bytes : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(bytes);
        if (const QRegularExpressionMatch found = opening.match(line); found.hasMatch())
            trace.opened.append(found.captured(1));
        else if (line.contains(QLatin1String("connect(")) && line.contains(QLatin1String("AF_INET")))
            trace.connections.append(line);
    }
    return trace;
}

// Whether strace can trace a program here (it may be missing, or ptrace
// forbidden in a container); why not otherwise.
QString straceMissing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        return QStringLiteral("strace is not installed");
    QProcess probe;
    probe.start(QStringLiteral("strace"),
                {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return QStringLiteral("strace cannot trace here: ") + QString::fromUtf8(probe.readAllStandardError());
    return {};
}

TEST_F(CliOutsideFiles, HostileFilesOpenNoOtherFileAndConnectNowhere)
{
    if (const QString why = straceMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString logs = QDir(scratchDirectory()).filePath(QStringLiteral("strace.log"));
    for (const HostileFile& hostile : hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        const Trace trace = tracing(area(hostile.path), logs);
        // The trace is there: the input was opened.
        EXPECT_TRUE(trace.opened.contains(hostile.path)) << trace.opened.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(trace.connections.isEmpty()) << trace.connections.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(connected());
        if (!hostile.onlyTheInput)
            continue;
        const QString companions = QFileInfo(hostile.path).absoluteDir().filePath(QFileInfo(hostile.path).baseName());
        for (const QString& path : trace.opened) {
            if (path.startsWith(folder_)) {
                EXPECT_TRUE(path.startsWith(companions)) << path.toStdString() << " opened";
            }
        }
    }
}

} // namespace
} // namespace lignovar::testing
