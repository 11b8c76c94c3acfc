#pragma once
// The library's two-frame question window: frame 0 offers to make the browser the default
// one, frame 1 asks a question given by the caller with two "don't ask again" boxes. Yes
// sets the tag to "ok", No leaves it empty; either hides the window.
#include <QDialog>
#include <QString>

#include "library/connectivity/ConnectionCheck.h"
#include "library/defaultbrowser/DefaultBrowser.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tw::library {

class frmDefault : public QDialog {
    Q_OBJECT

public:
    explicit frmDefault(QWidget* parent = nullptr);

    // Chooses the frame shown (0 or 1) and, for frame 1, its message.
    void Init(qint32 lFrame, const QString& sMsg);

    // Frame 0 shown modally: what the user answered.
    static DefaultBrowser::Answer askDefault();
    // Frame 1 shown modally with `message`: what the user answered.
    static ConnectionCheck::Answer askQuestion(const QString& message);

    QString tag;

    QFrame* Frame1[2];
    QLabel* lblMsg[2];
    // 0: "Ask me again" (frame 0); 1 and 2: the boxes of frame 1.
    QCheckBox* Check1[3];
    QPushButton* cmdYes[2];
    QPushButton* cmdNo[2];

private:
    void cmdYes_Click();
    void cmdNo_Click();
    void Check1_Click();

    qint32 frame_ = 0;
};

}  // namespace tw::library
