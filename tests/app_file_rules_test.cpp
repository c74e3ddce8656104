// The rules every file the program touches goes by, as one table: each kind
// of path (an ordinary file, a folder, a named pipe, a device, a socket,
// links to each, a read-only file or folder, a full disk, a name too long)
// against every reader and writer of the program. Each refusal names its
// reason in German, and nothing on the disk changes but the file written.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "document/document.h"
#include "document/document_file.h"
#include "mainwindow/main_form.h"
#include "mainwindow/session_keeper.h"
#include "numbers/errors.h"
#include "plot/plot_export.h"
#include "program_fixture.h"
#include "tabledata/value_table_menu.h"

namespace kurvolat {
namespace {

namespace fs = std::filesystem;

enum class Kind {
    kRegular,
    kMissing,
    kFolder,
    kFifo,
    kDevice,
    kSocket,
    kLinkToRegular,
    kLinkToFolder,
    kLinkToFifo,
    kLinkToDevice,
    kLinkToSocket,
    kDanglingLink,
    kReadOnlyFile,
    kReadOnlyFolder,
    kFullDisk,
    kNameTooLong,
    kMissingFolder,
};

constexpr const char* kFolderReason = "An dieser Stelle ist ein Ordner.";
constexpr const char* kPipe = "Die Datei ist eine benannte Pipe, keine gewöhnliche Datei.";
constexpr const char* kDevice = "Die Datei ist eine Gerätedatei, keine gewöhnliche Datei.";
constexpr const char* kSocket = "Die Datei ist ein Socket, keine gewöhnliche Datei.";
constexpr const char* kDangling = "Die symbolische Verknüpfung zeigt auf eine Datei, die es nicht gibt.";
constexpr const char* kForeignLink =
    "Die Datei ist eine symbolische Verknüpfung, die Kurvolat nicht angelegt hat; durch sie hindurch wird "
    "nicht "
    "geschrieben.";

// One kind of path and what each side says of it; "" where it is read or
// written. The state file has a name of its own, so the kinds of name do
// not apply to it, and it is never written through a link.
struct Row {
    const char* name;
    Kind kind;
    const char* read;
    const char* write;
    const char* state_read;   // as `read` when null
    const char* state_write;  // as `write` when null
    bool for_state = true;
};

const Row kRows[] = {
    {"Regular", Kind::kRegular, "", "", nullptr, nullptr},
    // A state file that is not there is a first start, no failure.
    {"Missing", Kind::kMissing, "Die Datei gibt es nicht.", "", "", nullptr},
    {"Folder", Kind::kFolder, kFolderReason, kFolderReason, nullptr, nullptr},
    {"Fifo", Kind::kFifo, kPipe, kPipe, nullptr, nullptr},
    {"Device", Kind::kDevice, kDevice, kDevice, nullptr, nullptr},
    {"Socket", Kind::kSocket, kSocket, kSocket, nullptr, nullptr},
    {"LinkToRegular", Kind::kLinkToRegular, "", "", nullptr, kForeignLink},
    {"LinkToFolder", Kind::kLinkToFolder, kFolderReason, kFolderReason, nullptr, kForeignLink},
    {"LinkToFifo", Kind::kLinkToFifo, kPipe, kPipe, nullptr, kForeignLink},
    {"LinkToDevice", Kind::kLinkToDevice, kDevice, kDevice, nullptr, kForeignLink},
    {"LinkToSocket", Kind::kLinkToSocket, kSocket, kSocket, nullptr, kForeignLink},
    {"DanglingLink", Kind::kDanglingLink, kDangling, kDangling, "", kForeignLink},
    {"ReadOnlyFile", Kind::kReadOnlyFile, "", "Die Datei ist schreibgeschützt.", nullptr, nullptr},
    {"ReadOnlyFolder", Kind::kReadOnlyFolder, "", "Der Ordner ist schreibgeschützt.", nullptr, nullptr},
    {"FullDisk", Kind::kFullDisk, "", "Der Datenträger ist voll.", nullptr, nullptr},
    {"NameTooLong", Kind::kNameTooLong, "Der Dateiname ist zu lang.",
     "Der Dateiname ist länger als 255 Byte.", nullptr, nullptr, false},
    {"MissingFolder", Kind::kMissingFolder, "Die Datei gibt es nicht.", "Den Ordner gibt es nicht.", nullptr,
     nullptr, false},
};

// What the disk holds under a folder, links not followed: the kind, the
// permissions and the content of each entry.
std::map<std::string, std::string> Snapshot(const QString& root) {
    std::map<std::string, std::string> entries;
    const fs::path base(QFile::encodeName(root).toStdString());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(base)) {
        const fs::file_status status = entry.symlink_status();
        std::string what = std::to_string(static_cast<int>(status.type())) + " " +
                           std::to_string(static_cast<unsigned>(status.permissions()));
        if (status.type() == fs::file_type::symlink) what += " -> " + fs::read_symlink(entry.path()).string();
        if (status.type() == fs::file_type::regular) {
            std::ifstream file(entry.path(), std::ios::binary);
            what += " " + std::string(std::istreambuf_iterator<char>(file), {});
        }
        entries[entry.path().lexically_relative(base).string()] = what;
    }
    return entries;
}

// "Grund: …" of a message of the program, "" for none.
std::string ReasonOf(const std::string& message) {
    const std::string::size_type at = message.find("\rGrund: ");
    if (at == std::string::npos) return message;
    const std::string::size_type begin = at + std::strlen("\rGrund: ");
    return message.substr(begin, message.find('\r', begin) - begin);
}

class FileRulesTest : public ProgramTest, public ::testing::WithParamInterface<Row> {
protected:
    // A reader or writer of the program, run on `path`; what it says goes
    // out as an exception or, for the state file, through a message.
    struct Access {
        const char* name;
        bool writes;
        bool state;
        QString suffix;
        // What an ordinary file holds for the reader to take it.
        QByteArray content;
        std::function<void(const QString&)> run;
    };

    FileRulesTest() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QDir(folder.path()).mkpath(QStringLiteral("ziele"));
    }

    void TearDown() override {
        for (const int descriptor : sockets_) ::close(descriptor);
        sockets_.clear();
        for (const QString& place : mounted_) ::umount(QFile::encodeName(place).constData());
        mounted_.clear();
        for (const QString& place : locked_) ::chmod(QFile::encodeName(place).constData(), 0755);
        locked_.clear();
    }

    std::vector<Access> Accesses() {
        const QByteArray document = DocumentFile::Write(Document{});
        return {
            {"Dokument öffnen", false, false, QStringLiteral(".kurvolat"), document,
             [this](const QString& path) { (void)DocumentFile::Open(path, decimal_separator); }},
            {"Tabelle importieren", false, false, QStringLiteral(".csv"), QByteArrayLiteral("x,f(x)\n1,2\n"),
             [](const QString& path) { Form1->TableMenu()->Import(path); }},
            {"Stand lesen", false, true, QString(), document,
             [this](const QString&) { SessionKeeper(application, program.Documents()).Restore(); }},
            {"Dokument speichern", true, false, QStringLiteral(".kurvolat"), QByteArrayLiteral("alt"),
             [](const QString& path) { DocumentFile::Save(path, Document{}); }},
            {"Bild speichern", true, false, QStringLiteral(".png"), QByteArrayLiteral("alt"),
             [](const QString& path) { PlotExport::WriteFile(path, QByteArrayLiteral("neu")); }},
            {"Tabelle exportieren", true, false, QStringLiteral(".csv"), QByteArrayLiteral("alt"),
             [](const QString& path) { Form1->TableMenu()->Export(path); }},
            {"Stand festhalten", true, true, QString(), QByteArrayLiteral("alt"),
             [this](const QString&) { SessionKeeper(application, program.Documents()).Keep(); }},
        };
    }

    // Makes the row's kind of path for `access` in a folder of its own and
    // returns the path; skips when it needs what the test may not do.
    QString Make(Kind kind, const Access& access, int number) {
        const QString place = folder.filePath(QStringLiteral("fall%1").arg(number));
        qputenv("XDG_STATE_HOME", QFile::encodeName(place));
        const QString home = place + QStringLiteral("/kurvolat");
        QDir().mkpath(home);
        const QString name =
            access.state ? QStringLiteral("sitzung.kurvolat") : QStringLiteral("ziel") + access.suffix;
        const QString path = home + QLatin1Char('/') + name;
        const QString target = folder.filePath(QStringLiteral("ziele/ziel%1").arg(number)) + access.suffix;
        switch (kind) {
            case Kind::kRegular: Write(path, access.content); break;
            case Kind::kMissing: break;
            case Kind::kFolder: QDir().mkpath(path); break;
            case Kind::kFifo: MakeFifo(path); break;
            case Kind::kDevice: MakeDevice(path); break;
            case Kind::kSocket: MakeSocket(path); break;
            case Kind::kLinkToRegular: Write(target, access.content); break;
            case Kind::kLinkToFolder: QDir().mkpath(target); break;
            case Kind::kLinkToFifo: MakeFifo(target); break;
            case Kind::kLinkToDevice: MakeDevice(target); break;
            case Kind::kLinkToSocket: MakeSocket(target); break;
            case Kind::kDanglingLink: break;
            case Kind::kReadOnlyFile:
                Write(path, access.content);
                ::chmod(QFile::encodeName(path).constData(), 0444);
                break;
            case Kind::kReadOnlyFolder:
                Write(path, access.content);
                ::chmod(QFile::encodeName(home).constData(), 0555);
                locked_.push_back(home);
                break;
            case Kind::kFullDisk: FillDisk(home, path, access.content); break;
            case Kind::kNameTooLong:
                return home + QLatin1Char('/') + QString(300, QLatin1Char('a')) + access.suffix;
            case Kind::kMissingFolder: return home + QStringLiteral("/fehlt/") + name;
        }
        if (kind >= Kind::kLinkToRegular && kind <= Kind::kDanglingLink) {
            EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
                      0);
        }
        return path;
    }

    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static void MakeFifo(const QString& path) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    }

    // A /dev/null of our own, never the real one; only the superuser may.
    static void MakeDevice(const QString& path) {
        if (::geteuid() != 0) GTEST_SKIP() << "a device file needs the superuser (mknod)";
        ASSERT_EQ(::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    }

    void MakeSocket(const QString& path) {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(descriptor, 0);
        sockets_.push_back(descriptor);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof(address.sun_path));
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }

    // A small file system of its own, holding the file and then full.
    void FillDisk(const QString& home, const QString& path, const QByteArray& content) {
        if (::mount("tmpfs", QFile::encodeName(home).constData(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "no right to mount a small file system (mount -t tmpfs)";
        }
        mounted_.push_back(home);
        Write(path, content);
        QFile filler(home + QStringLiteral("/füller"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {}
    }

    // What the program says running `access` on `path`: the reason of its
    // message, "" when it says nothing.
    std::string Outcome(const Access& access, const QString& path) {
        presenter.messages.clear();
        presenter.notices.clear();
        try {
            access.run(path);
        } catch (const Error& error) {
            return ReasonOf(error.what());
        }
        if (!presenter.notices.empty()) return ReasonOf(presenter.notices.back().text);
        return presenter.messages.empty() ? std::string() : ReasonOf(presenter.messages.back().text);
    }

    QTemporaryDir folder;
    QTemporaryDir config;

private:
    std::vector<int> sockets_;
    std::vector<QString> mounted_;
    std::vector<QString> locked_;
};

TEST_P(FileRulesTest, EveryReaderAndWriter) {
    const Row& row = GetParam();
    int number = 0;
    for (const Access& access : Accesses()) {
        SCOPED_TRACE(access.name);
        if (access.state && !row.for_state) continue;
        const QString path = Make(row.kind, access, ++number);
        if (IsSkipped()) return;
        const char* expected = access.writes ? row.write : row.read;
        if (access.state && access.writes && row.state_write != nullptr) expected = row.state_write;
        if (access.state && !access.writes && row.state_read != nullptr) expected = row.state_read;

        const fs::path given(QFile::encodeName(path).toStdString());
        std::error_code unresolved;
        const fs::path target = fs::weakly_canonical(given, unresolved);
        const fs::path root = fs::canonical(fs::path(QFile::encodeName(folder.path()).toStdString()));
        const auto before = Snapshot(folder.path());
        EXPECT_EQ(Outcome(access, path), expected);
        auto after = Snapshot(folder.path());
        const std::string written = target.lexically_relative(root).string();
        if (access.writes && *expected == '\0') {
            // Only the file written changed: a link still points to it, and
            // it kept its permissions.
            ASSERT_EQ(after.count(written), 1U);
            EXPECT_TRUE(fs::is_regular_file(target));
            if (before.count(written) != 0) {
                EXPECT_NE(after[written], before.at(written));
                EXPECT_EQ(after[written].substr(0, after[written].find(' ', 2)),
                          before.at(written).substr(0, before.at(written).find(' ', 2)));
            }
            after.erase(written);
            auto unchanged = before;
            unchanged.erase(written);
            EXPECT_EQ(after, unchanged);
        } else if (access.state && !access.writes && *expected != '\0') {
            // A state file that cannot be read is moved aside and kept, its
            // new place named.
            EXPECT_FALSE(fs::exists(fs::symlink_status(given)));
            EXPECT_NE(presenter.messages.back().text.find("Die Datei liegt nun unter: "), std::string::npos);
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileRulesTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row_info) {
                             return std::string(row_info.param.name);
                         });

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
