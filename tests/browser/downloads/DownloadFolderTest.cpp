// The folder downloads are offered to go to, with the desktop's lookup answered by a stand-in
// on the PATH: the home folder is no download folder, a real one is kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "browser/downloads/DownloadFolder.h"

using tw::browser::DownloadFolder;

namespace {

// Sets HOME and puts an xdg-user-dir that prints `answer` first on the PATH, for one test.
class DesktopAnswer {
public:
    explicit DesktopAnswer(const QString& answer)
        : oldHome_(qgetenv("HOME")), oldPath_(qgetenv("PATH")) {
        const QString bin = dir_.path() + "/bin";
        QDir().mkpath(bin);
        QDir().mkpath(home());
        QFile script(bin + "/xdg-user-dir");
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\necho '" + QString(answer).replace("HOME", home()).toUtf8() +
                     "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", QFile::encodeName(home()));
        qputenv("PATH", QFile::encodeName(bin) + ":" + oldPath_);
    }
    ~DesktopAnswer() {
        qputenv("HOME", oldHome_);
        qputenv("PATH", oldPath_);
    }
    QString home() const { return dir_.path() + "/home"; }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldPath_;
};

}  // namespace

TEST(DownloadFolder, TheHomeFolderGivesWayToDownloadsMadeForTheUserAlone) {
    struct Row {
        const char* answer;  // HOME stands for the home folder
        const char* expected;
        bool made;  // missing before, made by the lookup
    };
    const Row rows[] = {
        {"HOME", "HOME/Downloads", true},
        {"HOME/", "HOME/Downloads", true},
        {"", "HOME/Downloads", true},
        {"HOME/Fetched", "HOME/Fetched", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        DesktopAnswer desktop(row.answer);
        const QString expected = QString(row.expected).replace("HOME", desktop.home());
        if (!row.made) QDir().mkpath(expected);
        EXPECT_EQ(DownloadFolder::path(), expected);
        ASSERT_TRUE(QFileInfo(expected).isDir());
        if (row.made) {
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup |
                                              QFile::ExeGroup | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther;
            EXPECT_EQ(QFile::permissions(expected) &
                          (others | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
}
