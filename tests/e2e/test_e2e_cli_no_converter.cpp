// varnoki-cli where the system has no character converters at all, as on Windows and macOS: the
// system's gconv modules are hidden under an empty folder in a private mount namespace.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

QString Data(const char* name) { return QString::fromUtf8(VARNOKI_TEST_DATA "/documents/") + QString::fromUtf8(name); }

// The folders the C library loads its converters from.
QStringList ConverterFolders() {
    // The fixed glibc locations, plus a gconv subfolder under every directory of /usr/lib, catch
    // multiarch layouts. Only the directories that exist are kept.
    QStringList candidates = {"/usr/lib/gconv", "/usr/lib64/gconv", "/lib/gconv", "/lib64/gconv"};
    for (const QString& triplet : QDir("/usr/lib").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidates << "/usr/lib/" + triplet + "/gconv";
    // Canonical paths in a set mean a folder reached through a symlink, such as /lib pointing into
    // /usr/lib, is mounted over only once.
    QSet<QString> folders;
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isDir()) folders.insert(info.canonicalFilePath());
    }
    return folders.values();
}

// Mounts an empty folder over each converter folder, makes sure the system's own converter is gone
// (exit 98 if it is not), then runs the command.
const char kHideConverters[] =
    "for folder in $VARNOKI_HIDE; do mount -t tmpfs tmpfs \"$folder\" || exit 97; done\n"
    "if command -v iconv >/dev/null && printf '\\244@' | iconv -f CP950 -t UTF-8 >/dev/null 2>&1; then exit 98; fi\n"
    "exec \"$@\"\n";

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray error;
};

CliRun RunCli(const QStringList& args, bool withoutConverters) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both runs get the same environment. Removing GCONV_PATH stops the C library from searching
    // an extra converter folder that the script would not hide.
    environment.remove("GCONV_PATH");
    environment.insert("VARNOKI_HIDE", ConverterFolders().join(' '));
    process.setProcessEnvironment(environment);
    // unshare -r -m runs the script as root in its own user and mount namespace, so the tmpfs
    // mounts stay private. The second "sh" becomes $0, so VARNOKI_CLI and the arguments form "$@"
    // for exec.
    if (withoutConverters)
        process.start("unshare", QStringList{"-r", "-m", "sh", "-c", kHideConverters, "sh", VARNOKI_CLI} + args);
    else
        process.start(QString::fromUtf8(VARNOKI_CLI), args);
    EXPECT_TRUE(process.waitForFinished(60000)) << args.join(' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives empty bytes, which the final checks use to tell whether a
    // file was written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(CliWithoutConverters, WritesTheSameBytes) {
    // The test skips where there is nothing to hide or where the probe cannot mount tmpfs in a
    // private namespace. The probe's folder is passed as $0 to its script.
    if (ConverterFolders().isEmpty()) GTEST_SKIP() << "no gconv folder found to hide";
    {
        QProcess probe;
        probe.start("unshare", {"-r", "-m", "sh", "-c", "mount -t tmpfs tmpfs \"$0\"", ConverterFolders().first()});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            GTEST_SKIP() << "a private mount namespace is not permitted here";
    }
    QTemporaryDir dir;
    for (const char* chart : {"big5_names.lcs", "display_texts.lcs", "notes.lcs"}) {
        SCOPED_TRACE(chart);
        const QString path = Data(chart);
        struct Command {
            QStringList args;
            QString written;  // the file the command writes, or empty for its standard output
        };
        const Command commands[] = {
            {{"generate", path}, {}},
            {{"generate", "--utf8", path}, {}},
            {{"check", path}, {}},
            {{"convert", path, "-o", dir.filePath("out.lcs")}, dir.filePath("out.lcs")},
            {{"picture", path, "--parameters", "--notes", "-o", dir.filePath("out.svg")}, dir.filePath("out.svg")},
        };
        for (const Command& command : commands) {
            SCOPED_TRACE(command.args.join(' ').toStdString());
            // Index 0 holds the run with converters and index 1 the run without, since the bool
            // selects the slot.
            CliRun runs[2];
            QByteArray written[2];
            for (const bool withoutConverters : {false, true}) {
                runs[withoutConverters] = RunCli(command.args, withoutConverters);
                // Exit codes 97 and 98 come from the hiding script itself, not from the CLI.
                ASSERT_NE(runs[withoutConverters].exitCode, 97) << "could not hide the converters";
                ASSERT_NE(runs[withoutConverters].exitCode, 98) << "the system's converter was still there";
                if (command.written.isEmpty()) continue;
                written[withoutConverters] = FileBytes(command.written);
                // The file is removed so the second run cannot pass by finding the first run's
                // output.
                QFile::remove(command.written);
            }
            EXPECT_EQ(runs[1].exitCode, runs[0].exitCode) << runs[1].error.toStdString();
            EXPECT_EQ(runs[1].out, runs[0].out);
            EXPECT_EQ(runs[1].error, runs[0].error);
            EXPECT_EQ(written[1], written[0]);
            // A command meant to write a file must have written bytes. A command writing to stdout
            // must leave its slot empty.
            EXPECT_EQ(written[0].isEmpty(), command.written.isEmpty());
        }
    }
}
