#pragma once
// What the options dialog edits, without its widgets: the values on its pages, the check
// list of the Settings page and its flag bits, the page texts, and the checks a page must
// pass before it is left or saved.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tw::browser {

struct OptionsValues {
    QString homePage;
    int startType = 0;  // 0 home page, 1 last page, 2 blank page; -1 none chosen
    bool keepHistory = true;
    QString historyDays;  // the days box as typed
    bool useAutoUpdate = false;
    bool autoSelect = false;
    bool useHeadlines = false;
    bool allowPopups = false;
    qint32 downloadCtrl = -1;  // -1: never set, the engine's defaults
    qint32 hostInfo = 128;
    bool useNetscapeBmks = false;
    QString netscapeBmkPath;
    QStringList programs;
    bool runPrograms = false;
    bool closePrograms = false;
};

class OptionsModel {
public:
    enum Page { General = 0, Appearance = 1, Settings = 2, Security = 3, Advanced = 4 };
    enum class Kind { Group, AutoUpdate, AutoSelect, Headlines, Popups, DownloadFlag, HostFlag };
    struct Entry {
        QString text;
        Kind kind;
        qint32 flag;
    };
    // The Settings page's check list, in its order.
    static const QList<Entry>& checkList();
    // A download-control box shows what is in force; setting it to what it shows leaves the
    // stored value alone.
    static bool checked(const OptionsValues& values, int entry);
    static void setChecked(OptionsValues& values, int entry, bool on);

    static QStringList pageNames();
    // The information box's text for a page.
    static QString infoText(int page);

    enum class Problem { None, DaysMissing, DaysZero, NetscapeFileMissing };
    // The check of one page before it is left or saved; `fileExists` tells about files.
    static Problem validate(int page, const OptionsValues& values,
                            const std::function<bool(const QString&)>& fileExists);
    // The days to keep: 0 when none are kept, 365 for an empty box.
    static qint32 historyDaysToSave(const OptionsValues& values);

    // At most this many companion programs; the same one is listed once.
    static constexpr int kMaxPrograms = 3;
    // False when the list is full or already holds `program`.
    static bool addProgram(OptionsValues& values, const QString& program);
};

}  // namespace tw::browser
