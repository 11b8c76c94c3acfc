// A page's alert, confirm and prompt boxes and its file chooser go through the program's
// dialogs, under the program's title and naming the page's host.
#include <QTest>
#include <QWebEngineView>

#include "tests/support/TestFiles.h"
#include "tests/support/WebWindowFixture.h"

using tw::platform::ScriptedDialogs;

namespace {
// Serves an empty page for the script boxes and an upload page whose file input fills the whole
// view, so a click at (20, 20) hits it. Choosing a file puts its name into the title, where the
// test can read it.
class PageDialogs : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/boxes", "boxes");
        server.page("/upload", "upload",
                    "<input type='file' id='f' style='position:fixed;left:0;top:0;width:100%;"
                    "height:100%' onchange='document.title = this.files[0].name'>");
        startWindow();
    }
};
}  // namespace

TEST_F(PageDialogs, BoxesCarryTheProgramsTitleAndTheHost) {
    ASSERT_TRUE(go(server.url("/boxes")));
    const struct {
        const char* script;
        int answer;
        QString text;
        const char* result;
        const char* kind;
    } cases[] = {
        {"alert('Hello there'); 'done'", 0, "", "done", "message"},
        {"String(confirm('Sure?'))", tw::platform::vbOK, "", "true", "message"},
        {"String(confirm('Sure?'))", tw::platform::vbCancel, "", "false", "message"},
        {"String(prompt('Your name?', 'x'))", 0, "Anna", "Anna", "input"},
        {"String(prompt('Your name?', 'x'))", 0, "", "null", "input"},
    };
    // String() turns booleans and null into comparable text. In the last row the empty scripted
    // text acts as a cancel: the page gets null, not its default 'x'.
    for (const auto& c : cases) {
        dialogs->clear();
        // 0 means that no button answer is scripted for this row.
        if (c.answer) dialogs->answer(c.answer);
        if (QString(c.kind) == "input") dialogs->answerText(c.text);
        EXPECT_EQ(evaluate(c.script).toStdString(), c.result) << c.script;
        // Must stop the test here, since front() on an empty list is undefined.
        ASSERT_EQ(dialogs->messages().size(), 1) << c.script;
        const ScriptedDialogs::Message& box = dialogs->messages().front();
        EXPECT_EQ(box.kind, c.kind);
        EXPECT_EQ(box.title, "Tidewake III");
        EXPECT_TRUE(box.text.startsWith("127.0.0.1 says:\n\n")) << box.text.toStdString();
    }
}

TEST_F(PageDialogs, TheFileChooserIsTheProgramsOpenDialog) {
    const QString file = env->home() + "/report.txt";
    tw::test::writeAll(file, "numbers");
    ASSERT_TRUE(go(server.url("/upload")));
    QWebEngineView* view = window->web1()->view();
    // The engine takes mouse input in the view's focus proxy, which is null until it has been
    // created.
    ASSERT_TRUE(waitFor([&] { return view->focusProxy() != nullptr; }));
    // The answer has to be ready before the click that opens the chooser.
    dialogs->answerText(file);
    // A click that comes before the page takes input is lost; click again until it counts.
    for (int attempt = 0; attempt < 5 && dialogs->messages().isEmpty(); ++attempt) {
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
        // The result can be ignored, because the loop condition tests the same list again.
        waitFor([&] { return !dialogs->messages().isEmpty(); }, 3000);
    }
    ASSERT_TRUE(waitFor([&] { return window->web1()->LocationName() == "report.txt"; }));
    // Repeated clicks must not have opened a second chooser.
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages().front().kind, "open");
}
