// The help book in a real window: F1, Help → Contents and MiniTide's "?" show its index in
// the side panel, and every page the index links is there and loads. And the menu's keys
// that a text box would claim for itself work while the address box has the focus.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "browser/app/frmBrowser.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/menus/MenuActions.h"
#include "browser/panels/DizUzar.h"
#include "browser/panels/MiniTide.h"
#include "browser/program/Module1.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/StartupFixture.h"

using namespace tw::browser;

namespace {

// A text box's claim on Ctrl+E, as the X11 keyboard scheme makes it.
class ClaimsCtrlE : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->keyCombination() ==
                QKeyCombination(Qt::ControlModifier, Qt::Key_E)) {
            event->accept();
            return true;
        }
        return false;
    }
};

const QString kIndexTitle = QStringLiteral("Tidewake Browser Help");

class HelpBookWindow : public StartupFixture {
protected:
    void start() {
        setText(kMain, "App Path", env->programFolder());
        window = startFirstWindow();
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    bool panelShows(const QString& title) {
        return waitFor([&] {
            const tw::platform::cBrowser* view = window->dizUzar()->view();
            return view->LocationName() == title && !view->Busy() &&
                   view->LocationUrl().startsWith("file:");
        });
    }

    void click(const QString& key) {
        tw::platform::cMenu* hvn = window->menuObject();
        const int index = hvn->indexOfKey(key);
        ASSERT_GT(index, 0);
        hvn->fireClick(index);
    }

    QString helpFolder() const { return module1().appPath + "help/"; }

    frmBrowser* window = nullptr;
};

}  // namespace

TEST_F(HelpBookWindow, F1ShowsTheIndexInTheSidePanel) {
    start();
    ASSERT_FALSE(QFile::exists(helpFolder() + "index.html"));
    dialogs->clear();
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_TRUE(panelShows(kIndexTitle)) << window->dizUzar()->view()->LocationName().toStdString();
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(HelpBookWindow, ContentsShowsTheIndexAndEveryLinkedPageLoads) {
    start();
    click("30Contents");
    ASSERT_TRUE(panelShows(kIndexTitle));

    QFile index(helpFolder() + "index.html");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(index.readAll());
    QStringList pages;
    const QRegularExpression link(R"(href="([^"#]+\.html)[^"]*")");
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QString page = it.next().captured(1);
        if (!pages.contains(page)) pages << page;
    }
    EXPECT_GE(pages.size(), 8);
    tw::platform::cBrowser* view = window->dizUzar()->view();
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString path = helpFolder() + page;
        ASSERT_TRUE(QFile::exists(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QRegularExpression titleTag("<title>([^<]+)</title>");
        const QString title = titleTag.match(QString::fromUtf8(file.readAll())).captured(1);
        ASSERT_FALSE(title.isEmpty());
        view->Navigate(QUrl::fromLocalFile(path).toString());
        EXPECT_TRUE(panelShows(title)) << view->LocationName().toStdString();
    }
}

TEST_F(HelpBookWindow, MiniTideQuestionMarkShowsTheHelp) {
    start();
    window->miniTide()->miniTide_ButtonClick("?");
    EXPECT_TRUE(panelShows(kIndexTitle));
    EXPECT_TRUE(window->dizUzar()->view()->LocationUrl().endsWith("#minitide"));
}

TEST_F(HelpBookWindow, MenuKeysWorkInTheAddressBox) {
    start();
    QLineEdit* edit = window->cboAddress()->lineEdit();
    edit->setFocus();
    ASSERT_TRUE(waitFor([&] { return edit->hasFocus(); }));
    edit->setText("abc");
    // On an X11 desktop the address box claims Ctrl+E (end of line) before any shortcut is
    // looked at; the test's display has no such keyboard scheme, so the box is given the claim.
    ClaimsCtrlE claim;
    edit->installEventFilter(&claim);
    QSignalSpy editor(window->menuActions(), &MenuActions::bookmarkEditorRequested);
    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(editor.size(), 1);
    ASSERT_NE(frmBmkEdit::instance(), nullptr);
    EXPECT_TRUE(frmBmkEdit::instance()->isVisible());
    frmBmkEdit::instance()->close();
    edit->setFocus();
    // The clipboard's keys still edit the text.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), "abc");
}
