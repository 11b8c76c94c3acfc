#include "platform/dialogs/ScriptedDialogs.h"

namespace tw::platform {

ScriptedDialogs::ScriptedDialogs() { Dialogs::install(this); }

ScriptedDialogs::~ScriptedDialogs() { Dialogs::install(nullptr); }

int ScriptedDialogs::messageBox(const QString& text, int style, const QString& title, QWidget*) {
    messages_.append({QStringLiteral("message"), text, style, title});
    if (onMessage) {
        const int r = onMessage(messages_.back());
        // Zero from the callback means no answer and leaves the queue untouched for this box.
        if (r != 0) return r;
    }
    if (!answers_.isEmpty()) return answers_.dequeue();
    // The low four bits of a style choose the buttons: a style of 36 (4 for Yes/No plus 32 for the
    // question icon) gives 4 and so vbYes.
    switch (style & 0x0F) {
        case vbYesNo:
        case vbYesNoCancel:
            return vbYes;
        case vbAbortRetryIgnore:
            return vbAbort;
        case vbRetryCancel:
            return vbRetry;
        default:
            return vbOK;
    }
}

QString ScriptedDialogs::nextText() {
    return textAnswers_.isEmpty() ? QString() : textAnswers_.dequeue();
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString&,
                                  QWidget*) {
    messages_.append({QStringLiteral("input"), prompt, 0, title});
    return nextText();
}

QString ScriptedDialogs::openFileName(const QString& title, const QString& folder, const QString&,
                                      QWidget*) {
    messages_.append({QStringLiteral("open"), folder, 0, title});
    return nextText();
}

QString ScriptedDialogs::openFileOfType(const QString& title, const QString& folder, const QString&,
                                        QString& selectedFilter, QWidget*) {
    messages_.append({QStringLiteral("open"), folder, 0, title, selectedFilter});
    const QString chosen = nextText();
    if (!filterAnswers_.isEmpty()) {
        const QString filter = filterAnswers_.dequeue();
        if (!chosen.isEmpty()) selectedFilter = filter;
    }
    return chosen;
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString& suggested,
                                      const QString&, QWidget*) {
    messages_.append({QStringLiteral("save"), suggested, 0, title});
    return nextText();
}

bool ScriptedDialogs::signIn(const QString& question, QString& user, QString& password, QWidget*) {
    // The password is handed over, never recorded.
    messages_.append({QStringLiteral("signin"), question, 0, QString()});
    if (signIns_.isEmpty()) return false;
    const auto answer = signIns_.dequeue();
    user = answer.first;
    password = answer.second;
    return true;
}

}  // namespace tw::platform
