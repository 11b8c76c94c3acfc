// What the small dialogs keep and show: the open-location dialog's file type between uses,
// its tiled background, the ICQ window's picture and the options dialog's language flags.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "browser/dialogs/OpenLocation.h"
#include "browser/dialogs/frmICQ.h"
#include "browser/dialogs/frmOpen.h"
#include "browser/dialogs/frmOptions.h"
#include "browser/program/ProgramPictures.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

// These are compared with the filter the dialog passes on, so they have to match its wording
// exactly.
const QString kHtml = "HTML Files (*.htm *.html)";
const QString kGif = "GIF Files (*.gif)";

// Gives each test a started window, a way to act on a modal dialog, and the program's pictures as
// images that can be compared.
class DialogParts : public WebWindowFixture {
protected:
    void SetUp() override {
        // The call names StartupFixture directly, so a SetUp of the class in between would not run
        // here.
        StartupFixture::SetUp();
        startWindow();
    }

    // Runs `step` on the open-location dialog once it is up: the dialog is modal.
    void whenShown(std::function<void(frmOpen&)> step) {
        // `run` does not return until the dialog ends, so the step has to be arranged beforehand:
        // the timer fires inside the dialog's own event loop. As a child of the window, it is
        // deleted with it if no dialog ever appears.
        auto* timer = new QTimer(window);
        timer->setInterval(20);
        // `step` is copied because `whenShown` has returned by the time it runs. What the step
        // itself captures by reference has to live until `run` returns.
        QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<frmOpen*>(w);
                if (!dialog || !dialog->isVisible()) continue;
                // Stopped before the step, which may run an event loop of its own and would
                // otherwise be entered again. `deleteLater` is needed because the timer's own
                // handler, which holds `step`, is still running.
                timer->stop();
                timer->deleteLater();
                step(*dialog);
                return;
            }
        });
        timer->start();
    }

    static QImage picture(const char* name) {
        return programPictures().load(QString::fromLatin1(name)).toImage();
    }
};

}  // namespace

TEST_F(DialogParts, OpenLocationOffersTheFileTypeLastChosen) {
    OpenLocation location;
    whenShown([&](frmOpen& dialog) {
        // The answers have to be in place before the Browse click, which opens the file dialog at
        // once.
        dialogs->answerText("/tmp/pictures/wave.gif");
        dialogs->answerFilter(kGif);
        dialog.cmd_Click(frmOpen::Browse);
        dialog.cmd_Click(frmOpen::GoWake);
    });
    EXPECT_EQ(location.run(window), "/tmp/pictures/wave.gif");
    ASSERT_EQ(dialogs->messages().size(), 1);
    // The first use offers the HTML type; the GIF type chosen in this round shows only in the
    // next.
    EXPECT_EQ(dialogs->messages()[0].filter, kHtml);

    // The next use starts in that folder with that type; a cancelled file dialog keeps both.
    whenShown([&](frmOpen& dialog) {
        // Only a filter is prepared, no file name, so the file dialog counts as cancelled and this
        // HTML choice must not be kept.
        dialogs->answerFilter(kHtml);
        dialog.cmd_Click(frmOpen::Browse);
        dialog.cboAddress()->setEditText("http://a.example/");
        dialog.cmd_Click(frmOpen::GoWake);
    });
    EXPECT_EQ(location.run(window), "http://a.example/");
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages()[1].filter, kGif);
    // The recorded text is the starting folder: /tmp/pictures/wave.gif without its file name.
    EXPECT_EQ(dialogs->messages()[1].text, "/tmp/pictures");

    whenShown([&](frmOpen& dialog) {
        dialog.cmd_Click(frmOpen::Browse);
        dialog.cmd_Click(frmOpen::Cancel);
    });
    EXPECT_EQ(location.run(window), "");
    ASSERT_EQ(dialogs->messages().size(), 3);
    // Still GIF, although the cancelled file dialog before it had answered HTML.
    EXPECT_EQ(dialogs->messages()[2].filter, kGif);
}

TEST_F(DialogParts, OpenLocationTilesTheWindowPicture) {
    const QImage marble = picture("rid_starmarble");
    ASSERT_FALSE(marble.isNull());
    frmOpen dialog(window);
    dialog.init(window, QString(), 0);
    dialog.show();
    // The rightmost pixel compared below is at x = 2 + the picture's width, so the dialog has to
    // be wider than that.
    ASSERT_GT(dialog.width(), marble.width() + 2);
    const QImage shown = dialog.grab().toImage();
    // The layout's margin shows the picture from the corner, and again one picture along.
    for (const QPoint at : {QPoint(1, 1), QPoint(2, 3)}) {
        EXPECT_EQ(shown.pixel(at), marble.pixel(at));
        // The same pixel one picture width further right: equal only if the picture repeats
        // without a gap or scaling.
        EXPECT_EQ(shown.pixel(at + QPoint(marble.width(), 0)), marble.pixel(at));
    }
}

TEST_F(DialogParts, IcqWindowAndLanguageFlagsShowTheirPictures) {
    const QImage icqPicture = picture("rid_icq");
    ASSERT_FALSE(icqPicture.isNull());
    auto* icq = new frmICQ(window);
    icq->show();
    EXPECT_TRUE(icq->picICQ()->isVisible());
    EXPECT_EQ(icq->picICQ()->pixmap().toImage(), icqPicture);
    icq->close();

    frmOptions options(*window);
    QStringList flagged;
    QList<QImage> flags;
    for (QRadioButton* choice : options.findChildren<QRadioButton*>()) {
        // The picture's name comes from the button's own text, so "Greek" leads to "rid_greek".
        // The list below drops the dialog's other radio buttons.
        const QString name = "rid_" + choice->text().toLower();
        if (!QStringList{"rid_english", "rid_greek", "rid_french", "rid_german", "rid_other"}
                 .contains(name))
            continue;
        const QImage flag = picture(name.toLatin1().constData());
        ASSERT_FALSE(flag.isNull()) << name.toStdString();
        // The icon's image may use another pixel format, so it is converted before the comparison.
        EXPECT_EQ(choice->icon().pixmap(flag.size()).toImage().convertToFormat(flag.format()), flag)
            << name.toStdString();
        EXPECT_FALSE(choice->isEnabled());
        // Checked before the flag is added: two languages sharing one picture would fail here.
        EXPECT_FALSE(flags.contains(flag)) << name.toStdString();
        flags.append(flag);
        flagged.append(choice->text());
    }
    // The loop passes over a button it does not find, so only this list shows that all five are
    // there and in order.
    EXPECT_EQ(flagged, (QStringList{"English", "Greek", "French", "German", "Other"}));
}
