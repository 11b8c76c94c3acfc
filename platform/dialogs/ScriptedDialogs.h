#pragma once
// Test double of the dialogs service: records every question and answers from a script.
#include <QList>
#include <QPair>
#include <QQueue>
#include <QString>
#include <functional>

#include "platform/dialogs/Dialogs.h"

namespace tw::platform {

class TW_DIALOGS_EXPORT ScriptedDialogs : public Dialogs {
public:
    struct Message {
        QString kind;  // "message", "input", "open", "save", "signin" (text: the question)
        QString text;
        int style = 0;
        QString title;
        QString filter = {};  // "open" with a choice of types: the type offered first
    };

    // Installs itself as the service for its lifetime.
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers for the next questions, in order. Without a scripted answer a message box
    // gets its first button (OK or Yes) and the other dialogs get empty text.
    void answer(int result) { answers_.enqueue(result); }
    void answerText(const QString& text) { textAnswers_.enqueue(text); }
    // The file type the user ends with in the next file dialog with a choice of types;
    // without one the offered type is kept.
    void answerFilter(const QString& filter) { filterAnswers_.enqueue(filter); }
    // The next sign-in's user name and password; without one a sign-in is cancelled.
    void answerSignIn(const QString& user, const QString& password) {
        signIns_.enqueue({user, password});
    }
    // Called for every message box after it is recorded; may answer instead of the queue.
    std::function<int(const Message&)> onMessage;

    const QList<Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

    int messageBox(const QString& text, int style, const QString& title,
                   QWidget* parent = nullptr) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     QWidget* parent = nullptr) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter,
                         QWidget* parent = nullptr) override;
    QString openFileOfType(const QString& title, const QString& folder, const QString& filters,
                           QString& selectedFilter, QWidget* parent = nullptr) override;
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter,
                         QWidget* parent = nullptr) override;
    bool signIn(const QString& question, QString& user, QString& password,
                QWidget* parent = nullptr) override;

private:
    QString nextText();
    QList<Message> messages_;
    QQueue<int> answers_;
    QQueue<QString> textAnswers_;
    QQueue<QString> filterAnswers_;
    QQueue<QPair<QString, QString>> signIns_;
};

}  // namespace tw::platform
