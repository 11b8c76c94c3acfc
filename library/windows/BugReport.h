#pragma once
// What the bug-report window says and sends: its instructions, the "mailto:" address that
// carries the user's description to the mail program, and what the user is told and given
// to copy when no mail program takes it. Texts use CR LF line breaks.
#include <QString>
#include <QUrl>

namespace tw::library {

class BugReport {
public:
    static QString crlf();
    // Caption: the application title and " - Bug Report".
    static QString caption(const QString& appTitle);
    static QString instructions();

    // The typed text without leading and trailing spaces, every line break as CR LF.
    static QString description(const QString& typed);
    // "mailto:" + address, the subject naming `user`, the body "[" + version + "]", two
    // line breaks and the description. Every character that would change the address's
    // meaning ("&", "#", "%", ...) is percent-encoded, line breaks as "%0D%0A".
    static QUrl mailAddress(const QString& address, const QString& user, const QString& version,
                            const QString& typed);

    // The message shown when the mail program could not be started.
    static QString failureMessage(const QString& address);
    // The typed text with the address to mail it to appended, so nothing is lost.
    static QString withAddressNote(const QString& typed, const QString& address);
};

}  // namespace tw::library
