#pragma once
// Making the browser the one that opens web pages: the ".htm"/".html" file class in the
// settings tree and the desktop's own default (DesktopDefault), the test of both, and the
// offer at start-up with the answer remembered in the profile's "Default Browser".
#include <QString>
#include <QVariant>
#include <functional>

namespace tw::library {

class RegistryAccess;

class DefaultBrowser {
public:
    // What the user did in the question window.
    struct Answer {
        bool yes = false;
        bool askAgain = true;  // "Ask me again"
    };
    using Ask = std::function<Answer()>;

    static QString fileClass();  // "NEtFileTidewakeBrowser"
    static QString valueName();  // "Default Browser"
    // The browser's folder (with a trailing "/") and executable, as Init gave them.
    static QString browserPath();

    // Writes the file class, backs up what ".html" and ".htm" pointed to, points them at the
    // file class and makes the browser the desktop's default. False when the desktop's
    // lists could not be written (the settings written so far stay).
    static bool BeTheDefaultBrowser(RegistryAccess& registry);
    // True when ".html", the file class's command and icon point to this browser and the
    // desktop names its launcher, which starts this browser.
    static bool IsDefaultBrowser(RegistryAccess& registry);
    // Asks when the stored answer says so; stores the new answer. True when it asked.
    static bool CheckDefaultBrowser(RegistryAccess& registry, const Ask& ask);

    // Whether to ask, given the stored "Default Browser" and whether ".htm", ".html" and
    // the desktop's default still name this browser.
    static bool mayAsk(const QVariant& stored, bool stillOurs);
    // 1 after Yes or with "Ask me again" still checked, else 0.
    static qint32 valueToStore(const Answer& answer);
};

}  // namespace tw::library
