// Files written whole or not at all: on a full disk, in a place that cannot
// be written and under a name the file system refuses, the old file stays as
// it was and nothing new is left behind.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <string>

#include "files/file_reasons.h"
#include "files/whole_file.h"
#include "numbers/errors.h"

namespace kurvolat {
namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message WriteWholeFile throws, or "" when it writes.
std::string FailureOf(const QString& path, const QByteArray& bytes) {
    try {
        WriteWholeFile(path, bytes, "Das Bild konnte nicht gespeichert werden.");
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

std::string Expected(const QString& path, const std::string& reason) {
    return "Das Bild konnte nicht gespeichert werden.\rDatei: " + path.toStdString() + "\rGrund: " + reason;
}

TEST(WholeFileTest, ReplacesTheOldFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Bild.png"));
    WriteWholeFile(path, QByteArray(100000, 'a'));
    WriteWholeFile(path, QByteArrayLiteral("kurz"));
    EXPECT_EQ(ReadAll(path), QByteArrayLiteral("kurz"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Bild.png")});
}

// A name of more than 255 bytes: "ä" is two bytes in UTF-8, so 128 of them
// are too many although they are 128 characters.
TEST(WholeFileTest, NameLongerThanTheFileSystemAllowsIsNamed) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QString(128, QChar(0xE4)) + QStringLiteral(".png"));
    EXPECT_EQ(FailureOf(path, "x"), Expected(path, "Der Dateiname ist länger als 255 Byte."));
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::Files | QDir::Hidden));
    // 250 bytes of name and the suffix are still allowed.
    const QString longest = folder.filePath(QString(251, QLatin1Char('a')) + QStringLiteral(".png"));
    EXPECT_EQ(FailureOf(longest, "x"), "");
}

// The limit holds for what is read, whatever the size claims: a sparse
// file of a gigabyte is refused after reading one byte more than allowed.
TEST(WholeFileTest, ReadingStopsOneByteBeyondTheLimit) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tabelle.csv"));
    constexpr qint64 kLimit = qint64{1} << 20;
    const auto failure = [&]() -> std::string {
        try {
            return ReadWholeFile(path, kLimit, "Die Tabelle konnte nicht importiert werden.").size() == kLimit
                       ? ""
                       : "short";
        } catch (const Error& error) {
            return error.what();
        }
    };
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kLimit));
    EXPECT_EQ(failure(), "");
    ASSERT_TRUE(file.resize(kLimit + 1));
    const std::string too_large =
        "Die Tabelle konnte nicht importiert werden.\rDatei: " + path.toStdString() +
        "\rGrund: Die Datei ist zu groß (höchstens 1 MB).";
    EXPECT_EQ(failure(), too_large);
    ASSERT_TRUE(file.resize(qint64{1} << 30));
    EXPECT_EQ(failure(), too_large);
}

// Reasons are German under every locale: an error without words of its
// own is named by its symbol, never by the system's (English) text.
TEST(WholeFileTest, ReasonsAreGermanForEveryError) {
    const struct {
        int error;
        const char* read;
        const char* write;
    } kReasons[] = {
        {ENOSPC, "Fehler beim Lesen (ENOSPC).", "Der Datenträger ist voll."},
        {EROFS, "Der Datenträger ist schreibgeschützt.", "Der Datenträger ist schreibgeschützt."},
        {EACCES, "Keine Berechtigung zum Lesen.", "Keine Berechtigung zum Schreiben."},
        {ENOENT, "Die Datei gibt es nicht.", "Den Ordner gibt es nicht."},
        {ENAMETOOLONG, "Der Dateiname ist zu lang.", "Der Dateiname ist zu lang."},
        {ENOTDIR, "Ein Teil des Pfades ist kein Ordner.", "Ein Teil des Pfades ist kein Ordner."},
        {EXDEV, "Fehler beim Lesen (EXDEV).", "Fehler beim Schreiben (EXDEV)."},
    };
    for (const auto& reason : kReasons) {
        SCOPED_TRACE(reason.error);
        EXPECT_EQ(ReadReason(reason.error).toStdString(), reason.read);
        EXPECT_EQ(WriteReason(reason.error).toStdString(), reason.write);
    }
}

// A tmpfs of 16 KiB, mounted for the test; mounting needs the superuser.
class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        if (::mount("tmpfs", QFile::encodeName(folder.path()).constData(), "tmpfs", 0, "size=16k") != 0) {
            GTEST_SKIP() << "no right to mount a small file system";
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount(QFile::encodeName(folder.path()).constData());
    }

    QString PathOf(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    bool mounted = false;
};

// Sizes below and above Qt's write buffer of 16 KiB: the small ones used to
// fail only at the flush, after the old file had been given up.
TEST_F(FullDiskTest, OldFileStaysWhenTheDiskFillsUp) {
    const QByteArray old(3000, 'o');
    const QString path = PathOf("Diagramm.png");
    WriteWholeFile(path, old);
    for (const qsizetype size : {qsizetype{14000}, qsizetype{16000}, qsizetype{200000}}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(FailureOf(path, QByteArray(size, 'n')), Expected(path, "Der Datenträger ist voll."));
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(Files(), QStringList{QStringLiteral("Diagramm.png")});
    }
}

TEST_F(FullDiskTest, NewFileIsNotLeftBehind) {
    const QString filler = PathOf("Füller");
    WriteWholeFile(filler, QByteArray(8000, 'f'));
    const QString path = PathOf("Neu.svg");
    for (const qsizetype size : {qsizetype{9000}, qsizetype{100000}}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(FailureOf(path, QByteArray(size, 'n')), Expected(path, "Der Datenträger ist voll."));
        EXPECT_EQ(Files(), QStringList{QStringLiteral("Füller")});
    }
    // What fits is still written.
    EXPECT_EQ(FailureOf(path, QByteArray(2000, 'n')), "");
    EXPECT_EQ(ReadAll(path).size(), 2000);
}

}  // namespace
}  // namespace kurvolat
