#pragma once
// The bookmark editor: the shared bookmark list as a tree. Every change is saved at once to
// the bookmark file under its lock and then told to every window, so the editor never holds
// unsaved work and closing it asks nothing. One editor per process.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "browser/bookmarks/BookmarkEditModel.h"
#include "browser/bookmarks/BookmarkFind.h"

class QPagedPaintDevice;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tw::platform {
class cMenu;
}

namespace tw::browser {

class EditorMenus;
class BrowserWindow;
class frmBmkFind;
class frmProp;

class frmBmkEdit : public QMainWindow {
    Q_OBJECT
public:
    // Shows the process's editor for `window`, making it first when there is none.
    static frmBmkEdit* showFor(BrowserWindow* window);
    static frmBmkEdit* instance();
    // The list changed (a broadcast): an open editor shows it again, keeping the current
    // node, the selection and the open folders it can find again.
    static void listChanged();
    // How the properties dialog is shown: modal by default; tests answer it instead.
    static std::function<bool(frmProp&)>& propertiesRunner();
    // The resource name of the tree's background picture; tests name a missing one.
    static QString& backgroundPicture();

    explicit frmBmkEdit(QWidget* parent = nullptr);
    ~frmBmkEdit() override;

    // The browser window the editor opens bookmarks in.
    void init(BrowserWindow* window);

    QTreeWidget* tvBookmarks() const { return tree_; }
    QPlainTextEdit* comments() const { return comments_; }
    frmBmkFind* findDialog() const;
    // The menu object of the menu bar and the right-click menu: items keyed group key +
    // name ("02Cut", "38Insert Folder", "3ACut").
    tw::platform::cMenu* bmkMenu() const;

    // The current node's list index (0: the root, -1: none) and the selected indexes.
    qsizetype current() const;
    QList<qsizetype> selected() const;
    // Makes `index` current and the only selected node.
    void selectOnly(qsizetype index);
    QTreeWidgetItem* item(qsizetype index) const;

    // Runs the command of a menu item key (without its group key).
    void command(const QString& name);
    void tvFind();
    // Drag and drop of the selection onto the node of `drop`.
    void dropOn(qsizetype drop);
    // The printed list on any paged device (Print sends it to the default printer).
    void printTo(QPagedPaintDevice& device) const;
    void bmkError();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Remap = std::function<qsizetype(qsizetype)>;
    void enableItems();
    // The tree of the list; `remap` finds the current node and the selection again by
    // their records (the list came from elsewhere).
    void buildTree(qsizetype current, const QList<qsizetype>& selection, bool remap);
    void rebuild();
    // The tree's selection changed: folders take their contents along, and let go of them.
    void selectionChanged();
    QString nodeText(qsizetype index) const;
    void currentChanged();
    // One change of the list, made to the file as it is now, saved and told to the windows.
    // `op` gets the indexes taken from the tree through `remap` (another process may have
    // changed the file) and returns false to make no change.
    bool applyChange(const std::function<bool(const Remap& remap)>& op);

    // Undo or Redo, made to the file as it is now like any other change.
    void undoRedo(bool undo);
    void insertItem(qint16 kind);
    void properties();
    void cut(bool keep);
    void copy();
    void paste();
    void activate();
    void toggleComments();
    void saveAs(bool encrypted);
    void saveHtml();
    void openFile(bool merge);
    void print();
    // "Use this Bookmark file as your Default Bookmark file?"
    bool askDefault();
    void makeDefault(const QString& path);
    bool runProperties(frmProp& dialog, const QString& title, const QString& url,
                       const QString& comment, bool fixedUrl);

    // The window that opened the editor, while it is open.
    QPointer<QMainWindow> window_;
    QTreeWidget* tree_;
    QPlainTextEdit* comments_;
    EditorMenus* menus_ = nullptr;
    BookmarkEditModel model_;
    BookmarkFind finder_;
    QList<BookmarkRecord> base_;          // the list as the file last held it
    QList<BookmarkRecord> shownRecords_;  // the list the tree shows
    QPointer<frmBmkFind> find_;
    QString folder_;  // the open dialog's remembered folder
    bool building_ = false;
};

}  // namespace tw::browser
