/*
 * Shows the shared bookmark list as a tree and lets the user edit, search, import, save and print
 * it. Tree nodes carry the index of their record, and command() sends a menu or key command to its
 * method. A method that edits the list runs its step inside applyChange(), which saves the file
 * and tells the other windows, and then calls buildTree() to make the tree afresh. shownRecords_
 * keeps the records the tree was built from, so that indexes taken from it can be found again
 * after another writer changed the list. building_ mutes the tree's signals during the editor's
 * own work, and sending() keeps the editor from answering its own broadcast.
 */
#include "browser/bookmarks/frmBmkEdit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "browser/bookmarks/BookmarkHtmlExport.h"
#include "browser/bookmarks/BookmarkImport.h"
#include "browser/bookmarks/BookmarkImportJob.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/EditorMenus.h"
#include "browser/bookmarks/ImportProgress.h"
#include "browser/bookmarks/PossessiveTitle.h"
#include "browser/bookmarks/frmBmkFind.h"
#include "browser/bookmarks/frmProp.h"
#include "browser/commands/BrowserWindow.h"
#include "browser/program/ErrorReport.h"
#include "browser/program/Module1.h"
#include "browser/program/ProgramPictures.h"
#include "browser/program/RuntimeError.h"
#include "browser/program/WindowMessages.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/dialogs/Dialogs.h"
#include "tw30plus/ComError.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::Dialogs;

namespace {

const QString kTitle = QStringLiteral("Tidewake III");
const QString kErrorTitle = QStringLiteral("Tidewake III - Error");
const QString kChoose = QStringLiteral("Choose a Bookmark to Edit");
// The index of a node's record in the list, 0 for the root. It holds until the list changes, so a
// changed list needs buildTree() before the indexes are used again.
constexpr int kIndexRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

// There is one editor at a time. The QPointer turns null by itself when the window is deleted on
// closing, so the next showFor() makes a new one.
QPointer<frmBmkEdit>& theEditor() {
    static QPointer<frmBmkEdit> editor;
    return editor;
}

// Set while the editor tells the windows of its own change.
bool& sending() {
    static bool flag = false;
    return flag;
}

// Compares the stored fields and leaves out kind and nodeKey, so a record is recognised even when
// its node key was given anew.
bool sameRecord(const BookmarkRecord& a, const BookmarkRecord& b) {
    return a.lev == b.lev && a.ttl == b.ttl && a.url == b.url && a.com == b.com && a.dat == b.dat;
}

// Where the record that stood at `index` of `before` stands in `now`: the equal record
// nearest to its old place, -1 when it is gone. The root stays the root.
qsizetype findAgain(const QList<BookmarkRecord>& before, qsizetype index,
                    const QList<BookmarkRecord>& now) {
    // The root (0) and "no node" (-1) pass through unchanged, so callers need not treat them
    // apart. An index past the old list has no record to look for.
    if (index <= 0 || index >= before.size()) return index <= 0 ? index : -1;
    const BookmarkRecord& r = before[index];
    // Looks outward from the old place, the lower neighbour first. For index 3 with equal records
    // now at 2 and 4, the pass with d = 1 tests 2 before 4 and returns 2. The search starts at 1
    // on the low side, so the root is not taken for a match.
    for (qsizetype d = 0; d < now.size(); ++d) {
        if (index - d >= 1 && index - d < now.size() && sameRecord(now[index - d], r))
            return index - d;
        if (d > 0 && index + d < now.size() && sameRecord(now[index + d], r)) return index + d;
        if (index - d < 1 && index + d >= now.size()) break;
    }
    return -1;
}

QString userName() {
    const Module1& m = module1();
    return m.libraryObject ? m.libraryObject->UserName() : QString();
}

}  // namespace

// Returned by reference so that a caller can put another runner in place of the modal dialog. The
// default one takes a non-empty tag as the user's OK.
std::function<bool(frmProp&)>& frmBmkEdit::propertiesRunner() {
    static std::function<bool(frmProp&)> runner = [](frmProp& dialog) {
        dialog.exec();
        return !dialog.tag().isEmpty();
    };
    return runner;
}

frmBmkEdit* frmBmkEdit::instance() { return theEditor().data(); }

frmBmkEdit* frmBmkEdit::showFor(BrowserWindow* window) {
    // The constructor enters the new window in theEditor() itself, so the result of new is not
    // kept here. If it throws, theEditor() stays null and the exception goes on to the caller.
    if (!theEditor()) new frmBmkEdit();
    frmBmkEdit* editor = theEditor();
    editor->init(window);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}

void frmBmkEdit::listChanged() {
    // The editor's own broadcast comes back here as well; without the flag it would start a
    // rebuild() that forgets the undo copy of the change just made.
    if (sending() || !theEditor()) return;
    theEditor()->rebuild();
}

QString& frmBmkEdit::backgroundPicture() {
    static QString name = QStringLiteral("rid_starmarble");
    return name;
}

frmBmkEdit::frmBmkEdit(QWidget* parent) : QMainWindow(parent), model_(bookmarkList().records) {
    // Without its picture the window is not made: the command that opened it reports why.
    const QPixmap background = programPictures().load(backgroundPicture());
    // Thrown before the window enters itself in theEditor(), so a failed start leaves no half-made
    // editor behind.
    if (background.isNull()) {
        throw BrowserError({tw30plus::kErrPictureMissing,
                            QStringLiteral("Couldn't load Background Bitmap."),
                            QStringLiteral("TWBR")});
    }
    setObjectName(QStringLiteral("frmBmkEdit"));
    theEditor() = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tidewake Bookmark Editor"));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tvBookmarks"));
    tree_->setHeaderHidden(true);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setDragDropMode(QAbstractItemView::InternalMove);
    tree_->setDefaultDropAction(Qt::MoveAction);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drops on an item view arrive at its viewport, so eventFilter() has to watch that and not the
    // tree itself.
    tree_->viewport()->installEventFilter(this);
    QPalette picture = tree_->viewport()->palette();
    picture.setBrush(QPalette::Base, QBrush(background));
    tree_->viewport()->setPalette(picture);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("comments"));
    comments_->setReadOnly(true);
    comments_->installEventFilter(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(tree_);
    split->addWidget(comments_);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    setCentralWidget(split);
    statusBar();
    menus_ = new EditorMenus(*this);
    // The state is worked out anew each time a menu opens, so the items match the node and
    // selection of that moment.
    connect(menus_, &EditorMenus::opening, this, &frmBmkEdit::enableItems);
    connect(menus_, &EditorMenus::command, this, &frmBmkEdit::command);
    connect(menus_, &EditorMenus::highlighted, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    // Highlighting a menu item overwrites the status bar; when the menu is left without a choice,
    // currentChanged() puts the text of the current node back.
    connect(menus_, &EditorMenus::cancelled, this, &frmBmkEdit::currentChanged);

    const Module1& m = module1();
    if (m.libraryObject) {
        // The comments are hidden when the stored value is the number 0. A value that is missing
        // or not a number leaves them shown.
        const QVariant shown =
            m.libraryObject->regRead(m.userKey, QStringLiteral("User Bmk Comments"));
        bool number = false;
        const int value = shown.toString().toInt(&number);
        comments_->setVisible(!(number && value == 0));
    }
    menus_->setChecked(QStringLiteral("02View Comments"), comments_->isVisible());

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Three quarters of the free screen area each way: 1920 by 1040 gives 1440 by 780.
        resize(area.width() * 3 / 4, area.height() * 3 / 4);
    }

    // building_ is set while buildTree() clears and refills the tree. Handling these signals then
    // would read nodes and indexes that are half replaced.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!building_) currentChanged();
    });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!building_) selectionChanged();
    });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        const qsizetype index = it->data(0, kIndexRole).toLongLong();
        // A double click on a folder is left to the tree, which opens or closes it; activating it
        // too would bring up the message that it has no url.
        if (index > 0 && bookmarkList().records[index].kind == Folder) return;  // Qt toggles it
        if (index > 0) command(QStringLiteral("Activate Bookmark"));
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* it) {
        // The root has index 0 and keeps the icon buildTree() gave it; the open and closed icons
        // change for the nodes below it.
        if (it->data(0, kIndexRole).toLongLong() > 0)
            it->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* it) {
        if (it->data(0, kIndexRole).toLongLong() > 0)
            it->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    });
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click makes its node the current one and drops the rest of the selection, so the
        // popup's commands act on what was clicked. A click beside the nodes leaves the selection
        // as it was.
        if (QTreeWidgetItem* it = tree_->itemAt(at)) {
            tree_->setCurrentItem(it);
            tree_->clearSelection();
            it->setSelected(true);
        }
        const QPoint screen = tree_->viewport()->mapToGlobal(at);
        menus_->popup(screen.x(), screen.y());
    });

    // base_ is the list as the editor took it over, and applyChange() hands it to the saver. It
    // must be taken again wherever the list is replaced from outside or goes on in another file,
    // as rebuild(), saveAs() and openFile() do.
    base_ = bookmarkList().records;
    model_.rekey();
    buildTree(1, {}, false);
}

frmBmkEdit::~frmBmkEdit() {
    // The find dialog calls back into this object, so it is deleted here, while the members that
    // tvFind() uses still exist.
    if (find_) delete find_;
}

void frmBmkEdit::init(BrowserWindow* window) { window_ = window ? &window->mainWindow() : nullptr; }

frmBmkFind* frmBmkEdit::findDialog() const { return find_.data(); }

tw::platform::cMenu* frmBmkEdit::bmkMenu() const { return menus_->menu(); }

// The root counts as a current node but not as a record: state.record needs an index above 0,
// state.anyCurrent is content with 0. With no current node, item() gives null and the node flags
// stay false.
void frmBmkEdit::enableItems() {
    const qsizetype cur = current();
    const BookmarkList& list = bookmarkList();
    QTreeWidgetItem* node = item(cur);
    EditorMenus::State state;
    state.record = cur > 0;
    state.anyCurrent = cur >= 0;
    state.folder = state.record && list.records[cur].kind == Folder;
    state.expanded = node && node->isExpanded();
    state.children = node && node->childCount() > 0;
    state.canUndo = model_.canUndo();
    state.canRedo = model_.canRedo();
    state.canPaste = model_.canPaste();
    state.findAgain = !frmBmkFind::searchHistory().newest().isEmpty();
    state.listHasRecords = list.count() > 0;
    menus_->enableItems(state);
}

// The text of a node, which tvFind() searches too. A separator titled "News" reads "News
// <separator>", so a search for its title finds it.
QString frmBmkEdit::nodeText(qsizetype index) const {
    if (index == 0) return possessiveTitle(userName());
    const BookmarkRecord& r = bookmarkList().records[index];
    if (r.kind == Separator) {
        return r.ttl.isEmpty() ? QStringLiteral("<separator>")
                               : r.ttl + QStringLiteral(" <separator>");
    }
    return r.ttl;
}

// Walks the tree until the index matches, so the cost grows with the list. A loop over many
// records should keep its own table, as buildTree() does with nodes.
QTreeWidgetItem* frmBmkEdit::item(qsizetype index) const {
    if (index < 0) return nullptr;
    if (index == 0) return tree_->topLevelItem(0);
    QTreeWidgetItemIterator it(tree_);
    for (; *it; ++it) {
        if ((*it)->data(0, kIndexRole).toLongLong() == index) return *it;
    }
    return nullptr;
}

qsizetype frmBmkEdit::current() const {
    const QTreeWidgetItem* it = tree_->currentItem();
    return it ? it->data(0, kIndexRole).toLongLong() : -1;
}

// The tree gives its selected items in no promised order; sorting puts them in list order. The
// root can be among them as 0, so callers that change records filter it out.
QList<qsizetype> frmBmkEdit::selected() const {
    QList<qsizetype> out;
    for (const QTreeWidgetItem* it : tree_->selectedItems())
        out << it->data(0, kIndexRole).toLongLong();
    std::sort(out.begin(), out.end());
    return out;
}

void frmBmkEdit::selectOnly(qsizetype index) {
    QTreeWidgetItem* it = item(index);
    if (!it) return;
    tree_->clearSelection();
    tree_->setCurrentItem(it);
    it->setSelected(true);
    tree_->scrollToItem(it);
}

// Makes the tree anew from the list. `current` and `selection` are indexes into the changed list
// when remap is false, and into the list shown before when it is true; in the second case they are
// found again by their records. The current node is selected as well.
void frmBmkEdit::buildTree(qsizetype current, const QList<qsizetype>& selection, bool remap) {
    const BookmarkList& list = bookmarkList();
    // A copy, because shownRecords_ is overwritten further down while place() still has to look up
    // old indexes.
    const QList<BookmarkRecord> before = shownRecords_;
    // Open folders are found again by their records; so are the current node and the
    // selection when the list came from elsewhere.
    auto again = [&](qsizetype i) { return findAgain(before, i, list.records); };
    // Read before the tree is cleared, as the open state lives in the nodes alone. A folder that
    // is gone adds -1 to the set, which the range check drops when the folders are opened.
    QSet<qsizetype> open;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const qsizetype i = (*it)->data(0, kIndexRole).toLongLong();
        if (i > 0 && (*it)->isExpanded()) open.insert(again(i));
    }
    // Set before clear(), which itself makes the tree send signals about its current item and
    // selection.
    building_ = true;
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    QStyle* style = QApplication::style();
    auto* root = new QTreeWidgetItem(tree_, {nodeText(0)});
    root->setData(0, kIndexRole, qsizetype{0});
    root->setData(0, kKeyRole, QStringLiteral("root"));
    root->setIcon(0, style->standardIcon(QStyle::SP_DirOpenIcon));
    // Looked up once: a style makes its icon afresh on every call.
    const QIcon folderIcon = style->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style->standardIcon(QStyle::SP_FileIcon);
    // A stack of parents by level, as the menu is built.
    QList<QTreeWidgetItem*> parents(kMaxBookmarkLevel + 2, root);
    // nodes[i] belongs to record i, with the root at 0, so the steps below reach a node without
    // searching the tree.
    QList<QTreeWidgetItem*> nodes{root};
    for (qsizetype i = 1; i < list.records.size(); ++i) {
        const BookmarkRecord& r = list.records[i];
        // Levels outside the range are brought into it, so that parents[lev - 1] exists whatever
        // the record says.
        const int lev = std::clamp<int>(r.lev, 1, kMaxBookmarkLevel);
        auto* node = new QTreeWidgetItem(parents[lev - 1], {nodeText(i)});
        node->setData(0, kIndexRole, i);
        node->setData(0, kKeyRole, r.nodeKey);
        node->setIcon(0, r.kind == Folder ? folderIcon : fileIcon);
        nodes << node;
        // Fills the deeper levels too, so a file that skips a level still finds a parent. After a
        // record at level 1, one at level 3 takes parents[2], which is that same record. It also
        // ends older branches: nothing later can land under a node from before.
        for (qsizetype l = lev; l < parents.size(); ++l) parents[l] = node;
    }
    root->setExpanded(true);
    for (qsizetype i : open) {
        if (i > 0 && i < nodes.size()) nodes[i]->setExpanded(true);
    }
    tree_->setUpdatesEnabled(true);
    shownRecords_ = list.records;
    auto place = [&](qsizetype i) { return remap ? again(i) : i; };
    qsizetype now = place(current);
    // When the wanted node is gone, the first record becomes the current one, or the root if the
    // list holds no records.
    if (now < 0 || now >= nodes.size()) now = nodes.size() > 1 ? 1 : 0;
    // Setting the current item can select it, so the selection is cleared afterwards and then
    // built up from the list given.
    tree_->setCurrentItem(nodes[now]);
    tree_->clearSelection();
    for (qsizetype i : selection) {
        const qsizetype at = place(i);
        if (at >= 0 && at < nodes.size()) nodes[at]->setSelected(true);
    }
    nodes[now]->setSelected(true);
    tree_->scrollToItem(nodes[now]);
    building_ = false;
    // The signals were muted while the tree was built, so the comment panel and status bar are
    // brought up to date by hand.
    currentChanged();
}

// Keeps a folder and its contents selected together. building_ is set because each setSelected()
// would otherwise bring the tree's signal back into this method.
void frmBmkEdit::selectionChanged() {
    building_ = true;
    const std::function<void(QTreeWidgetItem*, bool)> inside = [&](QTreeWidgetItem* node, bool on) {
        for (int i = 0; i < node->childCount(); ++i) {
            node->child(i)->setSelected(on);
            inside(node->child(i), on);
        }
    };
    // A folder the user just let go of (Ctrl+click) lets go of everything it took along, so no
    // hidden child stays selected to be deleted; every selected folder takes its contents.
    if (QTreeWidgetItem* cur = tree_->currentItem(); cur && !cur->isSelected()) inside(cur, false);
    // The folders that are let go come first, then what is still selected takes its contents. If
    // an outer folder remains selected, it therefore takes an inner one back.
    for (QTreeWidgetItem* it : tree_->selectedItems()) inside(it, true);
    building_ = false;
}

void frmBmkEdit::rebuild() {
    // The undo copy predates the list now shown: swapped back, it would drop what changed.
    model_.forgetUndo();
    model_.rekey();
    base_ = bookmarkList().records;
    // The nodes still carry indexes of the list shown before, so remap is true: the current node
    // and the selection follow their records to their new places.
    buildTree(current(), selected(), true);
}

void frmBmkEdit::currentChanged() {
    comments_->clear();
    const qsizetype cur = current();
    const BookmarkList& list = bookmarkList();
    // Covers no node, the root, and an index the list no longer has.
    if (cur <= 0 || cur >= list.records.size()) {
        statusBar()->showMessage(kChoose);
        return;
    }
    const BookmarkRecord& r = list.records[cur];
    comments_->setPlainText(r.com);
    if (r.kind == Separator) {
        statusBar()->showMessage(r.ttl.isEmpty() ? QStringLiteral("(separator)")
                                                 : r.ttl + QStringLiteral(" (separator)"));
    } else if (r.kind == Folder || r.url.isEmpty()) {
        statusBar()->showMessage(kChoose);
    } else {
        statusBar()->showMessage(r.url);
    }
}

// The one way an edit reaches the file. The saver calls op once the list is ready for the change;
// `outside` tells that another writer's version was taken in first. op must pass tree indexes
// through remap() before using them. The result is true when op changed the list, even if saving
// failed, so the caller still rebuilds the tree; it is false when op declined or was not called.
bool frmBmkEdit::applyChange(const std::function<bool(const Remap& remap)>& op) {
    BookmarkList& list = bookmarkList();
    const Module1& m = module1();
    if (!m.libraryObject) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // remap() compares with the records the user saw when choosing, so a copy of them is held for
    // the whole change.
    const QList<BookmarkRecord> shown = shownRecords_;
    bool changed = false;
    bool outsideSeen = false;
    BookmarkSaver saver(*m.libraryObject, m.appPath);
    const bool saved = saver.changeFile(list, base_, [&](bool outside) {
        outsideSeen = outside;
        const Remap remap = [&](qsizetype i) {
            return outside ? findAgain(shown, i, list.records) : i;
        };
        changed = op(remap);
        return changed;
    });
    QApplication::restoreOverrideCursor();
    // changed stays false when op returns false or the saver does not get as far as calling it.
    // Then there is nothing to save or to tell.
    if (!changed) {
        // Another process's change is shown even when ours came to nothing.
        if (outsideSeen) rebuild();
        return false;
    }
    model_.rekey();
    model_.changed();
    // The list in memory holds the change already, so the result stays true; other windows are
    // told when the file was written.
    if (!saved) {
        bmkError();
        return true;
    }
    // The flag is up just for the broadcast, so listChanged() passes over this change but answers
    // the next one from elsewhere.
    sending() = true;
    WindowMessages::broadcastBookmarks();
    sending() = false;
    return true;
}

void frmBmkEdit::undoRedo(bool undo) {
    if (!(undo ? model_.canUndo() : model_.canRedo())) return;
    const qsizetype cur = current();
    // Saved and told like any change. When another writer changed the file since the undo copy
    // was taken, the list is the file's now and the copy no longer fits it: nothing is undone.
    const bool done = applyChange([&](const Remap&) {
        if (!(undo ? model_.canUndo() : model_.canRedo())) return false;
        if (undo)
            model_.undo();
        else
            model_.redo();
        return true;
    });
    // The old index is kept as a place, not as a record. If the list is shorter now and the index
    // lies past its end, buildTree() goes to the first record.
    if (done) buildTree(cur, {}, false);
}

void frmBmkEdit::bmkError() {
    Dialogs::instance().messageBox(
        QStringLiteral("An error occurred while attempting to update\nyour Bookmarks. They will "
                       "not be updated."),
        tw::platform::vbExclamation, kErrorTitle, this);
}

// The names come from EditorMenus and from the double click in the tree. A name that matches no
// branch does nothing.
void frmBmkEdit::command(const QString& name) {
    enableItems();
    if (name == QLatin1String("Insert Bookmark")) {
        insertItem(Bookmark);
    } else if (name == QLatin1String("Insert Folder")) {
        insertItem(Folder);
    } else if (name == QLatin1String("Insert Separator")) {
        insertItem(Separator);
    } else if (name == QLatin1String("Properties")) {
        properties();
    } else if (name == QLatin1String("Cut")) {
        cut(true);
    } else if (name == QLatin1String("Delete")) {
        cut(false);
    } else if (name == QLatin1String("Copy")) {
        copy();
    } else if (name == QLatin1String("Paste")) {
        paste();
    } else if (name == QLatin1String("Undo") || name == QLatin1String("Redo")) {
        undoRedo(name == QLatin1String("Undo"));
    } else if (name == QLatin1String("Select All")) {
        tree_->selectAll();
    } else if (name == QLatin1String("Find")) {
        // Made at the first use and kept, so later calls bring the same dialog up again. It does
        // not block the editor; its callback runs tvFind() here.
        if (!find_) find_ = new frmBmkFind([this] { tvFind(); }, this);
        find_->show();
        find_->raise();
    } else if (name == QLatin1String("Find Again")) {
        if (!frmBmkFind::searchHistory().newest().isEmpty()) tvFind();
    } else if (name == QLatin1String("View Comments")) {
        toggleComments();
    } else if (name == QLatin1String("Activate Bookmark")) {
        activate();
    } else if (name == QLatin1String("Popup Activate")) {
        // In the popup, one command serves both kinds: a folder opens or closes, anything else
        // goes to activate(), which tells the user when there is no url.
        const qsizetype cur = current();
        QTreeWidgetItem* node = item(cur);
        if (cur > 0 && bookmarkList().records[cur].kind == Folder && node)
            node->setExpanded(!node->isExpanded());
        else
            activate();
    } else if (name == QLatin1String("Open Folder") || name == QLatin1String("Close Folder")) {
        if (QTreeWidgetItem* node = item(current()); node && current() > 0)
            node->setExpanded(name == QLatin1String("Open Folder"));
    } else if (name == QLatin1String("Open")) {
        openFile(false);
    } else if (name == QLatin1String("Import")) {
        openFile(true);
    } else if (name == QLatin1String("Save As")) {
        saveAs(false);
    } else if (name == QLatin1String("Save Enc")) {
        saveAs(true);
    } else if (name == QLatin1String("HTML")) {
        saveHtml();
    } else if (name == QLatin1String("Print")) {
        print();
    } else if (name == QLatin1String("Close")) {
        close();
    }
}

bool frmBmkEdit::runProperties(frmProp& dialog, const QString& title, const QString& url,
                               const QString& comment, bool fixedUrl) {
    // Fills the dialog, has it run and reports whether the user accepted. The caller reads the
    // fields afterwards, so the dialog must outlive this call.
    dialog.fill(title, url, comment, fixedUrl);
    const bool ok = propertiesRunner()(dialog);
    repaint();
    return ok;
}

namespace {
// The comment as stored: one LF per line break.
QString storedComment(QString text) {
    // The pair goes first: replacing the lone CR before it would turn one CR LF into two line
    // breaks. "a", CR LF, "b" is stored as "a", LF, "b".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
}  // namespace

void frmBmkEdit::insertItem(qint16 kind) {
    const qsizetype cur = current();
    if (cur < 0) return;
    BookmarkRecord r;
    // Bookmarks and folders go through the properties dialog. A separator does so when the user
    // wants a name for it; otherwise it is added with no title or comment.
    bool named = kind != Separator;
    if (kind == Separator) {
        named = Dialogs::instance().messageBox(QStringLiteral("Add a named Separator?"),
                                               tw::platform::vbYesNo | tw::platform::vbQuestion,
                                               kTitle, this) == tw::platform::vbYes;
    }
    const QString fixed = kind == Folder      ? QStringLiteral("<folder>")
                          : kind == Separator ? QStringLiteral("<separator>")
                                              : QString();
    if (named) {
        frmProp dialog(this);
        const QString proposal = QStringLiteral("New ") + (kind == Folder      ? "Folder"
                                                           : kind == Separator ? "Separator"
                                                                               : "Bookmark");
        // Cancelling returns before applyChange(), so neither the list nor the file is touched.
        if (!runProperties(dialog, proposal, fixed, QString(), kind != Bookmark)) return;
        r.ttl = dialog.Text1()->text();
        r.url = kind == Bookmark ? dialog.Text2()->text().trimmed() : fixed;
        r.com = storedComment(dialog.Text3()->toPlainText());
    } else {
        r.url = fixed;
    }
    QTreeWidgetItem* node = item(cur);
    // Read before the change, because buildTree() discards the node afterwards. The root counts as
    // open, so a new record goes inside it.
    const bool expanded = cur == 0 || (node && node->isExpanded());
    qsizetype added = -1;
    applyChange([&](const Remap& remap) {
        // The user may have spent a while in the dialog; the index is looked up again against the
        // list as it is at the moment of saving.
        qsizetype at = remap(cur);
        if (at < 0) at = 0;  // the current node is gone: the new one goes first
        added = model_.insert(at, at == 0 || expanded, r);
        return true;
    });
    buildTree(added, {added}, false);
}

void frmBmkEdit::properties() {
    const qsizetype cur = current();
    if (cur <= 0) return;
    // A copy, since the list can be replaced while the dialog is open and a reference into it
    // would then dangle.
    const BookmarkRecord r = bookmarkList().records[cur];
    frmProp dialog(this);
    if (!runProperties(dialog, r.ttl, r.url, r.com, r.kind != Bookmark)) return;
    const QString title = dialog.Text1()->text();
    const QString url = r.kind == Bookmark ? dialog.Text2()->text().trimmed() : r.url;
    const QString comment = storedComment(dialog.Text3()->toPlainText());
    qsizetype at = -1;
    applyChange([&](const Remap& remap) {
        at = remap(cur);
        // When the record has disappeared in the meantime, the edit is dropped; returning false
        // keeps the file unwritten.
        if (at <= 0) return false;
        // The undo copy has to be taken before the fields are overwritten, or undo would bring
        // back the new values.
        model_.keepUndo();
        BookmarkRecord& target = bookmarkList().records[at];
        target.ttl = title;
        target.url = url;
        target.com = comment;
        // The kind follows from the url and is worked out again, since the user may have typed a
        // different one.
        target.kind = kindFromUrl(url);
        return true;
    });
    if (at > 0) buildTree(at, {at}, false);
}

// Serves Cut (keep is true) and Delete (keep is false); both remove the chosen records. The root
// cannot go: alone it ends the method here, and among others it is left out by the test for
// indexes above 0.
void frmBmkEdit::cut(bool keep) {
    const QList<qsizetype> chosen = selected();
    if (chosen.isEmpty() || (chosen.size() == 1 && chosen.front() == 0)) return;
    const bool done = applyChange([&](const Remap& remap) {
        QSet<qsizetype> set;
        for (qsizetype i : chosen) {
            const qsizetype at = remap(i);
            if (at > 0) set.insert(at);
        }
        if (set.isEmpty()) return false;
        if (keep)
            model_.cut(set);
        else
            model_.remove(set);
        return true;
    });
    if (done) buildTree(1, {}, false);
}

// Leaves the list as it is, so it needs no applyChange() and no new tree.
void frmBmkEdit::copy() {
    QSet<qsizetype> set;
    for (qsizetype i : selected()) {
        if (i > 0) set.insert(i);
    }
    if (!set.isEmpty()) model_.copy(set);
}

void frmBmkEdit::paste() {
    const qsizetype cur = current();
    if (!model_.canPaste() || cur < 0) return;
    QTreeWidgetItem* node = item(cur);
    const bool expanded = node && node->isExpanded();
    qsizetype first = -1;
    applyChange([&](const Remap& remap) {
        // A current node that is gone is treated like the root: the records are pasted at 0, as if
        // into an open folder. With current record 4 still at 4, they go to 4 and the node's own
        // open state counts.
        const qsizetype at = remap(cur);
        first = model_.paste(at < 0 ? 0 : at, at <= 0 || expanded);
        return true;
    });
    if (first > 0) buildTree(first, {first}, false);
}

void frmBmkEdit::dropOn(qsizetype drop) {
    const QList<qsizetype> dragged = selected();
    // Dropping onto a dragged node is refused. selectionChanged() keeps the contents of a selected
    // folder selected, so this also stops a folder from being dropped into itself.
    if (drop < 0 || dragged.isEmpty() || dragged.contains(drop) || drop == current()) return;
    QTreeWidgetItem* node = item(drop);
    const bool expanded = node && node->isExpanded();
    qsizetype first = -1;
    applyChange([&](const Remap& remap) {
        QSet<qsizetype> set;
        for (qsizetype i : dragged) {
            const qsizetype at = remap(i);
            if (at > 0) set.insert(at);
        }
        const qsizetype at = remap(drop);
        // Tested again with the indexes found anew, because the list may have changed between the
        // drop and this moment.
        if (set.isEmpty() || at < 0 || set.contains(at)) return false;
        first = model_.move(set, at, at == 0 || expanded);
        return true;
    });
    if (first > 0) buildTree(first, {first}, false);
}

bool frmBmkEdit::eventFilter(QObject* watched, QEvent* event) {
    // The text keys of the comments panel act on its text, never on the selected bookmarks.
    if (watched == comments_ && event->type() == QEvent::ShortcutOverride) {
        // Accepting a ShortcutOverride makes Qt send the key to the panel as an ordinary key press
        // instead of firing the menu shortcut. Otherwise Delete pressed in the comment text would
        // delete the selected bookmarks.
        const auto* key = static_cast<QKeyEvent*>(event);
        for (QKeySequence::StandardKey text :
             {QKeySequence::Delete, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
              QKeySequence::SelectAll}) {
            if (key->matches(text)) {
                event->accept();
                return true;
            }
        }
    }
    // The tree never moves its own items: a drop is the editor's move of the records.
    if (watched == tree_->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == tree_) {
            QTreeWidgetItem* target = tree_->itemAt(drop->position().toPoint());
            // IgnoreAction tells the tree that nothing was moved; after a MoveAction the view
            // would remove the dragged rows itself.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            if (target) {
                const qsizetype index = target->data(0, kIndexRole).toLongLong();
                // Queued, so that dropOn() rebuilds the tree after the drag has ended and not from
                // inside it. The index is passed and not the item. A drop beside the nodes is
                // taken here and changes nothing.
                QMetaObject::invokeMethod(
                    this, [this, index] { dropOn(index); }, Qt::QueuedConnection);
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmBmkEdit::activate() {
    const qsizetype cur = current();
    if (cur <= 0) return;
    const BookmarkRecord& r = bookmarkList().records[cur];
    const QString url = r.url.trimmed();
    if (url.isEmpty() || r.kind != Bookmark) {
        Dialogs::instance().messageBox(
            QStringLiteral("There is no url attached to that bookmark.\nIt cannot be activated."),
            tw::platform::vbExclamation, kErrorTitle, this);
        return;
    }
    // The order matters: closeEvent() clears window_, so the address must be handed over before
    // close(). If the browser window is gone, the editor just closes.
    hide();
    if (auto* window = dynamic_cast<BrowserWindow*>(window_.data())) window->navigate(url);
    close();
}

void frmBmkEdit::toggleComments() {
    const bool show = !comments_->isVisible();
    comments_->setVisible(show);
    menus_->setChecked(QStringLiteral("02View Comments"), show);
    const Module1& m = module1();
    // The constructor reads this value back, where 0 hides the panel.
    if (m.libraryObject)
        m.libraryObject->regWrite(m.userKey, QStringLiteral("User Bmk Comments"), show ? 1 : 0);
}

void frmBmkEdit::tvFind() {
    const BookmarkList& list = bookmarkList();
    QStringList nodes;
    nodes.reserve(list.records.size());
    // Starts with the root, so a text's place in this list equals its record index.
    for (qsizetype i = 0; i < list.records.size(); ++i) nodes << nodeText(i);
    const qsizetype cur = std::max<qsizetype>(current(), 0);
    // tvFind() counts from 1, the records from 0. With record 4 current it is given 5, and a match
    // of 8 selects record 7.
    const BookmarkFind::Result result =
        finder_.tvFind(nodes, static_cast<int>(cur) + 1, frmBmkFind::searchHistory().newest(),
                       frmBmkFind::searchOptions());
    if (result.match > 0) {
        // When the only match is the current node, the selection is left alone and no message
        // appears.
        if (result.match - 1 != cur) selectOnly(result.match - 1);
        return;
    }
    QApplication::beep();
    Dialogs::instance().messageBox(result.message, tw::platform::vbInformation, kTitle, this);
}

bool frmBmkEdit::askDefault() {
    return Dialogs::instance().messageBox(
               QStringLiteral("Use this Bookmark file as your\nDefault Bookmark file?"),
               tw::platform::vbYesNo | tw::platform::vbQuestion, kTitle,
               this) == tw::platform::vbYes;
}

void frmBmkEdit::makeDefault(const QString& path) {
    // The default file is held in the list, in the program's state and in the registry; the three
    // are set together so that they agree. Without the library the registry is left out.
    Module1& m = module1();
    bookmarkList().defaultBookmarkFile = path;
    m.defaultBookmarkFile = path;
    if (m.libraryObject)
        m.libraryObject->regWrite(m.userKey, QStringLiteral("User Bookmarks File"), path);
}

void frmBmkEdit::saveAs(bool encrypted) {
    const Module1& m = module1();
    if (!m.libraryObject) return;
    BookmarkList& list = bookmarkList();
    BookmarkSaver saver(*m.libraryObject, m.appPath);
    const QString extension = encrypted ? QStringLiteral(".qdf3s") : QStringLiteral(".qdf3");
    QString chosen = Dialogs::instance().saveFileName(
        encrypted ? QStringLiteral("Save Encrypted Bookmarks") : QStringLiteral("Save Bookmarks"),
        saver.proposedFileName(list, extension),
        QStringLiteral("Bookmark Files (*") + extension + QStringLiteral(")"), this);
    if (chosen.isEmpty()) return;
    bool tell = false;
    chosen = BookmarkSaver::withDefaultExtension(chosen, extension, &tell);
    if (tell) {
        Dialogs::instance().messageBox(BookmarkSaver::extensionMessage(extension),
                                       tw::platform::vbInformation, kTitle, this);
    }
    // The answer is taken now and kept for the file actually written: an encrypted save
    // beside an existing file goes under a numbered name.
    const bool asDefault = askDefault();
    // The name that goes on from here. An encrypted save may replace it with another one, and
    // makeDefault() has to get the name really used.
    QString written = chosen;
    if (encrypted) {
        // Wiping the plain file the editor or the next start goes on with would leave no
        // bookmark file to load.
        written = saver.saveEncrypted(
            list, chosen,
            asDefault ? QStringList{}
                      : QStringList{list.currentBookmarkFile, list.defaultBookmarkFile});
        // An empty name means no file was written. A save the user cancelled ends quietly, other
        // failures are reported.
        if (written.isEmpty()) {
            if (!saver.cancelled()) reportError(QStringLiteral("0217"), {75, saver.error()});
            return;
        }
    } else if (!saver.bmkSave(list, chosen)) {
        reportError(QStringLiteral("0217"), {75, saver.error()});
        return;
    }
    // Without a yes, the saved file is just a copy and later changes still go to the file the
    // editor had before.
    if (!asDefault) return;
    makeDefault(written);
    // The editor goes on in the new file: later changes are made to it.
    list.currentBookmarkFile = written;
    base_ = list.records;
}

void frmBmkEdit::saveHtml() {
    const Module1& m = module1();
    if (!m.libraryObject) return;
    const BookmarkList& list = bookmarkList();
    BookmarkSaver saver(*m.libraryObject, m.appPath);
    const QString chosen = Dialogs::instance().saveFileName(
        QStringLiteral("Save to Html File As..."),
        saver.proposedFileName(list, QStringLiteral(".htm")),
        QStringLiteral("Html (*.htm *.html);;All Files (*)"), this);
    if (chosen.isEmpty()) return;
    // Writing the page over a bookmark file would destroy its records, so such a name is refused
    // before anything is written.
    if (saver.holdsBookmarks(list, chosen)) {
        Dialogs::instance().messageBox(
            QStringLiteral("The file you chose is a Tidewake Bookmarks file.\nPlease choose "
                           "another name for the HTML file."),
            tw::platform::vbExclamation, kTitle, this);
        return;
    }
    QString error;
    if (!BookmarkHtmlExport::exportBookmarksHtml(list.records, *m.libraryObject, chosen, &error))
        reportError(QStringLiteral("0218"), {75, error});
}

void frmBmkEdit::openFile(bool merge) {
    const Module1& m = module1();
    if (!m.libraryObject) return;
    // One import at a time: the one that runs decides what the list becomes.
    if (const auto* job = findChild<BookmarkImportJob*>(); job && job->running()) return;
    const QString path = Dialogs::instance().openFileName(
        QStringLiteral("Choose a Bookmark File to ") +
            (merge ? QStringLiteral("Import") : QStringLiteral("Open")),
        folder_,
        merge ? QStringLiteral("Bookmark Files (*.qdf3 *.qdf3s *.hvn *.htm *.html Bookmarks "
                               "places.sqlite);;All Files (*)")
              : QStringLiteral("Bookmark Files (*.qdf3 *.qdf3s *.hvn);;All Files (*)"),
        this);
    if (path.isEmpty()) return;
    // Remembered so that the next Open or Import starts in the same folder.
    folder_ = QFileInfo(path).absolutePath();
    BookmarkList& list = bookmarkList();
    const QString noRecords = QStringLiteral("There are no bookmarks in this this file.\n");
    const auto notValid = [this] {
        Dialogs::instance().messageBox(
            QStringLiteral("The file you chose was not a valid\n"
                           "Tidewake Bookmarks file. \nPlease try again."),
            tw::platform::vbOKOnly, kTitle, this);
    };
    if (!merge) {
        // The file is read whole before anything changes: a file that is no bookmark file, or
        // holds none, leaves the list and the current file as they are.
        QList<BookmarkRecord> records{BookmarkRecord{}};
        if (!BookmarkLoader(*m.libraryObject, m.appPath).readBookmarkFile(path, records)) {
            notValid();
            return;
        }
        // The list handed to the reader already holds its root record, so a size of 1 means the
        // file brought none.
        if (records.size() <= 1) {
            Dialogs::instance().messageBox(
                noRecords + QStringLiteral("The previous Bookmarks file will be reloaded."),
                tw::platform::vbInformation, kTitle, this);
            return;
        }
        // The list and the name of its file change together, because later edits are written to
        // currentBookmarkFile.
        list.records = std::move(records);
        list.currentBookmarkFile = path;
        if (askDefault()) makeDefault(path);
        // The undo copy belongs to the list that was just replaced.
        model_.forgetUndo();
        model_.rekey();
        base_ = list.records;
        // With no earlier records to compare, findAgain() gives -1 for every old folder. The new
        // tree thus starts closed instead of opening folders that happen to match.
        shownRecords_.clear();
        buildTree(1, {}, false);
        // The list equals the file just read, so it is announced without being saved.
        sending() = true;
        WindowMessages::broadcastBookmarks();
        sending() = false;
        return;
    }
    // Another browser's file comes in as a folder named after it; a bookmark file of ours
    // is appended as it is. Either way the import is a change, saved and told at once.
    const auto mergeRecords = [this, noRecords, notValid](bool read,
                                                          const QList<BookmarkRecord>& records) {
        if (!read) {
            notValid();
            return;
        }
        if (records.isEmpty()) {
            Dialogs::instance().messageBox(noRecords + QStringLiteral("None were imported."),
                                           tw::platform::vbExclamation, kErrorTitle, this);
            return;
        }
        qsizetype first = -1;
        applyChange([&](const Remap&) {
            model_.keepUndo();
            // Taken inside the change, since the list may have been read afresh by then. With 10
            // entries, root included, the first imported record gets index 10, and the tree goes
            // there afterwards.
            first = bookmarkList().records.size();
            bookmarkList().records += records;
            return true;
        });
        if (first > 0) buildTree(first, {first}, false);
    };
    const BookmarkImport::Source source = BookmarkImport::sourceOf(path);
    if (source != BookmarkImport::Ours) {
        // Another browser's file may be large: it is read on a thread of its own, and the
        // list and the file change only here, once the whole file was read.
        auto* job = new BookmarkImportJob(this);
        new ImportProgress(*job, QFileInfo(path).fileName(), this);
        connect(job, &BookmarkImportJob::finished, this, [this, job, mergeRecords] {
            // Deleted later and not at once, because the job's own signal is still running.
            job->deleteLater();
            // A file that holds no bookmarks goes the same way as a finished one and gets the "not
            // valid" message; a file that changed during the read gets its own. After the other
            // endings nothing is said here and the list stays as it is.
            if (job->ok() || job->failure() == BookmarkImport::NotBookmarks) {
                mergeRecords(job->ok(), job->records());
            } else if (job->failure() == BookmarkImport::Changed) {
                Dialogs::instance().messageBox(BookmarkImport::changedMessage(),
                                               tw::platform::vbExclamation, kErrorTitle, this);
            }
        });
        job->start(source, path);
        return;
    }
    QList<BookmarkRecord> file{BookmarkRecord{}};
    BookmarkLoader loader(*m.libraryObject, m.appPath);
    const bool read = loader.readBookmarkFile(path, file);
    // Drops the root record that the list was started with; the shared list has its own.
    mergeRecords(read, file.mid(1));
}

void frmBmkEdit::printTo(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return;
    const QRect page = painter.viewport();
    QFont heading = painter.font();
    heading.setPointSize(14);
    QFont body = painter.font();
    body.setPointSize(10);
    // 100 twips of space after each record.
    const int gap = device.logicalDpiY() * 100 / 1440;
    painter.setFont(heading);
    // drawText() takes the baseline, so the first line sits one ascent below the top edge and is
    // not cut off. The same goes for the first line of each new page.
    int y = painter.fontMetrics().ascent();
    painter.drawText(0, y, possessiveTitle(userName()));
    y += painter.fontMetrics().height() * 3;
    painter.setFont(body);
    const int line = painter.fontMetrics().height();
    const BookmarkList& list = bookmarkList();
    for (qsizetype i = 1; i < list.records.size(); ++i) {
        const BookmarkRecord& r = list.records[i];
        // A record takes two lines, title and url. The page changes when both no longer fit, so
        // they are not torn apart.
        if (y + 2 * line > page.height()) {
            device.newPage();
            y = painter.fontMetrics().ascent();
        }
        // Four blanks for each level: a record at level 2 is set in by eight. A negative level
        // counts as 0.
        const QString indent(4 * std::max<int>(r.lev, 0), QLatin1Char(' '));
        painter.drawText(0, y, indent + r.ttl + QLatin1Char(':'));
        y += line;
        painter.drawText(0, y, indent + r.url);
        // The gap scales with the device: at 600 dpi it is 600 * 100 / 1440, so 41 dots.
        y += line + gap;
    }
}

void frmBmkEdit::print() {
    // Prints straight to the default printer with its own settings, without asking.
    QPrinter printer;
    printTo(printer);
}

void frmBmkEdit::closeEvent(QCloseEvent* event) {
    // The find dialog is a window of its own and would otherwise stay open until the editor is
    // deleted.
    if (find_) find_->close();
    if (window_) window_->update();
    window_ = nullptr;
    QMainWindow::closeEvent(event);
}

}  // namespace tw::browser
