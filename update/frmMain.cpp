/*
 * Runs the update wizard as a state machine over page_. Cmd_Click() moves the page number,
 * showPage() draws the page and starts its work, and download signals and timers move it on when a
 * transfer ends. Pages 3 and 4 fetch the manifest into list_[0], page 5 shows the verdict on it,
 * page 6 fetches the setup program into list_[1], and page 7 starts it. Message boxes let events
 * run, so state can change while a question is open; attempt_ and downloadPage_ exist to cope with
 * that. The connected slots do their work inside guarded().
 */
#include "update/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cerrno>
#include <exception>

#include "platform/bus/MessageBus.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/DownloadText.h"
#include "update/SetupCheck.h"
#include "update/UpdateSettings.h"
#include "update/frmError.h"
#include "update/uHttp.h"

namespace tw::update {

using tw::platform::Dialogs;
using tw::platform::DownloadText;

namespace {

const QString kApp = QStringLiteral("Tidewake AutoUpdate");
const QString kBreak = QStringLiteral("\r\n");
const QString kBlank = QStringLiteral("\r\n\r\n");
constexpr int kCloseAllWindows = 1000;

// The values are positions in frames_, set by the order of the addWidget() calls in the
// constructor. Two empty widgets fill positions 1 and 2, so removing one would move the download
// page away from 3.
enum Frame { TextFrame = 0, DownloadFrame = 3 };

}  // namespace

// Builds the widgets first, then connects timers and download signals, and draws the page last,
// because showPage() uses the buttons, labels and frames made before it.
frmMain::frmMain(const UpdateInventory& inventory, QWidget* parent)
    : QWidget(parent),
      inventory_(inventory),
      http_(new uHttp(this)),
      bus_(new tw::platform::MessageBus(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kApp);
    setWindowIcon(QIcon(QStringLiteral(":/update/rid_icon")));
    // Held in a member so that another launcher can be put in its place. The default starts the
    // program detached, because the setup program must outlive this wizard, which closes right
    // after starting it.
    startProgram = [](const QString& program) {
        return QProcess::startDetached(program, QStringList());
    };

    auto* side = new QLabel(this);
    side->setPixmap(QPixmap(QStringLiteral(":/update/rid_bitmap")));
    side->setAlignment(Qt::AlignTop);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAutoFillBackground(true);
    QPalette tint = header->palette();
    tint.setColor(QPalette::Window, QColor(0xf1, 0xfa, 0xee));
    header->setPalette(tint);
    lblTitle_ = new QLabel(header);
    QFont big = lblTitle_->font();
    big.setPointSize(14);
    big.setBold(true);
    lblTitle_->setFont(big);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(lblTitle_);

    frames_ = new QStackedWidget(this);
    lblText_ = new QLabel;
    lblText_->setWordWrap(true);
    lblText_->setTextFormat(Qt::PlainText);
    lblText_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    frames_->addWidget(lblText_);
    frames_->addWidget(new QWidget);
    frames_->addWidget(new QWidget);

    auto* download = new QWidget;
    auto* grid = new QGridLayout(download);
    lblStatus_ = new QLabel;
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    grid->addWidget(lblStatus_, 0, 0, 1, 2);
    const QStringList captions = {
        QStringLiteral("Percent of download complete:"), QStringLiteral("Download status:"),
        QStringLiteral("Time remaining:"), QStringLiteral("Time elapsed:"),
        QStringLiteral("Transfer rate:")};
    progress_ = new QProgressBar;
    progress_->setRange(0, 100);
    // Caption i goes in grid row i + 1. The first row gets the progress bar, so the other four
    // labels are values_[i - 1]: 0 is the download status, 1 the time remaining, 2 the time
    // elapsed and 3 the transfer rate.
    for (int i = 0; i < captions.size(); ++i) {
        grid->addWidget(new QLabel(captions[i]), i + 1, 0);
        if (i == 0) {
            grid->addWidget(progress_, 1, 1);
        } else {
            values_[i - 1] = new QLabel;
            grid->addWidget(values_[i - 1], i + 1, 1);
        }
    }
    cmdStop_ = new QPushButton(QStringLiteral("&Stop"));
    cmdRetry_ = new QPushButton(QStringLiteral("&Retry"));
    auto* downloadButtons = new QHBoxLayout;
    downloadButtons->addStretch();
    downloadButtons->addWidget(cmdStop_);
    downloadButtons->addWidget(cmdRetry_);
    grid->addLayout(downloadButtons, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
    frames_->addWidget(download);

    const QStringList buttons = {QStringLiteral("&Previous"), QStringLiteral("&Next"),
                                 QStringLiteral("&Cancel")};
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    // The position is the index that Cmd_Click() switches on: 0 Previous, 1 Next, 2 Cancel. The
    // lambda copies i, since the loop variable is gone when a click arrives.
    for (int i = 0; i < 3; ++i) {
        cmd_[i] = new QPushButton(buttons[i], this);
        buttonRow->addWidget(cmd_[i]);
        connect(cmd_[i], &QPushButton::clicked, this,
                [this, i] { guarded("0003", [this, i] { Cmd_Click(i); }); });
    }
    connect(cmdStop_, &QPushButton::clicked, this,
            [this] { guarded("0004", [this] { cmdStop_Click(); }); });
    connect(cmdRetry_, &QPushButton::clicked, this,
            [this] { guarded("0005", [this] { cmdRetry_Click(); }); });

    auto* right = new QVBoxLayout;
    right->addWidget(header);
    right->addWidget(frames_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(side);
    top->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(buttonRow);
    setFixedSize(640, 400);

    // One tick a second, which is what lets elapsedCounter_ be shown as seconds without reading a
    // clock.
    tmrStatus_.setInterval(1000);
    connect(&tmrStatus_, &QTimer::timeout, this,
            [this] { guarded("0006", [this] { tmrStatus_Timer(); }); });
    tmrComplete_.setInterval(500);
    // Fires once for each start: it is a short pause between storing a file and judging it, and
    // stopping it cancels that judgement.
    tmrComplete_.setSingleShot(true);
    connect(&tmrComplete_, &QTimer::timeout, this,
            [this] { guarded("0007", [this] { tmrComplete_Timer(); }); });

    // The signal handlers may capture their arguments by reference because guarded() runs the body
    // before it returns. The delayed step in http_DownloadComplete() cannot, and copies them.
    connect(http_, &uHttp::StatusChange, this, [this](const QString& key, int status) {
        guarded("0010", [&] { http_StatusChange(key, status); });
    });
    connect(http_, &uHttp::ProgressChange, this,
            [this](const QString& key, double read, double expected) {
                guarded("0011", [&] { http_ProgressChange(key, read, expected); });
            });
    connect(http_, &uHttp::DownloadComplete, this,
            [this](const QString& key, const QString& type, const QString& value) {
                guarded("0012", [&] { http_DownloadComplete(key, type, value); });
            });
    connect(http_, &uHttp::HTTPError, this, [this](const QString& key, const QString& description) {
        guarded("0013", [&] { http_HTTPError(key, description); });
    });

    guarded("0002", [this] { showPage(); });
}

frmMain::~frmMain() {
    // Needed here too, because the wizard can end without askToLeave() having cleaned up, for
    // instance when guarded() ends the event loop after a fault.
    deleteStoredFiles();
    // A setup program that was started is the installation's to remove.
    if (!installed_) removePlacedSetup();
}

// Shows one message at most: a missing browser is reported first, even if its folder is missing as
// well. False means that the wizard has nothing to work on.
bool frmMain::checkInventory(const UpdateInventory& inventory) {
    if (!inventory.browserInstalled()) {
        Dialogs::instance().messageBox(UpdateInventory::notInstalledText(),
                                       tw::platform::vbCritical, kApp);
        return false;
    }
    if (inventory.browserFolder().isEmpty()) {
        Dialogs::instance().messageBox(UpdateInventory::folderMissingText(),
                                       tw::platform::vbCritical, kApp);
        return false;
    }
    return true;
}

void frmMain::guarded(const char* code, const std::function<void()>& body) {
    // numberOf() falls back to errno, so it starts from zero here; a value left by earlier,
    // unrelated work would otherwise be reported as this step's error.
    errno = 0;
    try {
        body();
    } catch (const std::exception& e) {
        if (!errors_.report(QString::fromLatin1(code), UpdateErrorReport::numberOf(e),
                            QString::fromLocal8Bit(e.what()), this)) {
            // This asks the event loop to end with exit code 1 and then returns, so the caller's
            // remaining lines still run.
            QApplication::exit(1);
        }
    }
}

bool frmMain::connected() const { return http_->ConnectionState(); }

bool frmMain::installerPresent() const {
    // The setup program is placed beside the browser and installs into that folder.
    const QFileInfo folder(inventory_.browserFolder());
    // An empty folder name fails the first test. Write permission matters because a user who may
    // not write there could download the setup program but not have it placed.
    return folder.isDir() && folder.isWritable();
}

QString frmMain::packageManagedText() {
    return QStringLiteral(
               "Tidewake was installed by your system's package manager, which "
               "also brings its updates.") +
           kBlank +
           QStringLiteral(
               "To update Tidewake, update your system's packages, for example "
               "with the command:") +
           kBreak + QStringLiteral("sudo apt update && sudo apt upgrade") + kBlank +
           QStringLiteral("Click Cancel to exit ") + kApp + QStringLiteral(".");
}

bool frmMain::broadcastClose() {
    // Both callers go on just when this gives true: otherwise pages 3 and 4 start no download and
    // install() starts no setup program.
    return bus_->send(tw::platform::BusMessage::General, kCloseAllWindows);
}

void frmMain::showFrame(int frame) {
    frames_->setCurrentIndex(frame);
    // Focus follows the state of Next at this moment, so a page must set its buttons before it
    // calls setText(), which ends here.
    if (cmd_[1]->isVisible() && cmd_[1]->isEnabled()) {
        cmd_[1]->setFocus();
    } else {
        cmd_[0]->setFocus();
    }
}

void frmMain::setText(const QString& title, const QString& text) {
    title_ = title;
    text_ = text;
    lblTitle_->setText(title);
    // replace() changes the string in place, so it works on a copy: the label gets plain line
    // feeds while text_ keeps the original "\r\n" breaks.
    QString shown = text;
    lblText_->setText(shown.replace(kBreak, QStringLiteral("\n")));
    showFrame(TextFrame);
}

void frmMain::showPage() {
    // Drawing a page can also start its work: pages 3, 4 and 6 begin a download. Call this once
    // after page_ changes, not to refresh the window.
    switch (page_) {
        case 1: {
            cmd_[0]->setEnabled(false);
            cmd_[1]->setEnabled(true);
            cmd_[2]->setEnabled(true);
            const QString title =
                QStringLiteral("Welcome to the ") + kApp + QStringLiteral(" Wizard");
            if (inventory_.fromPackage()) {
                // Updates of a system install come from the package manager; a setup
                // program would turn the user's links back into copies.
                cmd_[1]->setEnabled(false);
                // With abort_ set, askToLeave() lets the window close without a question; Next is
                // disabled, so the wizard cannot get past this page.
                abort_ = true;
                setText(title, packageManagedText());
                return;
            }
            if (!installerPresent()) {
                cmd_[1]->setEnabled(false);
                abort_ = true;
                setText(title, QStringLiteral("WARNING!") + kBlank +
                                   QStringLiteral("An error has occurred while attempting to "
                                                  "initialize the Windows Install") +
                                   QStringLiteral(" program. As a result, ") + kApp +
                                   QStringLiteral(" cannot continue.") + kBlank +
                                   QStringLiteral("This program requires that the Microsoft "
                                                  "Windows Installer be present") +
                                   QStringLiteral(" and properly installed. It also requires that "
                                                  "the file MSI.DLL be in the") +
                                   QStringLiteral(" appropriate location.") + kBlank +
                                   QStringLiteral("Please rectify this problem and rerun ") + kApp +
                                   QStringLiteral("."));
                return;
            }
            QString text =
                QStringLiteral("This program will update your version of the Tidewake Browser.") +
                kBlank + QStringLiteral("It is strongly recommended that you exit all Windows") +
                QStringLiteral(" programs before starting this update. Click Cancel") +
                QStringLiteral(" to quit the update in order to close any programs") +
                QStringLiteral(" you have running.") + kBlank +
                QStringLiteral("It is particularly important that you exit all Tidewake programs") +
                QStringLiteral(" that are running. If you choose not to do so, ") + kApp +
                QStringLiteral(" will close") +
                QStringLiteral(" them and you may loose unsaved information or settings.") + kBlank;
            if (!connected()) {
                text += kApp + QStringLiteral(" requires you to be connected to the Internet.") +
                        QStringLiteral(" If you are not connected, please stop and do so now.") +
                        kBlank;
            }
            text += QStringLiteral("Click Next to continue with the Update.");
            // Entry 0 is created once and survives later evaluations. Its address must be set
            // before page 3, because startDownload(0) takes both the address and the signal key
            // from it.
            if (list_.isEmpty()) list_.append(DownloadItem{});
            list_[0].url = UpdateSettings::manifestUrl();
            list_[0].fileName = QStringLiteral("updchk.qdf");
            setText(title, text);
            return;
        }
        case 2: {
            cmd_[0]->setEnabled(true);
            cmd_[1]->setEnabled(true);
            QString text =
                QStringLiteral("Next, ") + kApp + QStringLiteral(" will attempt to connect to ") +
                UpdateSettings::serverName() + QStringLiteral(" to retrieve update information.") +
                kBlank +
                QStringLiteral(
                    "If a more recent version of Tidewake or one of it's components exists,") +
                QStringLiteral(" it will be downloaded and installed upon your verification.") +
                kBlank +
                QStringLiteral(
                    "Click Next to access the Internet and start the update process. Click") +
                QStringLiteral(" Cancel to abort the update.");
            // A missing connection adds a warning but leaves Next enabled, since the detection may
            // be wrong and the download reports its own failure.
            if (!connected()) {
                text +=
                    kBreak + kBreak + kBreak + kBreak + kBreak +
                    QStringLiteral(
                        "WARNING!   An Internet connection has not been detected. If this is "
                        "acurate, you") +
                    QStringLiteral(
                        " should start your Internet connection before attempting to continue.") +
                    kBlank;
            }
            setText(QStringLiteral("Preparing to Connect..."), text);
            return;
        }
        case 3:
        case 4:
            // The title is set directly because setText() would switch to the text frame;
            // startDownload() brings up the download frame itself.
            title_ = QStringLiteral("Checking for Updates...");
            lblTitle_->setText(title_);
            if (broadcastClose()) startDownload(0);
            return;
        case 5: {
            cmd_[0]->setEnabled(false);
            const QString thanks = QStringLiteral("Thank you for using Tidewake.");
            switch (manifestResult_) {
                case UpdateManifest::UpdatesAvailable: {
                    cmd_[1]->setEnabled(true);
                    QString text = kApp +
                                   QStringLiteral(
                                       " has determined that the following Tidewake components can "
                                       "be updated.") +
                                   kBlank;
                    // Entries 0 and 1 are the manifest and the setup program, so the components to
                    // name begin at 2.
                    for (int i = 2; i < list_.size(); ++i) text += list_[i].fileName + kBreak;
                    text += kBreak + kBreak +
                            QStringLiteral(
                                "Click Next if you wish to proceed with the update. If you decide "
                                "to proceed with") +
                            QStringLiteral(
                                " the update, the listed components will first be downloaded. "
                                "After they have been") +
                            QStringLiteral(
                                " successfully downloaded, they will be used to update your "
                                "outdated Tidewake") +
                            QStringLiteral(" components.") + kBlank +
                            QStringLiteral(
                                "Click Cancel if you do not wish to continue with the update.");
                    setText(QStringLiteral("Updates Available"), text);
                    return;
                }
                case UpdateManifest::UpToDate:
                    cmd_[1]->setEnabled(false);
                    // askToLeave() reads this caption back to learn that nothing is left to do and
                    // skips its question, so the wording must be the same in both places.
                    cmd_[2]->setText(QStringLiteral("Finished"));
                    setText(QStringLiteral("Tidewake is up to date!"),
                            QStringLiteral("Congratulations!") + kBlank +
                                QStringLiteral("You currently have all the latest versions of the "
                                               "Tidewake components.") +
                                QStringLiteral(" You can run ") + kApp +
                                QStringLiteral(
                                    " at a later date to see if there are any updates available.") +
                                kBlank + thanks);
                    return;
                case UpdateManifest::NotAvailable:
                    cmd_[1]->setEnabled(false);
                    cmd_[2]->setText(QStringLiteral("Finished"));
                    setText(kApp + QStringLiteral(" is Not Available"),
                            kApp + QStringLiteral(" is not available at this time.") + kBlank +
                                QStringLiteral("Please run ") + kApp +
                                QStringLiteral(" again in a few days when the Tidewake team has") +
                                QStringLiteral(
                                    "  finished uploading the latest version to it's website.") +
                                kBlank + thanks);
                    return;
                case UpdateManifest::Unusable:
                    cmd_[1]->setEnabled(true);
                    // Makes the next click on Next go to page 4, which downloads the manifest
                    // again, instead of to page 6, for which there may be no setup entry.
                    retry_ = true;
                    setText(QStringLiteral("Update Error"),
                            QStringLiteral("An error has occurred while attempting to read the ") +
                                kApp + QStringLiteral(" file.") +
                                QStringLiteral(
                                    " It may have been corrupted during download. As it is, ") +
                                kApp + QStringLiteral(" cannot continue.") + kBlank +
                                QStringLiteral(
                                    "You can attempt to correct this problem by downloading the ") +
                                kApp +
                                QStringLiteral(
                                    " file again. Click Next to try to download the file again.") +
                                kBlank + QStringLiteral("Click Cancel to exit ") + kApp +
                                QStringLiteral("."));
                    return;
            }
            return;
        }
        case 6:
            title_ = QStringLiteral("Downloading Updates...");
            lblTitle_->setText(title_);
            startDownload(1);
            return;
        case 7:
            cmd_[0]->setEnabled(false);
            cmd_[1]->setEnabled(true);
            // stopDownload() puts the caption back to "&Next" if the wizard has to return from
            // here to a download page.
            cmd_[1]->setText(QStringLiteral("Install"));
            setText(
                QStringLiteral("Ready to Install the Updates"),
                QStringLiteral(
                    "The latest Tidewake components have been successfully downloaded and are") +
                    QStringLiteral(" ready to be installed. Click the Install button to start the "
                                   "installation.") +
                    kBlank + QStringLiteral("Thank you for using Tidewake!"));
            return;
        default:
            return;
    }
}

void frmMain::Cmd_Click(int index) {
    switch (index) {
        case 0:
            // Previous stops at page 1, so the page number cannot fall to a value that showPage()
            // does not know.
            if (page_ > 1) --page_;
            showPage();
            return;
        case 1:
            // Page 7 is the last one: here the button installs instead of moving on.
            if (page_ == 7) {
                install();
                return;
            }
            if (retry_) {
                retry_ = false;
                page_ = 4;
            } else {
                ++page_;
            }
            showPage();
            return;
        default:
            // Closing goes through closeEvent(), so Cancel and the window's own close button ask
            // the same question and clean up in the same way.
            close();
            return;
    }
}

bool frmMain::askToLeave() {
    if (abort_ || closing_) return true;
    // A finished wizard closes silently from page 5, while an unfinished one asks from page 2 on.
    // Page 7 asks in any case, because a setup program is waiting there.
    const bool finished = cmd_[2]->text() == QLatin1String("Finished");
    if ((!finished && page_ > 1) || page_ == 7) {
        const int answer = Dialogs::instance().messageBox(
            kApp + QStringLiteral(" has not completed.") + kBlank +
                QStringLiteral("Are you sure you want to exit ") + kApp + QStringLiteral("?"),
            tw::platform::vbYesNo | tw::platform::vbQuestion | tw::platform::vbDefaultButton2, kApp,
            this);
        if (answer != tw::platform::vbYes) return false;
    }
    // Whatever was fetched or placed goes with the wizard; after Install the setup program
    // runs and is left alone.
    if (page_ >= 3 && page_ <= 6) {
        // page_ is looked at after the answer, because timers and signals go on under the message
        // box: a question asked on page 6 can be answered when the wizard has already reached page
        // 7.
        stopDownload();
    } else if (page_ == 7) {
        abandonDownload();
    }
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Starts as true so that a fault inside the question does not trap the user in a window that
    // refuses to close.
    bool leave = true;
    guarded("0008", [&] { leave = askToLeave(); });
    if (!leave) {
        event->ignore();
        return;
    }
    // Closing does not destroy the window by itself, so a timer left running could still evaluate
    // a file or turn the page afterwards.
    tmrComplete_.stop();
    tmrStatus_.stop();
    event->accept();
}

// ---- download page ------------------------------------------------------------------

QString frmMain::currentUrl() const { return list_.value(downloadIndex_).url; }

QString frmMain::statusLine() const { return lblStatus_->text(); }

QString frmMain::downloadValue(int index) const { return values_[index]->text(); }

int frmMain::progressValue() const { return progress_->value(); }

void frmMain::setStatusLine(const QString& text) {
    if (lblStatus_->text() != text) lblStatus_->setText(text);
}

void frmMain::deleteStoredFiles() {
    for (DownloadItem& item : list_) {
        if (item.localPath.isEmpty()) continue;
        // The stored file was made read-only; give the owner write access back first.
        QFile::setPermissions(item.localPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(item.localPath);
        // Clearing the path makes a second call do nothing for this entry, which matters because
        // stopping, restarting and destroying the wizard all come through here.
        item.localPath.clear();
    }
}

void frmMain::startDownload(int index) {
    // Set before anything below asks for currentUrl(), which depends on it. The page is remembered
    // next to it so that stopDownload() can return there if the wizard has moved on.
    downloadIndex_ = index;
    downloadPage_ = page_;
    // A new number voids a completion of an earlier attempt that is still in its half-second wait.
    // The address cannot tell them apart, since a retry uses the same one.
    ++attempt_;
    progress_->setValue(0);
    progress_->setEnabled(true);
    // While a transfer runs the user can leave it through Stop or Cancel alone; moving to another
    // page would leave it running behind that page.
    cmd_[0]->setEnabled(false);
    cmd_[1]->setEnabled(false);
    cmdStop_->setEnabled(true);
    cmdRetry_->setEnabled(false);
    setStatusLine(QStringLiteral("Attempting to connect to ") + UpdateSettings::serverName());
    for (QLabel* value : values_) value->clear();
    frames_->setCurrentIndex(DownloadFrame);
    cmdStop_->setFocus();
    // This also removes the manifest once the setup download starts. By then its content is held
    // in list_ and the file is no longer needed.
    deleteStoredFiles();
    elapsedCounter_ = 0;
    // A judgement still pending from the previous file would otherwise run against the new
    // downloadIndex_.
    tmrComplete_.stop();
    // A start that fails leaves the connecting line until the user stops or cancels.
    http_->Download(currentUrl(), currentUrl(),
                    index == 0 ? uHttp::kManifestMaxBytes : uHttp::kFileMaxBytes);
}

void frmMain::http_StatusChange(const QString& key, int status) {
    // The address doubles as the transfer's key, so signals that belong to another entry are
    // dropped here and in the handlers below.
    if (key != currentUrl()) return;
    switch (status) {
        case 1:
            setStatusLine(QStringLiteral("Sending request..."));
            return;
        case 2:
            setStatusLine(QStringLiteral("Locating file..."));
            return;
        case 3: {
            // The clock starts when data begins to arrive, not when the connection is requested,
            // so waiting for the server does not lower the transfer rate.
            started_.start();
            elapsedCounter_ = 0;
            tmrStatus_.start();
            // A twip is 1/1440 inch. At 96 dots per inch a pixel is 15 twips, so the margin of 240
            // twips is 16 pixels.
            const double twipsPerPixel = 1440.0 / logicalDpiX();
            const int width = lblStatus_->width() - static_cast<int>(240 / twipsPerPixel);
            // At least 1, so that the division below cannot be by zero. With 384 usable pixels and
            // an average of 8, the name may take 48 characters.
            const int average = std::max(1, lblStatus_->fontMetrics().averageCharWidth());
            setStatusLine(QStringLiteral("Downloading ") +
                          DownloadText::shortenMiddle(list_[downloadIndex_].fileName,
                                                      std::max(0, width / average)));
            return;
        }
        case 4:
            tmrStatus_.stop();
            setStatusLine(QStringLiteral("Download completed successfully!"));
            return;
        default:
            return;
    }
}

void frmMain::http_ProgressChange(const QString& key, double read, double expected) {
    if (key != currentUrl() || read == 0) return;
    // Milliseconds become seconds, 2500 giving 2.5. Progress that arrives before the clock was
    // started counts as zero elapsed time.
    const double elapsed = started_.isValid() ? started_.elapsed() / 1000.0 : 0.0;
    const DownloadText::Progress p = DownloadText::progress(read, expected, elapsed);
    progress_->setValue(p.percent);
    values_[0]->setText(p.status);
    values_[1]->setText(p.remaining);
    // The elapsed time belongs to tmrStatus_Timer(); this fills the gap until its first tick and
    // then leaves the label alone.
    if (values_[2]->text().isEmpty()) values_[2]->setText(QStringLiteral("0:00"));
    values_[3]->setText(p.rate);
}

void frmMain::tmrStatus_Timer() {
    ++elapsedCounter_;
    values_[2]->setText(DownloadText::duration(elapsedCounter_));
}

void frmMain::http_DownloadComplete(const QString& key, const QString& type, const QString& value) {
    if (key != currentUrl()) return;
    // Stop and Retry are disabled because the transfer is over and the file is about to be taken
    // over; Cancel stays available.
    cmdStop_->setEnabled(false);
    cmdRetry_->setEnabled(false);
    tmrStatus_.stop();
    // A Stop or Cancel meanwhile (their questions let this wait run) voids the completion.
    QTimer::singleShot(500, this, [this, type, value, attempt = attempt_] {
        // An abandoned file has not been entered in list_, so the usual cleanup would not find it
        // and it must be deleted here.
        if (attempt != attempt_) {
            QFile::remove(value);
            return;
        }
        guarded("0012", [&] { takeOverDownload(type, value); });
    });
}

void frmMain::takeOverDownload(const QString& type, const QString& path) {
    if (type != QLatin1String("file") || !QFileInfo(path).isFile()) {
        // The path is not yet in list_, so the cleanup inside downloadError() cannot reach this
        // file.
        QFile::remove(path);
        downloadError(QStringLiteral("The downloaded file was corrupt"));
        return;
    }
    // Kept read-only until it is taken over or deleted.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // From here on the entry owns the file: deleteStoredFiles() removes whatever localPath names.
    list_[downloadIndex_].localPath = path;
    tmrComplete_.start();
}

void frmMain::tmrComplete_Timer() {
    if (downloadIndex_ == 0) {
        // This rebuilds list_ from entry 1 on when the manifest is accepted, which gives page 6
        // its setup entry. Good and bad results alike lead to page 5, which chooses its text by
        // manifestResult_.
        manifestResult_ = UpdateManifest::evaluateSigned(list_[0].localPath, inventory_, list_,
                                                         UpdateSettings::publicKey());
        page_ = 5;
        showPage();
        return;
    }
    // If the check throws, the wait cursor stays set until UpdateErrorReport::report() removes it
    // before showing its box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SetupCheck::Outcome outcome = SetupCheck::run(list_[1], inventory_.browserFolder());
    QApplication::restoreOverrideCursor();
    if (outcome != SetupCheck::Passed) {
        downloadError(SetupCheck::description(outcome));
        return;
    }
    // Reached just after the check has passed, so the Install button is not offered for a setup
    // program that failed it.
    page_ = 7;
    showPage();
}

void frmMain::http_HTTPError(const QString& key, const QString& description) {
    if (key != currentUrl()) return;
    downloadError(description);
}

void frmMain::downloadError(const QString& description) {
    // The page is put in its stopped state first, because the error window returns at once and the
    // user must find Retry ready behind it.
    stopDownload();
    frmError::showModal(DownloadText::userText(description, connected()), this);
}

void frmMain::abandonDownload() {
    // Undoes a download at whatever stage it has reached: the new number voids a waiting
    // completion, the timers stop, the transfer is cut, and then stored and placed files go.
    ++attempt_;
    tmrStatus_.stop();
    tmrComplete_.stop();
    http_->Disconnect(currentUrl());
    deleteStoredFiles();
    removePlacedSetup();
}

void frmMain::removePlacedSetup() {
    // Before a manifest has been accepted there may be no setup entry at all, so the size is
    // tested first.
    if (list_.size() < 2 || list_[1].placedPath.isEmpty()) return;
    QFile::remove(list_[1].placedPath);
    list_[1].placedPath.clear();
    list_[1].ok = false;
}

void frmMain::stopDownload() {
    abandonDownload();
    // A download that ended while the user was asked is stopped all the same: the wizard
    // goes back to its page, from which Retry starts it again.
    if (page_ != downloadPage_) {
        // For example, a stop asked for on page 6 and confirmed after the check has led to page 7
        // returns to page 6, where the captions "Install" and "Finished" must not remain.
        page_ = downloadPage_;
        title_ = downloadPage_ == 6 ? QStringLiteral("Downloading Updates...")
                                    : QStringLiteral("Checking for Updates...");
        lblTitle_->setText(title_);
        cmd_[1]->setText(QStringLiteral("&Next"));
        cmd_[2]->setText(QStringLiteral("&Cancel"));
        // The manifest may have been found unusable while the question was open; a flag left over
        // from that would misdirect a later click on Next.
        retry_ = false;
        frames_->setCurrentIndex(DownloadFrame);
    }
    progress_->setValue(0);
    progress_->setEnabled(false);
    setStatusLine(QStringLiteral("Download stopped"));
    for (QLabel* value : values_) value->clear();
    cmdStop_->setEnabled(false);
    cmdRetry_->setEnabled(true);
    // Retry and Cancel are the two ways on from a stopped download.
    cmd_[0]->setEnabled(false);
    cmd_[1]->setEnabled(false);
    cmd_[2]->setEnabled(true);
    cmdRetry_->setFocus();
}

void frmMain::cmdStop_Click() {
    const int answer = Dialogs::instance().messageBox(
        QStringLiteral("Are you sure you want to stop this download?"),
        tw::platform::vbYesNo | tw::platform::vbQuestion, kApp, this);
    // The download may have ended while this question was open; stopDownload() then takes the
    // wizard back to the download page.
    if (answer == tw::platform::vbYes) stopDownload();
}

void frmMain::cmdRetry_Click() {
    cmdRetry_->setEnabled(false);
    // Page 6 fetches the setup program and pages 3 and 4 the manifest. The test holds because
    // stopDownload() has already returned page_ to the page that started the download.
    startDownload(page_ == 6 ? 1 : 0);
}

// ---- installation -------------------------------------------------------------------

void frmMain::install() {
    // Returning here leaves page 7 as it is, so the user can click Install again.
    if (!broadcastClose()) return;
    const QString title = QStringLiteral("Tidewake AutoUpdate - Error");
    const QString rerun = QStringLiteral("Please rerun ") + kApp + QStringLiteral(".");
    // value() gives an empty entry when there is none, which ends in the message below that the
    // file was not found.
    const DownloadItem& setup = list_.value(1);
    if (!setup.placedPath.isEmpty() && QFileInfo::exists(setup.placedPath)) {
        // The file lay on disk for as long as the user stayed on page 7, so it is checked again
        // immediately before it is started.
        if (!SetupCheck::stillVerified(setup)) {
            Dialogs::instance().messageBox(
                QStringLiteral("The downloaded setup program was changed after it was verified") +
                    QStringLiteral(" and has not been started.") + kBreak + rerun,
                tw::platform::vbExclamation, title, this);
        } else {
            // True tells the destructor to leave the setup program in place; after a failed start
            // it stays false and the file is removed.
            installed_ = startProgram(setup.placedPath);
            if (!installed_) {
                Dialogs::instance().messageBox(
                    QStringLiteral(
                        "An error has occurred while attempting to run install program.") +
                        kBreak + rerun,
                    tw::platform::vbExclamation, title, this);
            }
        }
    } else {
        Dialogs::instance().messageBox(
            QStringLiteral("The ") + kApp + QStringLiteral(" file was not found on disk") + kBreak +
                QStringLiteral("and may have been deleted since it was downloaded.") + kBlank +
                rerun,
            tw::platform::vbExclamation, title, this);
    }
    page_ = 1;
    // Lets close() pass without a question and, above all, without abandonDownload(), which would
    // delete the setup program that was just started. The wizard also closes after the failures
    // above, whose messages ask the user to run it again.
    closing_ = true;
    close();
}

}  // namespace tw::update
