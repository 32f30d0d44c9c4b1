// The picture command as a teacher uses it to turn a folder of charts into pictures: what the SVG
// names, the size of the PNG, and the exit codes.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>

#include "cli_run.h"

namespace {

const QString kPatrol = QString::fromUtf8(VARNOKI_EXAMPLES "/patrol_robot.lcs");
// A chart whose blocks carry notes; two of them, each one line in its callout.
const QString kNoted = QString::fromUtf8(VARNOKI_TEST_DATA "/documents/notes.lcs");
const QStringList kNotes = {QStringLiteral("迴圈從這裡開始"), QStringLiteral("這個標號還沒寫好")};

// Every block of the patrol example as its caption shows it, line by line.
const QStringList kPatrolCaptions = {
    QStringLiteral("標號:"),    QStringLiteral("patrol"),     QStringLiteral("多次循環頭"), QStringLiteral("直行"),
    QStringLiteral("轉向"),     QStringLiteral("多次循環尾"), QStringLiteral("開關量傳感"), QStringLiteral("條件跳轉"),
    QStringLiteral("停止電機"), QStringLiteral("發音"),       QStringLiteral("結束程序")};

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Width and height from a PNG file's header chunk.
QSize PngSize(const QByteArray& png) {
    const auto field = [&png](int at) {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(png[at + i]);
        return static_cast<int>(value);
    };
    if (png.size() < 24 || !png.startsWith("\x89PNG") || png.mid(12, 4) != "IHDR") return {};
    return {field(16), field(20)};
}

}  // namespace

// What the loop head, the sensor block and the melody block of the patrol example show under their
// captions when the parameters are drawn.
const QStringList kPatrolParameters = {QStringLiteral("×4 (A)"), QStringLiteral("B=PC0"), QStringLiteral("8292A2B4")};

TEST(CliPicture, AnSvgPictureNamesTheBlocksAndTheChart) {
    QTemporaryDir dir;
    const struct {
        QString chart;
        QStringList options;
        QStringList names;   // texts the picture holds
        QStringList absent;  // texts it must not hold
    } cases[] = {
        {kPatrol, {}, kPatrolCaptions, kPatrolParameters},
        {kPatrol, {"--parameters", "--flow-lines"}, kPatrolCaptions + kPatrolParameters, {}},
        {kNoted, {}, {}, kNotes},
        {kNoted, {"--notes", "--flow-lines"}, kNotes, {}},
    };
    for (const auto& c : cases) {
        const QString svg = dir.filePath(QStringLiteral("picture.svg"));
        const CliRun run = RunCli(QStringList{"picture", c.chart, "-o", svg} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.error.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("%1: 已寫入 %2\n").arg(c.chart, svg));
        const QString content = QString::fromUtf8(FileBytes(svg));
        const QString title = QFileInfo(c.chart).fileName();
        EXPECT_TRUE(content.contains(QStringLiteral("<title>%1</title>").arg(title))) << title.toStdString();
        const std::string options = c.options.join(' ').toStdString();
        for (const QString& name : c.names)
            EXPECT_TRUE(content.contains(u'>' + name + u'<')) << options << ": " << name.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(content.contains(u'>' + text + u'<')) << options << ": " << text.toStdString();
    }
}

TEST(CliPicture, ScaleMultipliesThePngsPixels) {
    QTemporaryDir dir;
    QSize once;
    for (const int scale : {1, 2, 4}) {
        const QString png = dir.filePath(QStringLiteral("patrol-%1.PNG").arg(scale));
        const CliRun run = RunCli({"picture", kPatrol, "-o", png, "--scale", QString::number(scale)});
        ASSERT_EQ(run.exitCode, 0) << run.error.toStdString();
        const QSize size = PngSize(FileBytes(png));
        if (scale == 1) once = size;
        EXPECT_EQ(size, once * scale) << scale;
    }
    // The patrol chart: ten blocks and their insertion points between the terminals, at the chain's left.
    EXPECT_EQ(once, QSize(70 + 90 + 16, 16 + 32 * 13 + 40 + 32 * 9 + 16));
    // Without --scale, one picture pixel per chart pixel.
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    ASSERT_EQ(RunCli({"picture", kPatrol, "-o", plain}).exitCode, 0);
    EXPECT_EQ(PngSize(FileBytes(plain)), once);
}

// Run as from a script on a machine without a screen: no display and no platform named, and any Qt
// warning fatal.
TEST(CliPicture, DrawsWithoutAScreenAndWithoutAWarning) {
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(name);
    environment.insert("QT_FATAL_WARNINGS", "1");
    const QString png = dir.filePath(QStringLiteral("patrol.png"));
    const CliRun run = RunCli({"picture", kPatrol, "-o", png}, environment);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.error, QString());
    EXPECT_TRUE(FileBytes(png).startsWith("\x89PNG"));
}

// Other programs draw no private-use characters: the twin codes are written as the characters they
// stand for, a raw byte as its two hex digits in a box drawn with a rectangle.
TEST(CliPicture, AnSvgPictureHoldsNoCharacterOnlyThisProgramCanDraw) {
    QTemporaryDir dir;
    const QString chart = dir.filePath(QStringLiteral("raw.lcs"));
    {
        QFile file(chart);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A label with the raw bytes 81 40 and the twin code A2CC (十), a statement with the twin F9F9 (═).
        file.write(
            "<MERVANTO><record><CtrlNode type=\"11\"><label>a\x81\x40"
            "b\xA2\xCC</label></CtrlNode></record><record><CtrlNode type=\"20\"><command>PRINT "
            "\xF9\xF9</command></CtrlNode></record></MERVANTO>");
    }
    const QString svg = dir.filePath(QStringLiteral("raw.svg"));
    const CliRun run = RunCli({"picture", chart, "-o", svg, "--parameters"});
    ASSERT_EQ(run.exitCode, 0) << run.error.toStdString();
    const QString picture = QString::fromUtf8(FileBytes(svg));
    for (const QChar c : picture)
        ASSERT_FALSE(c.category() == QChar::Other_PrivateUse) << std::hex << static_cast<unsigned>(c.unicode());
    EXPECT_TRUE(picture.contains(QStringLiteral("十"))) << "the twin A2CC";
    EXPECT_TRUE(picture.contains(QStringLiteral("═"))) << "the twin F9F9";
    EXPECT_TRUE(
        picture.contains(QRegularExpression(QStringLiteral(R"(<rect [^>]*fill="none"[^>]*/>\s*<text[^>]*>81</text>)"))))
        << "the raw byte 81 in a box";
}

// A whole folder of charts at once: one picture per chart, named after it, in the folder given; a
// chart that cannot be read is named and stops none of the others.
TEST(CliPicture, SeveralChartsGoIntoAFolderOnePictureEach) {
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.lcs"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString folder = dir.filePath(QStringLiteral("pictures/"));
    for (const char* format : {"svg", "png"}) {
        SCOPED_TRACE(format);
        const CliRun run = RunCli({"picture", kPatrol, empty, kNoted, "-o", folder, "--format", format});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.error.contains(empty)) << run.error.toStdString();
        const QString patrol = folder + QStringLiteral("patrol_robot.") + format;
        const QString noted = folder + QStringLiteral("notes.") + format;
        EXPECT_EQ(run.out, QStringLiteral("%1: 已寫入 %2\n%3: 已寫入 %4\n").arg(kPatrol, patrol, kNoted, noted));
        for (const QString& picture : {patrol, noted}) {
            const QByteArray bytes = FileBytes(picture);
            EXPECT_TRUE(QLatin1String(format) == "png" ? bytes.startsWith("\x89PNG") : bytes.contains("<svg"))
                << picture.toStdString();
        }
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("empty.") + format));
    }
}

TEST(CliPicture, BadArgumentsAMissingChartOrAnUnwritableFolderEndWithTheUsualCodes) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("out.png"));
    const QString svg = dir.filePath(QStringLiteral("out.svg"));
    const struct {
        QStringList args;
        int exitCode;
        QString error;
    } cases[] = {
        {{"picture", kPatrol}, 2, "需要 -o OUT.svg、-o OUT.png 或 -o 文件夾/"},
        {{"picture", "-o", png}, 2, "需要流程圖文件"},
        {{"picture", kPatrol, kPatrol, "-o", png}, 2, "幾個流程圖要寫到一個文件夾"},
        {{"picture", kPatrol, kPatrol, "-o", dir.filePath("pictures/")}, 2, "兩個流程圖都會寫成"},
        {{"picture", kPatrol, "-o", png, "--format", "png"}, 2, "--format 只用於 -o 文件夾/"},
        {{"picture", kPatrol, "-o", dir.path() + "/", "--format", "jpg"}, 2, "--format 要是 svg 或 png"},
        {{"picture", kPatrol, "-o", dir.filePath("out.jpg")}, 2, "要以 .svg 或 .png 結尾"},
        {{"picture", kPatrol, "-o", png, "--scale", "0"}, 2, "--scale 要在 1 到 4 之間"},
        {{"picture", kPatrol, "-o", png, "--scale", "5"}, 2, "--scale 要在 1 到 4 之間"},
        {{"picture", kPatrol, "-o", png, "--scale", "two"}, 2, "--scale 要在 1 到 4 之間"},
        {{"picture", kPatrol, "-o", svg, "--scale", "2"}, 2, "--scale 只用於 PNG 圖片"},
        {{"picture", kPatrol, "-o", png, "--colour"}, 2, "colour"},
        {{"picture", dir.filePath("missing.lcs"), "-o", png}, 2, "missing.lcs"},
        {{"picture", kPatrol, "-o", dir.filePath("no/such/folder/out.png")}, 1, "無法寫入圖片"},
        // The reason in the program's words, not the system's English.
        {{"picture", kPatrol, "-o", dir.filePath("no/such/folder/out.svg")}, 1, "文件夾不存在"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.error.contains(c.error)) << run.error.toStdString();
        EXPECT_FALSE(QFile::exists(png) || QFile::exists(svg)) << c.args.join(' ').toStdString();
    }
}
