#pragma once
// Every question and message to the user goes through this service, so tests can answer
// them. Buttons, icons and results use the classic message-box numbers.
#include <QString>
#include <QStringList>

#include "platform/dialogs/DialogsExport.h"

class QWidget;

namespace tw::platform {

enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};

enum MsgResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

class TW_DIALOGS_EXPORT Dialogs {
public:
    virtual ~Dialogs() = default;

    // The process-wide service; the Qt one unless a test installed another.
    static Dialogs& instance();
    // Installs `dialogs` (not owned) as the service; nullptr restores the Qt one.
    static void install(Dialogs* dialogs);

    virtual int messageBox(const QString& text, int style, const QString& title,
                           QWidget* parent = nullptr) = 0;
    // Empty text when the user cancels.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText = QString(), QWidget* parent = nullptr) = 0;
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter,
                                 QWidget* parent = nullptr) = 0;
    // The same with a choice of file types (`filters` separated by ";;"): `selectedFilter`
    // is offered first and, when a file was chosen, is the one the user ended with.
    virtual QString openFileOfType(const QString& title, const QString& folder,
                                   const QString& filters, QString& selectedFilter,
                                   QWidget* parent = nullptr);
    virtual QString saveFileName(const QString& title, const QString& suggested,
                                 const QString& filter, QWidget* parent = nullptr) = 0;
    // A site or proxy asks for a user name and password; `question` says who asks, in full.
    // False when the user cancels; the password goes only to the caller and is never kept.
    virtual bool signIn(const QString& question, QString& user, QString& password,
                        QWidget* parent = nullptr) = 0;
};

// Shows real Qt dialogs.
class TW_DIALOGS_EXPORT QtDialogs : public Dialogs {
public:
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
};

}  // namespace tw::platform
