#include "library/connectivity/frmDefault.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "library/object/LibraryState.h"
#include "library/windows/LibraryPictures.h"
#include "platform/screen/Twips.h"

namespace tw::library {

namespace {

// Window sizes in twips: one width, a height per frame.
constexpr int kWidthTwips = 5400;
// Indexed by frame_, so the order must match the frame numbers.
constexpr int kHeightTwips[2] = {2200, 2600};

// Gives names such as "Frame1_0", which keep the two copies of a widget apart.
QString indexed(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

}  // namespace

frmDefault::frmDefault(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmDefault"));
    setWindowTitle(LibraryState::instance().title());
    setWindowIcon(QIcon(libraryPictures().load(QStringLiteral("rid_icon"))));
    setModal(true);

    static const char* const kYes[2] = {"&Yes", "Yes"};
    static const char* const kNo[2] = {"&No", "No"};
    auto* outer = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        Frame1[i] = new QFrame(this);
        Frame1[i]->setObjectName(indexed("Frame1", i));
        lblMsg[i] = new QLabel(Frame1[i]);
        lblMsg[i]->setObjectName(indexed("lblMsg", i));
        lblMsg[i]->setWordWrap(true);
        cmdYes[i] = new QPushButton(QString::fromLatin1(kYes[i]), Frame1[i]);
        cmdYes[i]->setObjectName(indexed("cmdYes", i));
        cmdYes[i]->setDefault(true);
        cmdNo[i] = new QPushButton(QString::fromLatin1(kNo[i]), Frame1[i]);
        cmdNo[i]->setObjectName(indexed("cmdNo", i));
        connect(cmdYes[i], &QPushButton::clicked, this, &frmDefault::cmdYes_Click);
        connect(cmdNo[i], &QPushButton::clicked, this, &frmDefault::cmdNo_Click);
    }
    lblMsg[0]->setText(
        QStringLiteral("Tidewake is not currently the default Internet Browser. Would you like "
                       "Tidewake to be your default Internet Browser?"));
    Check1[0] = new QCheckBox(QStringLiteral("Ask me again"), Frame1[0]);
    Check1[1] = new QCheckBox(QStringLiteral("Don't ask me again this session"), Frame1[1]);
    Check1[2] = new QCheckBox(QStringLiteral("Don't ever ask me again"), Frame1[1]);
    for (int i = 0; i < 3; ++i) {
        Check1[i]->setObjectName(indexed("Check1", i));
        connect(Check1[i], &QCheckBox::clicked, this, &frmDefault::Check1_Click);
    }
    Check1[0]->setChecked(true);

    for (int i = 0; i < 2; ++i) {
        auto* layout = new QVBoxLayout(Frame1[i]);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(lblMsg[i]);
        layout->addStretch(1);
        if (i == 0) {
            layout->addWidget(Check1[0]);
        } else {
            layout->addWidget(Check1[1]);
            layout->addWidget(Check1[2]);
        }
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(cmdYes[i]);
        buttons->addWidget(cmdNo[i]);
        layout->addLayout(buttons);
        outer->addWidget(Frame1[i]);
    }
    Init(0, QString());
}

void frmDefault::Init(qint32 lFrame, const QString& sMsg) {
    frame_ = lFrame == 1 ? 1 : 0;
    if (frame_ == 1) lblMsg[1]->setText(sMsg);
    Frame1[frame_]->show();
    Frame1[1 - frame_]->hide();

    const double twipsPerPixel = tw::platform::Twips::perPixelY(this);
    const int width = int(std::lround(kWidthTwips / twipsPerPixel));
    const int height = int(std::lround(kHeightTwips[frame_] / twipsPerPixel));
    // Larger fonts than the layout was made for still get the whole frame.
    layout()->activate();
    setFixedSize(std::max(width, minimumSizeHint().width()),
                 std::max(height, minimumSizeHint().height()));
}

DefaultBrowser::Answer frmDefault::askDefault() {
    frmDefault window;
    window.Init(0, QString());
    window.exec();
    DefaultBrowser::Answer answer;
    // Closing the window by its title bar or with Escape runs neither button slot, so the tag
    // stays empty and counts as No.
    answer.yes = window.tag == QLatin1String("ok");
    answer.askAgain = window.Check1[0]->isChecked();
    return answer;
}

ConnectionCheck::Answer frmDefault::askQuestion(const QString& message) {
    frmDefault window;
    window.Init(1, message);
    window.exec();
    ConnectionCheck::Answer answer;
    answer.yes = window.tag == QLatin1String("ok");
    // The boxes are read whichever way the window was closed, so a No can still carry "don't ask
    // again". Both may be ticked; ConnectionCheck::valueToStore settles which one wins.
    answer.notThisSession = window.Check1[1]->isChecked();
    answer.never = window.Check1[2]->isChecked();
    return answer;
}

void frmDefault::cmdYes_Click() {
    // The callers look at this tag and ignore the result of exec, so the answer must be set here.
    tag = QStringLiteral("ok");
    done(Accepted);
}

void frmDefault::cmdNo_Click() {
    tag.clear();
    done(Rejected);
}

// Moves the focus from the box to the visible frame's Yes button; frame_ selects it because the
// other one is hidden.
void frmDefault::Check1_Click() { cmdYes[frame_]->setFocus(); }

}  // namespace tw::library
