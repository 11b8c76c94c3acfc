#include "browser/bookmarks/frmProp.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "browser/program/ErrorReport.h"
#include "browser/program/RuntimeError.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"
#include "platform/dialogs/Dialogs.h"

namespace tw::browser {

using tw::platform::Dialogs;

frmProp::frmProp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProp"));
    auto* tabs = new QTabWidget(this);
    auto* general = new QWidget(tabs);
    auto* form = new QFormLayout(general);
    text1_ = new QLineEdit(general);
    text2_ = new QLineEdit(general);
    text3_ = new QPlainTextEdit(general);
    text3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addRow(QStringLiteral("Title:"), text1_);
    form->addRow(QStringLiteral("URL:"), text2_);
    form->addRow(QStringLiteral("Comments:"), text3_);
    tabs->addTab(general, QStringLiteral("General"));
    const char* captions[3] = {"&OK", "&Cancel", "&Help"};
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        command1_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        // Push buttons in a dialog are auto-default otherwise, and Enter in a line edit would
        // press one of them.
        command1_[i]->setAutoDefault(false);
        buttons->addWidget(command1_[i]);
    }
    command1_[0]->setEnabled(false);
    auto* all = new QVBoxLayout(this);
    pMenuBar_ = new tw::platform::cMenuBar(this);
    all->setMenuBar(pMenuBar_);
    all->addWidget(tabs, 1);
    all->addLayout(buttons);

    // The list order gives title 1, URL 2 and comment 3, the numbers eventFilter copies to
    // focused_ and editCommand tests.
    int field = 1;
    for (QWidget* w : {static_cast<QWidget*>(text1_), static_cast<QWidget*>(text2_),
                       static_cast<QWidget*>(text3_)}) {
        w->setProperty("field", field++);
        w->installEventFilter(this);
    }
    // A text edit's mouse events go to its viewport, so double clicks are seen only with the
    // filter there too.
    text3_->viewport()->installEventFilter(this);
    connect(text1_, &QLineEdit::textChanged, this, &frmProp::textChanged);
    connect(text2_, &QLineEdit::textChanged, this, &frmProp::textChanged);
    connect(text3_, &QPlainTextEdit::textChanged, this, &frmProp::textChanged);
    connect(command1_[0], &QPushButton::clicked, this, &frmProp::ok);
    connect(command1_[1], &QPushButton::clicked, this, &frmProp::cancel);
    try {
        Form_Load(parent);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("0302"), RuntimeError::from(e));
    }
}

void frmProp::Form_Load(QWidget* parent) {
    if (parent) setWindowIcon(parent->windowIcon());
    pMenu_ = new tw::platform::cMenu(this);
    const int edit = pMenu_->addItem(QStringLiteral("&Edit"), QString(), 0, 0, -1, false, true,
                                     QStringLiteral("02"));
    const char* items[4][2] = {
        {"Cut", "Ctrl+X"}, {"Copy", "Ctrl+C"}, {"Paste", "Ctrl+V"}, {"Delete", "Del"}};
    // "Cut" gets the caption "Cut", a tab and "Ctrl+X", and the key "02Cut". pMenu_Click relies on
    // the prefix being two characters long.
    for (const auto& item : items) {
        const QString name = QString::fromLatin1(item[0]);
        pMenu_->addItem(name + QLatin1Char('\t') + QString::fromLatin1(item[1]), QString(), 0, edit,
                        -1, false, true, QStringLiteral("02") + name);
    }
    connect(pMenu_, &tw::platform::cMenu::Click, this, &frmProp::pMenu_Click);
    pMenuBar_->setMenuObject(pMenu_);
}

// "02Cut" gives "Cut". The key "02" of the menu heading gives an empty name, which editCommand
// ignores.
void frmProp::pMenu_Click(int index) {
    try {
        // The command name is the key without its group key.
        editCommand(pMenu_->key(index).mid(2));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("0304"), RuntimeError::from(e));
    }
}

// Setting the texts fires textChanged, but on a new dialog changed_ is still false, so OK stays
// disabled.
void frmProp::fill(const QString& title, const QString& url, const QString& comment,
                   bool fixedUrl) {
    text1_->setText(title);
    text2_->setText(url);
    // Shown with CR LF line breaks; the editor stores single LFs again.
    QString shown = comment;
    // Expects single LFs: "a\nb" becomes "a\r\nb", while a CR LF already there would get a second
    // CR.
    shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    text3_->setPlainText(shown);
    // ok() tests the URL even when its field is disabled, so a caller with a fixed URL has to pass
    // one that is not blank.
    text2_->setEnabled(!fixedUrl);
    setWindowTitle(QStringLiteral("Properties for ") + text1_->text());
    tag_.clear();
}

void frmProp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    text1_->setFocus();
    text1_->selectAll();
}

bool frmProp::eventFilter(QObject* watched, QEvent* event) {
    // The "field" property is set on the text edit, not on its viewport, so the viewport is mapped
    // back first.
    QObject* field = watched == text3_->viewport() ? text3_ : watched;
    switch (event->type()) {
        // The filter runs before the field handles the key, so changed_ is already true when the
        // resulting textChanged arrives. An arrow key sets it too, but OK is enabled only at the
        // next change of text.
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Esc is the Cancel button's; every other key counts as typing.
            if (key->key() != Qt::Key_Escape) changed_ = true;
            break;
        }
        // Losing focus is not handled, so focused_ keeps the last field while the menu is in use.
        case QEvent::FocusIn:
            focused_ = field->property("field").toInt();
            break;
        // Selects the whole text instead of the word the field would select; true keeps the event
        // from the field. An empty field gets its normal handling.
        case QEvent::MouseButtonDblClick:
            if (field == text1_ || field == text2_) {
                auto* line = static_cast<QLineEdit*>(field);
                if (!line->text().isEmpty()) {
                    line->selectAll();
                    return true;
                }
            } else if (!text3_->toPlainText().isEmpty()) {
                text3_->selectAll();
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmProp::textChanged() { command1_[0]->setEnabled(changed_); }

// Does nothing until a field has had focus, as focused_ is then 0, or when the name is unknown.
void frmProp::editCommand(const QString& name) {
    QClipboard* clipboard = QApplication::clipboard();
    if (focused_ == 1 || focused_ == 2) {
        QLineEdit* line = focused_ == 1 ? text1_ : text2_;
        if (name == QLatin1String("Cut")) {
            if (line->hasSelectedText()) line->cut();
        } else if (name == QLatin1String("Copy")) {
            if (line->hasSelectedText()) line->copy();
        } else if (name == QLatin1String("Paste")) {
            if (!clipboard->text().isEmpty()) line->insert(clipboard->text());
        } else if (name == QLatin1String("Delete")) {
            // With no selection, takes the character after the cursor, as the Del key does; at the
            // end of the text there is none to remove.
            if (!line->hasSelectedText()) line->setSelection(line->cursorPosition(), 1);
            line->del();
        }
    } else if (focused_ == 3) {
        // This is a copy of the field's cursor: moving it shows no selection on screen, but its
        // edits change the document. insertText replaces what the copy has selected.
        QTextCursor cursor = text3_->textCursor();
        if (name == QLatin1String("Cut")) {
            if (cursor.hasSelection()) text3_->cut();
        } else if (name == QLatin1String("Copy")) {
            if (cursor.hasSelection()) text3_->copy();
        } else if (name == QLatin1String("Paste")) {
            if (!clipboard->text().isEmpty()) cursor.insertText(clipboard->text());
        } else if (name == QLatin1String("Delete")) {
            if (!cursor.hasSelection())
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
}

// Tests changed_ itself because it can be called without the button.
void frmProp::ok() {
    if (!changed_) return;
    // Spaces alone count as missing, but an accepted text is not trimmed and keeps its outer
    // spaces.
    const bool noTitle = text1_->text().trimmed().isEmpty();
    const bool noUrl = text2_->text().trimmed().isEmpty();
    if (!noTitle && !noUrl) {
        // Set before accept(), which emits its signals at once, so that a slot reading the tag
        // finds "ok".
        tag_ = QStringLiteral("ok");
        accept();
        return;
    }
    const QString what = noTitle && noUrl ? QStringLiteral("You must provide a Title and a URL.")
                         : noTitle        ? QStringLiteral("You must provide a Title.")
                                          : QStringLiteral("You must provide a URL.");
    Dialogs::instance().messageBox(what + QStringLiteral("\nPlease try again."),
                                   tw::platform::vbExclamation, QStringLiteral("Tidewake III"),
                                   this);
    // When both are missing the title comes first. Clearing removes the spaces that may be all the
    // field holds.
    QLineEdit* fault = noTitle ? text1_ : text2_;
    fault->clear();
    fault->setFocus();
}

void frmProp::cancel() {
    tag_.clear();
    reject();
}

// The state is reset before the base class handles the event, since that rejects the dialog and
// its signals go out then. The field texts stay.
void frmProp::closeEvent(QCloseEvent* event) {
    changed_ = false;
    command1_[0]->setEnabled(false);
    tag_.clear();
    QDialog::closeEvent(event);
}

}  // namespace tw::browser
