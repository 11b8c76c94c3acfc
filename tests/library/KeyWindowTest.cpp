/*
 * Drives the dialog that asks for an encryption key, then puts files through the same library
 * object. getEncKey does not return until the window has closed, so askWith first queues the
 * user's part on a zero timer; it runs inside that call, finds the window through keyWindow and
 * types or clicks. The callback has to close the window, or the call would not come back. What it
 * saw goes into locals that the test checks afterwards. The file test needs no window, but its
 * calls depend on the files left by the steps before.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

namespace {

// Visibility counts as well as the name: a window that is closed but not yet deleted is treated as
// gone.
QDialog* keyWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmEnKey") && w->isVisible()) {
            return qobject_cast<QDialog*>(w);
        }
    }
    return nullptr;
}

class KeyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        tw::test::ensureApplication("test_library");
        object.reset(tw30plus_CreateTidewakeL());
        // A fatal failure here makes gtest skip the test body, so the tests use object without a
        // null check.
        ASSERT_TRUE(object);
        object->Init("Tidewake Browser", "tidewake", env.programFolder(), "3.0.1");
    }
    // Calls getEncKey and lets `user` act on the window once it is up.
    QString askWith(const std::function<void(QDialog*)>& user) {
        // Stays false if no window was found, which fails the test even when the returned key
        // happens to be the expected one.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QDialog* window = keyWindow();
            if (!window) return;
            seen = true;
            user(window);
        });
        const QString key = object->getEncKey();
        EXPECT_TRUE(seen);
        EXPECT_EQ(keyWindow(), nullptr);
        return key;
    }
    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    // Declared last, so it is destroyed first, while env and dialogs still exist.
    std::unique_ptr<TidewakeL> object;
};

TEST_F(KeyWindow, AsksForTheKeyAndHandsBackWhatWasTyped) {
    // Each starting value differs from the expected one, so a field the callback did not fill
    // fails its check.
    struct Seen {
        bool modal = false;
        QString title;
        QString prompt;
        QString text = "not read";
        bool focused = false;
        int maxLength = 0;
        bool masked = false;
        bool okAtStart = true;
        bool okAfterTyping = false;
    } seen;
    const QString key = askWith([&](QDialog* window) {
        auto* txtKey = window->findChild<QLineEdit*>("txtKey");
        auto* cmdOK = window->findChild<QPushButton*>("cmdOK");
        seen.modal = window->isModal();
        seen.title = window->windowTitle();
        seen.prompt = window->findChild<QLabel*>("lblInfo")->text();
        seen.text = txtKey->text();
        // focusWidget names the child that has or would get the focus, so this holds even if the
        // window system has not activated the window.
        seen.focused = window->focusWidget() == txtKey;
        seen.maxLength = txtKey->maxLength();
        seen.masked = txtKey->echoMode() == QLineEdit::Password;
        seen.okAtStart = cmdOK->isEnabled();
        // The blanks at both ends must come back with the key; trimming it would break this test.
        QTest::keyClicks(txtKey, " my secret ");
        seen.okAfterTyping = cmdOK->isEnabled();
        QTest::mouseClick(cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(key, QString(" my secret "));
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, QString("Tidewake Browser"));
    EXPECT_EQ(seen.prompt,
              QString("Please enter the key (32 characters max.) that will be used to encrypt "
                      "your file.\n\nWarning: If you forget this key (password) you will not be "
                      "able to decrypt your file!"));
    EXPECT_EQ(seen.text, QString());
    EXPECT_TRUE(seen.focused);
    EXPECT_EQ(seen.maxLength, 32);
    EXPECT_TRUE(seen.masked);
    EXPECT_FALSE(seen.okAtStart);
    EXPECT_TRUE(seen.okAfterTyping);
}

TEST_F(KeyWindow, OkTakesOnlyKeysThatCanBeStored) {
    // The field counts characters, but OK also depends on bytes: 40 letters are cut to 32, which
    // take 32 bytes and pass, while 11 euro signs are well under 32 characters but need 33 bytes,
    // so they stay in the field and OK is disabled. Blanks alone also stay as typed without
    // enabling OK.
    struct Case {
        QString typed;
        bool okEnabled;
        QString kept;
    } cases[] = {
        {"", false, ""},
        {"    ", false, "    "},
        {"a", true, "a"},
        {QString(40, 'k'), true, QString(32, 'k')},
        // Eleven three-byte characters do not fit the 32 bytes of the key field.
        {QString(11, QChar(0x20AC)), false, QString(11, QChar(0x20AC))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        bool enabled = !c.okEnabled;
        QString kept;
        const QString key = askWith([&](QDialog* window) {
            auto* txtKey = window->findChild<QLineEdit*>("txtKey");
            // As typed or pasted; the test's key table knows no euro sign.
            txtKey->insert(c.typed);
            kept = txtKey->text();
            auto* cmdOK = window->findChild<QPushButton*>("cmdOK");
            enabled = cmdOK->isEnabled();
            QTest::mouseClick(cmdOK, Qt::LeftButton);
            // A disabled OK does nothing; Cancel ends the window then.
            if (keyWindow()) {
                QTest::mouseClick(window->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
            }
        });
        EXPECT_EQ(enabled, c.okEnabled);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(key, c.okEnabled ? c.kept : QString());
    }
}

TEST_F(KeyWindow, CancelAndEscapeGiveTheEmptyKey) {
    const QString cancelled = askWith([](QDialog* window) {
        QTest::keyClicks(window->findChild<QLineEdit*>("txtKey"), "typed");
        QTest::mouseClick(window->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(cancelled, QString());
    const QString escaped = askWith([](QDialog* window) {
        auto* txtKey = window->findChild<QLineEdit*>("txtKey");
        QTest::keyClicks(txtKey, "typed");
        QTest::keyClick(txtKey, Qt::Key_Escape);
    });
    EXPECT_EQ(escaped, QString());
}

TEST_F(KeyWindow, LibraryObjectEncryptsValidatesAndWipes) {
    const QString plain = env.root() + "/Bookmarks/Anna.qdf3";
    QDir().mkpath(env.root() + "/Bookmarks");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Header\r\nformat=qdf3\r\nparam=\r\ntag=\r\n\r\n");
    // Closing flushes the buffered text, so the encryption below reads the complete file.
    file.close();

    QString filename = plain;
    ASSERT_TRUE(object->encryptToFile("key", filename));
    EXPECT_TRUE(object->wipe(filename));
    EXPECT_FALSE(QFile::exists(plain));

    // The name comes back unchanged because the wipe above has freed it.
    QString encrypted = object->getUniqueFileName(plain, "");
    EXPECT_EQ(encrypted, plain);
    encrypted = plain + "s";
    QString type;
    qint32 ercd = 0;
    // A true result does not mean that ercd is zero: here it comes with -2.
    ASSERT_TRUE(object->isValidTWFile(encrypted, &type, &ercd));
    EXPECT_EQ(type, QString("qdf3"));
    EXPECT_EQ(ercd, -2);
    EXPECT_EQ(object->getExtension(encrypted), QString("qdf3d"));
    EXPECT_TRUE(object->wipe(encrypted));
    // Wiping the encrypted file returned true, yet the file is still listed; only the plain one is
    // gone.
    EXPECT_EQ(QDir(env.root() + "/Bookmarks").entryList(QDir::Files), QStringList({"Anna.qdf3s"}));
}

}  // namespace
