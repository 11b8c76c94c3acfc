#pragma once
// The page commands the menus run by number (copy 15, cut 16, delete 17, paste 26, select
// all 31, print 27, save 70, save as 71, print preview 2003, page setup 2004) and the web
// view's own calls (print 6, properties 10), over the window's web view.
#include <QObject>
#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace tw::platform {

class cBrowser;

class EngineCommands : public QObject {
    Q_OBJECT
public:
    enum : int { supported = 1, enabled = 2 };
    enum Option { doDefault = 0, promptUser = 1, dontPromptUser = 2 };

    EngineCommands(tw::platform::cBrowser* view, QWidget* owner);
    ~EngineCommands() override;

    // The command's status flags: `supported`, plus `enabled` when it can run now.
    int status(int command) const;
    // Runs the command; false when it is not known or cannot run now.
    bool exec(int command, int option);

    // The find dialog of the page: asks for the text, or repeats the last search.
    void find(bool repeat);
    const QString& lastFind() const { return lastFind_; }

private:
    bool hasDocument() const;
    void print(bool prompt);
    void printPreview();
    void save();
    void properties();

    tw::platform::cBrowser* view_;
    QWidget* owner_;
    std::unique_ptr<QPrinter> printer_;
    QString lastFind_;
};

}  // namespace tw::platform
