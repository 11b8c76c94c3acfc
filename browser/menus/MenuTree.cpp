/*
 * Builds the menus as flat lists of MenuRow in which a child points to its parent by row number.
 * One function per top-level menu appends its rows to a shared Builder; rows() runs these
 * functions in menu-bar order and takes the finished list, and dropDownRows() fills a Builder of
 * its own. The strings are matched as text elsewhere: MenuDispatcher splits the keys,
 * MenuShortcuts reads what follows the tab, and PopupRules names items by caption with the "&"
 * kept. A caption or key changed here has to be changed there as well.
 */
#include "browser/menus/MenuTree.h"

#include <QStringList>

namespace tw::browser {

namespace {

// Appends rows and hands back their indexes, so children can name their parent.
class Builder {
public:
    explicit Builder(const QString& separator) : separator_(separator) {}

    // The argument order differs from the field order of MenuRow: help comes last here because few
    // rows have one, but third in the row. The result is the new row's position, valid as a parent
    // for later rows of the same builder only.
    int add(int parent, const QString& caption, const QString& key, bool checked = false,
            bool enabled = true, const QString& help = QString()) {
        rows_.append({parent, caption, help, checked, enabled, key});
        return int(rows_.size()) - 1;
    }
    // A plain separator, or a titled one.
    int separator(int parent, const QString& key, const QString& title = QString()) {
        // The title is joined straight onto the marker, so a titled separator is still
        // recognisable by how its caption begins.
        return add(parent, separator_ + title, key);
    }
    // Moves the list out, so this has to be the last call on a builder.
    QList<MenuRow> take() { return std::move(rows_); }

private:
    QString separator_;
    QList<MenuRow> rows_;
};

// The tab is the boundary that MenuShortcuts::sequenceOf and PopupRules::plainCaption cut at. The
// shortcut has to be text QKeySequence can read in its portable form once " Arrow" is removed.
QString tab(const QString& caption, const QString& shortcut) {
    return caption + QLatin1Char('\t') + shortcut;
}

void file(Builder& b) {
    const int m = b.add(-1, QStringLiteral("&File"), QStringLiteral("00"));
    b.add(m, tab(QStringLiteral("&New Window"), QStringLiteral("Ctrl+N")),
          QStringLiteral("00New Window"));
    b.add(m, tab(QStringLiteral("&Open"), QStringLiteral("Ctrl+O")), QStringLiteral("00Open"));
    b.add(m, QStringLiteral("E&dit with Tidepen"), QStringLiteral("00Edit With Tidepen"));
    b.add(m, QStringLiteral("&Save"), QStringLiteral("00Save"));
    b.add(m, QStringLiteral("Save &As..."), QStringLiteral("00Save As"));
    // Separators carry the menu's code too, followed by "s" and a number that keeps their keys
    // apart within the menu.
    b.separator(m, QStringLiteral("00s0"));
    // The check mark given here is only a starting value: the File rule in PopupRules replaces it
    // with the view's offline flag.
    b.add(m, QStringLiteral("Of&fline Surfing"), QStringLiteral("00Offline Surfing"), true);
    b.separator(m, QStringLiteral("00s1"));
    b.add(m, tab(QStringLiteral("&Print"), QStringLiteral("Ctrl+P")), QStringLiteral("00Print"));
    b.add(m, QStringLiteral("Print Pre&view..."), QStringLiteral("00Print Preview"));
    b.add(m, QStringLiteral("Page Set&up..."), QStringLiteral("00Page Setup"));
    b.separator(m, QStringLiteral("00s2"));
    b.add(m, QStringLiteral("&Close"), QStringLiteral("00Close"));
    b.add(m, QStringLiteral("E&xit"), QStringLiteral("00Exit"));
}

void edit(Builder& b) {
    // Except for Options, the Edit rule in PopupRules decides whether each of these items is
    // enabled, so the default of enabled holds only until the rule is applied.
    const int m = b.add(-1, QStringLiteral("&Edit"), QStringLiteral("02"));
    b.add(m, tab(QStringLiteral("Cut"), QStringLiteral("Ctrl+X")), QStringLiteral("02Cut"));
    b.add(m, tab(QStringLiteral("Copy"), QStringLiteral("Ctrl+C")), QStringLiteral("02Copy"));
    b.add(m, tab(QStringLiteral("Paste"), QStringLiteral("Ctrl+V")), QStringLiteral("02Paste"));
    b.add(m, tab(QStringLiteral("Delete"), QStringLiteral("Del")), QStringLiteral("02Delete"));
    b.add(m, tab(QStringLiteral("Select All"), QStringLiteral("Ctrl+A")),
          QStringLiteral("02Select All"));
    b.separator(m, QStringLiteral("02s0"));
    b.add(m, tab(QStringLiteral("Find in Page"), QStringLiteral("Ctrl+F")),
          QStringLiteral("02Find in Page"));
    b.add(m, tab(QStringLiteral("Find Next"), QStringLiteral("F3")), QStringLiteral("02Find Next"));
    b.separator(m, QStringLiteral("02s1"));
    b.add(m, tab(QStringLiteral("&Options"), QStringLiteral("Shift+F2")),
          QStringLiteral("02Options"));
}

void view(Builder& b) {
    const int m = b.add(-1, QStringLiteral("&View"), QStringLiteral("04"));
    b.add(m, tab(QStringLiteral("FullScreen"), QStringLiteral("F11")),
          QStringLiteral("04FullScreen"));
    b.add(m, tab(QStringLiteral("Theater Mode"), QStringLiteral("F12")),
          QStringLiteral("04Theater Mode"));

    // A submenu has a code of its own although it hangs under View. The code selects the handler,
    // not the place in the tree, so these rows go to toolbarsCommand() and not to viewCommand().
    const int bars = b.add(m, QStringLiteral("Toolbars"), QStringLiteral("06"));
    b.add(bars, tab(QStringLiteral("MenuBar"), QStringLiteral("Ctrl+M")),
          QStringLiteral("06MenuBar"), true);
    b.add(bars, QStringLiteral("&Navigation Toolbar"), QStringLiteral("06Navigation Toolbar"),
          true);
    b.add(bars, QStringLiteral("Tidewake Logo"), QStringLiteral("06Tidewake Logo"), true);
    b.add(bars, QStringLiteral("&Location Toolbar"), QStringLiteral("06Location Toolbar"), true);
    b.add(bars, QStringLiteral("Lin&ks Toolbar"), QStringLiteral("06Links Toolbar"), true);
    b.add(bars, QStringLiteral("&StatusBar"), QStringLiteral("06StatusBar"), true);
    b.add(bars, QStringLiteral("DizUzar"), QStringLiteral("06DizUzar"), true);
    b.add(bars, QStringLiteral("MiniBrowser"), QStringLiteral("06MiniBrowser"), true);
    b.separator(bars, QStringLiteral("06s0"));
    b.add(bars, QStringLiteral("Customize Toolbar..."), QStringLiteral("06Customize Toolbar"));
    b.add(bars, QStringLiteral("Customize Links..."), QStringLiteral("06Customize Links"));
    // The parent is m again, so this line falls below the Toolbars entry in View. Rows of
    // different parents may be mixed in the table, as long as a parent is added before its
    // children.
    b.separator(m, QStringLiteral("04s0"));

    const int info = b.add(m, QStringLiteral("Web Info"), QStringLiteral("08"));
    // Each word is both the caption and the command: "History" gets the key "08History". The Web
    // Info rule looks for "BookMarks" with this exact spelling.
    for (const char* mode : {"BookMarks", "History", "Instructions", "Compare"}) {
        b.add(info, QString::fromLatin1(mode), QStringLiteral("08") + QString::fromLatin1(mode));
    }

    const int translate = b.add(m, QStringLiteral("&Translate Page"), QStringLiteral("0A"));
    const int fromEnglish =
        b.add(translate, QStringLiteral("from English"), QStringLiteral("0Afrom English"));
    // Greek is kept out of the table below because its rows are added disabled, here and in the
    // "from Greek" group. PageTranslation has no query text for "enTogr" either.
    b.add(fromEnglish, QStringLiteral("to Greek"), QStringLiteral("0AenTogr"), false, false);
    struct Language {
        const char* code;
        const char* name;
    };
    // The two letters become part of the command and have to agree with the table in
    // PageTranslation::queryText. German is "ge" and Spanish "sp" there, so putting "de" or "es"
    // here would find no query text.
    const Language languages[] = {{"fr", "French"},
                                  {"ge", "German"},
                                  {"it", "Italian"},
                                  {"sp", "Spanish"},
                                  {"po", "Portuguese"}};
    for (const Language& l : languages) {
        b.add(fromEnglish, QStringLiteral("to ") + QString::fromLatin1(l.name),
              QStringLiteral("0AenTo") + QString::fromLatin1(l.code));
    }
    const int fromGreek = b.add(translate, QStringLiteral("from Greek"),
                                QStringLiteral("0Afrom Greek"), false, false);
    b.add(fromGreek, QStringLiteral("to English"), QStringLiteral("0AgrToen"));
    for (const Language& l : languages) {
        // The text is used twice, as the submenu's caption and in its key. For French the submenu
        // is "from French" with key "0Afrom French", and its single child has the key "0AfrToen",
        // which splits into code "0A" and command "frToen".
        const QString from = QStringLiteral("from ") + QString::fromLatin1(l.name);
        const int sub = b.add(translate, from, QStringLiteral("0A") + from);
        b.add(sub, QStringLiteral("to English"),
              QStringLiteral("0A") + QString::fromLatin1(l.code) + QStringLiteral("Toen"));
    }

    b.separator(m, QStringLiteral("04s1"));
    b.add(m, tab(QStringLiteral("&History"), QStringLiteral("Ctrl+H")),
          QStringLiteral("04History"));
    b.add(m, QStringLiteral("Last Surfing's &Info"), QStringLiteral("04Last Surfing's Info"));
    b.add(m, QStringLiteral("Page &Source"), QStringLiteral("04Page Source"));
    b.add(m, QStringLiteral("Page &Properties"), QStringLiteral("04Page Properties"));
    b.separator(m, QStringLiteral("04s2"));

    const int fonts = b.add(m, QStringLiteral("&Fonts"), QStringLiteral("0C"));
    const int size = b.add(fonts, QStringLiteral("Size"), QStringLiteral("0CSize"));
    const char* sizes[] = {"Largest", "Larger", "Medium", "Smaller", "Smallest"};
    // The number in the key runs against the array: n = 4 takes sizes[0], "Largest", with key
    // "0CSize4", and n = 0 takes sizes[4], "Smallest", with key "0CSize0". The largest size is
    // therefore listed first and has the highest number.
    for (int n = 4; n >= 0; --n) {
        b.add(size, QString::fromLatin1(sizes[4 - n]),
              QStringLiteral("0CSize") + QString::number(n));
    }
    // Added as enabled, but the Fonts rule in PopupRules disables it.
    b.add(fonts, QStringLiteral("Select"), QStringLiteral("0CSelect"));
}

void goWake(Builder& b) {
    const int m = b.add(-1, QStringLiteral("&GoWake"), QStringLiteral("0E"));
    b.add(m, tab(QStringLiteral("Back"), QStringLiteral("Alt+Left Arrow")),
          QStringLiteral("0EBack"));
    b.add(m, tab(QStringLiteral("Forward"), QStringLiteral("Alt+Right Arrow")),
          QStringLiteral("0EForward"));
    b.add(m, tab(QStringLiteral("Stop"), QStringLiteral("Esc")), QStringLiteral("0EStop"));
    b.add(m, tab(QStringLiteral("Home"), QStringLiteral("Alt+Home")), QStringLiteral("0EHome"));
    b.separator(m, QStringLiteral("0Es0"));
    b.separator(m, QStringLiteral("0Es1"), QStringLiteral("Recent Pages"));
    // The recent pages follow, rebuilt after every recorded visit.
    b.add(m, QStringLiteral("(Empty)"), QStringLiteral("3C"), false, false);
}

void bookmarks(Builder& b) {
    const int m = b.add(-1, QStringLiteral("&Bookmarks"), QStringLiteral("22"));
    b.add(m, tab(QStringLiteral("Add to Bookmarks"), QStringLiteral("Ctrl+D")),
          QStringLiteral("22Add to Bookmarks"));
    // The bare key "24" sends this item to editBookmarks(), which takes no command, while its
    // neighbours with "22" go to bookmarksCommand().
    b.add(m, tab(QStringLiteral("Edit Bookmarks..."), QStringLiteral("Ctrl+E")),
          QStringLiteral("24"));
    b.add(m, tab(QStringLiteral("Add to Links"), QStringLiteral("Ctrl+L")),
          QStringLiteral("22Add to Links"));
    b.separator(m, QStringLiteral("22s0"));
    // These two entries get no children in this table. Their codes differ from the menu's "22":
    // "2C" leads to favouriteCommand() and "2A" to navigateCommand().
    b.add(m, QStringLiteral("Internet Explorer Favourites"), QStringLiteral("2C"));
    b.add(m, QStringLiteral("Netscape Navigator Bookmarks"), QStringLiteral("2A"));
    b.separator(m, QStringLiteral("22s1"));
    b.separator(m, QStringLiteral("22s2"), QStringLiteral("Tidewake Bookmarks"));
    b.separator(m, QStringLiteral("22s3"));
}

void halvorn(Builder& b, const QList<InstalledComponent>& components) {
    const int m = b.add(-1, QStringLiteral("&Halvorn"), QStringLiteral("2E"));
    b.add(m, tab(QStringLiteral("AutoUpdate"), QStringLiteral("Ctrl+F1")),
          QStringLiteral("2EAutoUpdate"));
    b.separator(m, QStringLiteral("2Es0"), QStringLiteral("Installed"));
    // The command is the component's position in the list, counted from 0: the second one gets
    // "2E1", which reaches halvornCommand() as "1". Reordering the list therefore changes what a
    // number means. The path travels as help text, and a component that is not present is listed
    // but disabled.
    for (int i = 0; i < components.size(); ++i) {
        b.add(m, components[i].name, QStringLiteral("2E") + QString::number(i), false,
              components[i].present, components[i].path);
    }
    // The disabled placeholder keeps the "Installed" section from standing empty.
    if (components.isEmpty())
        b.add(m, QStringLiteral("(None)"), QStringLiteral("2Es"), false, false);
    b.separator(m, QStringLiteral("2Es1"), QStringLiteral("Open windows"));
    b.add(m, QStringLiteral("Minimize All"), QStringLiteral("2EMinimize All"));
    b.add(m, QStringLiteral("Exit All"), QStringLiteral("2EExit All"));
}

void help(Builder& b) {
    const int m = b.add(-1, QStringLiteral("&Help"), QStringLiteral("30"));
    b.add(m, tab(QStringLiteral("&Contents"), QStringLiteral("F1")), QStringLiteral("30Contents"));
    b.add(m, QStringLiteral("&Release Notes"), QStringLiteral("30Release Notes"));
    // Online Help and About are submenus with their own codes, "32" and "34", so their items
    // bypass helpCommand().
    const int online = b.add(m, QStringLiteral("&Online Help"), QStringLiteral("32"));
    b.add(online, QStringLiteral("&Product Info and Support"),
          QStringLiteral("32Product Info and Support"));
    b.separator(m, QStringLiteral("30s1"));
    b.add(m, QStringLiteral("Report a Bug..."), QStringLiteral("30Report a Bug"));
    b.separator(m, QStringLiteral("30s2"));
    const int about = b.add(m, QStringLiteral("&About"), QStringLiteral("34"));
    b.add(about, QStringLiteral("About &Tidewake"), QStringLiteral("34About Tidewake"));
    b.add(about, QStringLiteral("About TW&Library"), QStringLiteral("34About TWLibrary"));
}

}  // namespace

QList<MenuRow> MenuTree::rows(const QString& separator,
                              const QList<InstalledComponent>& components) {
    // The order of these calls is the order of the menus on the bar and has to agree with
    // barCodes(). Parent numbers are positions in the whole list, so inserting or sorting rows
    // after take() would attach children to the wrong menu.
    Builder b(separator);
    file(b);
    edit(b);
    view(b);
    goWake(b);
    bookmarks(b);
    halvorn(b, components);
    help(b);
    return b.take();
}

QList<MenuRow> MenuTree::dropDownRows(const QString& separator, const SearchAddresses& search) {
    Builder b(separator);
    // The groups have no caption because they are shown only as popups; MenuShortcuts passes over
    // the items of such groups. Back and Forward start without items.
    b.add(-1, QString(), QStringLiteral("tbBackButton"));
    b.add(-1, QString(), QStringLiteral("tbForwardButton"));
    const int reload = b.add(-1, QString(), QStringLiteral("TB"));
    // Both refresh items have the key "TBReload", so the command is "Reload" for either one and
    // the index passed to dropDownCommand() makes the difference.
    b.add(reload, QStringLiteral("Full Refresh"), QStringLiteral("TBReload"), false, true,
          QStringLiteral("Reload this page from it's Server"));
    b.add(reload, QStringLiteral("Refresh if Expired"), QStringLiteral("TBReload"), false, true,
          QStringLiteral("Reload this page from it's Server only if it has expired"));
    const int find = b.add(-1, QString(), QStringLiteral("TB"));
    // The address sits in the help text, but split() uses the help text only for keys with nothing
    // after the code. "TBSearch" yields the command "Search", so the handler has to reach the
    // address through the item's index.
    b.add(find, search.siteName, QStringLiteral("TBSearch"), false, true, search.search);
    b.add(find, QStringLiteral("AltaVista"), QStringLiteral("TBSearch"), false, true,
          search.altavista);
    b.add(find, QStringLiteral("Yahoo"), QStringLiteral("TBSearch"), false, true, search.yahoo);
    b.separator(find, QStringLiteral("TBSearch"));
    // Unlike the entries above, this one wraps its address in a "tic:nav.side(...)" call.
    b.add(find, QStringLiteral("More..."), QStringLiteral("TBSearch"), false, true,
          QStringLiteral("tic:nav.side(") + search.engines + QLatin1Char(')'));
    const int print = b.add(-1, QString(), QStringLiteral("TB"));
    b.add(print, QStringLiteral("Instant print"), QStringLiteral("TBPrint"), false, true,
          QStringLiteral("Print this page now"));
    return b.take();
}

const QStringList& MenuTree::barCodes() {
    // The list counts from 0 while bar positions count from 1, so position 4 is codes[3], "0E". It
    // is built on the first call, and later calls return a reference to the same list.
    static const QStringList codes{QStringLiteral("00"), QStringLiteral("02"), QStringLiteral("04"),
                                   QStringLiteral("0E"), QStringLiteral("22"), QStringLiteral("2E"),
                                   QStringLiteral("30"), QStringLiteral("36")};
    return codes;
}

}  // namespace tw::browser
