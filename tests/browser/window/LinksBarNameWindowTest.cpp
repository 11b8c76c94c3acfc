// A links-bar button shows its link's name as it is written, "..." and "&" included.
#include <QAction>
#include <QToolButton>

#include "browser/app/frmBrowser.h"
#include "browser/links/LinksBar.h"
#include "browser/links/LinksList.h"
#include "browser/program/Module1.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/cToolbar.h"
#include "tests/support/StartupFixture.h"

using namespace tw::browser;

namespace {

// Everything runs through a real first window, because the links bar belongs to the window's
// chrome.
class LinksBarNameWindow : public StartupFixture {};

}  // namespace

TEST_F(LinksBarNameWindow, ButtonsShowTheNamesAsWritten) {
    setText(kMain, "App Path", env->programFolder());
    frmBrowser* window = startFirstWindow();
    ASSERT_NE(window, nullptr);
    struct Case {
        QString name;
        QString buttonText;  // what the button is given; "&&" shows one "&"
    };
    const QList<Case> cases = {
        {"dataclasse...umentation", "dataclasse...umentation"},
        {"More...", "More..."},
        {"Q&A", "Q&&A"},
        {"Plain", "Plain"},
    };
    // The list opens with an empty record that is not a link of the test. cases[0] therefore sits
    // at index 1 here, while the bar's actions and linksFromBar() are read from index 0 below.
    QList<LinkRecord> links = {LinkRecord{}};
    for (int i = 0; i < cases.size(); ++i) {
        links << LinkRecord{cases[i].name, QString("http://l%1.example/").arg(i), cases[i].name};
    }
    // The links must be in the shared list before the bar is built from it.
    linksList().links = links;
    LinksBar& bar = window->chrome()->linksBar();
    bar.buildLinksBar(true);
    const QList<QAction*> actions = bar.bar()->actions();
    // The loop indexes the actions by case number, so too few must end the test here.
    ASSERT_GE(actions.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name.toStdString());
        // The cast gives null for an action without a widget as well as for a widget of another
        // class.
        auto* button = qobject_cast<QToolButton*>(bar.bar()->widgetForAction(actions[i]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), cases[i].buttonText.toStdString());
        // The name itself is what the bar keeps and writes back.
        EXPECT_EQ(bar.linksFromBar().at(i).name, cases[i].name);
    }
}
