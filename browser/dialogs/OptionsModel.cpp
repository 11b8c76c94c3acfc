/*
 * Holds the rules behind the options dialog as static functions over an OptionsValues that the
 * caller owns, with no state of its own beyond a constant table. That table drives the Settings
 * check list: checked and setChecked take a row's position and use its kind to find the matching
 * bool or flag bit. The typed history days pass through two steps, validate for the user's
 * mistakes and historyDaysToSave for the number to store.
 */
#include "browser/dialogs/OptionsModel.h"

#include "platform/webview/EngineFlags.h"

namespace tw::browser {

using tw::platform::EngineFlags;

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. A row's position is its entry number, and headings count too: "Enable AutoSelect" is
// entry 2. Inserting a row shifts the numbers after it. The flag is 0 where the kind alone names
// the value.
const QList<OptionsModel::Entry>& OptionsModel::checkList() {
    static const QList<Entry> entries{
        {QStringLiteral("[Tidewake]"), Kind::Group, 0},
        {QStringLiteral("Enable Tidewake AutoUpdate"), Kind::AutoUpdate, 0},
        {QStringLiteral("Enable AutoSelect"), Kind::AutoSelect, 0},
        {QStringLiteral("Enable Headlines"), Kind::Headlines, 0},
        {QStringLiteral("Always use flat scroll bars"), Kind::HostFlag, 128},
        {QStringLiteral("[Browsing]"), Kind::Group, 0},
        {QStringLiteral("Allow PopUp Windows"), Kind::Popups, 0},
        {QStringLiteral("Don't display frames"), Kind::DownloadFlag, EngineFlags::kNoFrames},
        {QStringLiteral("Do not perform any client pull operations"), Kind::DownloadFlag,
         EngineFlags::kNoClientPull},
        {QStringLiteral("Disable Java"), Kind::DownloadFlag, EngineFlags::kNoJava},
        {QStringLiteral("Do not run any scripts"), Kind::DownloadFlag, EngineFlags::kNoScripts},
        {QStringLiteral("Do not execute any script when loading pages"), Kind::HostFlag, 16},
        {QStringLiteral("Do not run ActiveX controls"), Kind::DownloadFlag,
         EngineFlags::kNoActiveX},
        {QStringLiteral("Do not download ActiveX controls"), Kind::DownloadFlag,
         EngineFlags::kNoActiveXDownload},
        {QStringLiteral("Enable AutoComplete for web page Forms"), Kind::HostFlag, 16384},
        {QStringLiteral("[Multimedia]"), Kind::Group, 0},
        {QStringLiteral("Play sounds in web pages"), Kind::DownloadFlag, EngineFlags::kSounds},
        {QStringLiteral("Play videos in web pages"), Kind::DownloadFlag, EngineFlags::kVideos},
        {QStringLiteral("Show pictures"), Kind::DownloadFlag, EngineFlags::kPictures},
    };
    return entries;
}

bool OptionsModel::checked(const OptionsValues& v, int entry) {
    if (entry < 0 || entry >= checkList().size()) return false;
    const Entry& e = checkList()[entry];
    switch (e.kind) {
        case Kind::Group:
            return false;
        case Kind::AutoUpdate:
            return v.useAutoUpdate;
        case Kind::AutoSelect:
            return v.autoSelect;
        case Kind::Headlines:
            return v.useHeadlines;
        case Kind::Popups:
            return v.allowPopups;
        case Kind::DownloadFlag:
            // The stored value goes through inForce first because -1 means never set, yet has
            // every bit on: tested directly, it would show each download box as ticked.
            return (tw::platform::EngineFlags::inForce(v.downloadCtrl) & e.flag) != 0;
        case Kind::HostFlag:
            // With the default hostInfo of 128 only the flat scroll bars row is ticked, since 128
            // & 16 and 128 & 16384 are both 0.
            return (v.hostInfo & e.flag) != 0;
    }
    return false;
}

void OptionsModel::setChecked(OptionsValues& v, int entry, bool on) {
    if (entry < 0 || entry >= checkList().size()) return;
    const Entry& e = checkList()[entry];
    // Changes one bit and keeps the rest: 128 with flag 16 switched on becomes 144, and switched
    // off again 128.
    auto setBit = [&](qint32& flags) { flags = on ? (flags | e.flag) : (flags & ~e.flag); };
    switch (e.kind) {
        // A heading has no value behind it, so setting it changes nothing.
        case Kind::Group:
            break;
        case Kind::AutoUpdate:
            v.useAutoUpdate = on;
            break;
        case Kind::AutoSelect:
            v.autoSelect = on;
            break;
        case Kind::Headlines:
            v.useHeadlines = on;
            break;
        case Kind::Popups:
            v.allowPopups = on;
            break;
        case Kind::DownloadFlag:
            // setBit would not do here: on a stored -1, switching a bit on leaves -1, and
            // switching one off leaves all the other bits set as if chosen.
            v.downloadCtrl = tw::platform::EngineFlags::withBit(v.downloadCtrl, e.flag, on);
            break;
        case Kind::HostFlag:
            setBit(v.hostInfo);
            break;
    }
}

// The order must match the Page enum, whose numbers serve as positions in this list: Security is 3
// and stands fourth.
QStringList OptionsModel::pageNames() {
    return {QStringLiteral("General"), QStringLiteral("Appearance"), QStringLiteral("Settings"),
            QStringLiteral("Security"), QStringLiteral("Advanced")};
}

QString OptionsModel::infoText(int page) {
    const QString name = QStringLiteral("Tidewake");
    const QString lf = QStringLiteral("\n");
    switch (page) {
        case General:
            return QStringLiteral(
                       "On this page you can adjust the Browser's Home Page and History "
                       "settings.") +
                   lf +
                   QStringLiteral(
                       "You can also set options specific to Microsoft Internet "
                       "Explorer.");
        case Appearance:
            return QStringLiteral("On this page you can set the language for the ") + name +
                   QStringLiteral(" environment and") + QStringLiteral(" Options related to ") +
                   name + QStringLiteral(" Animations.") + lf +
                   QStringLiteral(
                       "Choose one of the languages available or choose Other to "
                       "manually change") +
                   QStringLiteral(" the entire ") + name + QStringLiteral(" environment.");
        case Settings:
            return QStringLiteral("This page allows you to set various Browser related options.");
        case Security:
            return QStringLiteral("On this page you can set options related to ") + name +
                   QStringLiteral(" Security.");
        case Advanced:
            return QStringLiteral(
                       "Here you can set options related to Netscape Bookmarks, Startup "
                       "Programs and") +
                   QStringLiteral(" the automatic Shutdown of ") + name + QStringLiteral(".") + lf +
                   QStringLiteral(
                       "You can specify up to three other applications that will start "
                       "when") +
                   QStringLiteral(" ") + name +
                   QStringLiteral(
                       " starts. You also have the option of "
                       "closing them when ") +
                   name + QStringLiteral(" closes.");
        // Reached by a number outside the Page enum, such as -1 or 5.
        default:
            return QStringLiteral("No Info available.");
    }
}

OptionsModel::Problem OptionsModel::validate(
    int page, const OptionsValues& v, const std::function<bool(const QString&)>& fileExists) {
    // The days matter only while history is kept. Just General and Advanced have rules; the other
    // pages pass at once.
    if (page == General && v.keepHistory) {
        const QString days = v.historyDays.trimmed();
        if (days.isEmpty()) return Problem::DaysMissing;
        bool number = false;
        // toLongLong also returns 0 when it fails, so the flag is needed to tell a typed "0" or
        // "000" from an overlong number. Twenty nines fail to convert and pass here, and
        // historyDaysToSave then caps them.
        if (days.toLongLong(&number) == 0 && number) return Problem::DaysZero;
    }
    // Without a fileExists function the file counts as missing. The path is trimmed for this test
    // only; the stored value keeps its blanks.
    if (page == Advanced && v.useNetscapeBmks &&
        !(fileExists && fileExists(v.netscapeBmkPath.trimmed()))) {
        return Problem::NetscapeFileMissing;
    }
    return Problem::None;
}

qint32 OptionsModel::historyDaysToSave(const OptionsValues& v) {
    if (!v.keepHistory) return 0;
    const QString days = v.historyDays.trimmed();
    // validate reports an empty box on the General page, so this default serves a caller that
    // saves without that check.
    if (days.isEmpty()) return 365;
    bool number = false;
    // Parsing in 64 bits lets the limit be tested before narrowing: "30" gives 30, while
    // "2147483648" converts but is one above 0x7fffffff and is capped.
    const qlonglong value = days.toLongLong(&number);
    // The box takes digits only; an overlong number keeps the longest span there is.
    if (!number || value > 0x7fffffff) return 0x7fffffff;
    return qint32(value);
}

bool OptionsModel::addProgram(OptionsValues& v, const QString& program) {
    // The comparison is exact, so the same path in different letter case counts as another
    // program. With three in the list a fourth is refused and the list stays as it was.
    if (v.programs.size() >= kMaxPrograms || v.programs.contains(program)) return false;
    v.programs.append(program);
    return true;
}

}  // namespace tw::browser
