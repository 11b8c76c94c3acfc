/*
 * Builds the texts of a bug report and the mail address that carries it. mailAddress first puts
 * the typed text through description and then percent-encodes it, so the line breaks are settled
 * before encoding. withAddressNote keeps the typed text as it is and only appends to it.
 */
#include "library/windows/BugReport.h"

namespace tw::library {

namespace {

// Only the blank itself counts, so tabs and line breaks at the ends stay, unlike with
// QString::trimmed. A text of blanks alone becomes empty.
QString withoutSpacesAround(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' ')) ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.mid(start, end - start);
}

QByteArray encoded(const QString& text, const QByteArray& keep = QByteArray()) {
    return QUrl::toPercentEncoding(text, keep);
}

}  // namespace

QString BugReport::crlf() { return QStringLiteral("\r\n"); }

QString BugReport::caption(const QString& appTitle) {
    return appTitle + QStringLiteral(" - Bug Report");
}

QString BugReport::instructions() {
    return QStringLiteral("In the box below, please give a description of the bug you found.") +
           crlf() + crlf() +
           QStringLiteral(
               " Helpful information would include what you were doing when you found the"
               " bug, what problems it caused, and, if you received an error message, the"
               " message that was displayed on your screen. Don't forget to tell us which"
               " version of windows you have installed .  If you are able to recreate the"
               " bug, please outline the steps required to do so.") +
           crlf() + crlf() +
           QStringLiteral(
               "When you click the OK button, your default email program will open with"
               " this information in the body of a new email message. All you have to do"
               " is send it.") +
           crlf() + crlf() + QStringLiteral("Thanks for helping the Tidewake Development Team!");
}

QString BugReport::description(const QString& typed) {
    QString text = withoutSpacesAround(typed);
    // The order matters: every kind of break is first brought to LF and only then to CR LF, so
    // "a\r\nb\rc" becomes "a\r\nb\r\nc". Replacing a lone CR first would make two breaks out of
    // each CR LF.
    text.replace(crlf(), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), crlf());
    return text;
}

QUrl BugReport::mailAddress(const QString& address, const QString& user, const QString& version,
                            const QString& typed) {
    const QString subject = QStringLiteral("Bug Report for Tidewake Browser from ") + user;
    const QString body =
        QLatin1Char('[') + version + QLatin1Char(']') + crlf() + crlf() + description(typed);
    // Each part is encoded by itself before the separators are added, so a typed "&" arrives as
    // "%26" and cannot end the body early. The "@" is kept in the address only; elsewhere it
    // becomes "%40".
    const QByteArray text = "mailto:" + encoded(address, "@") + "?subject=" + encoded(subject) +
                            "&body=" + encoded(body);
    // The text is already encoded, and fromEncoded takes it as such, so "%26" does not become
    // "%2526". Strict mode rejects a malformed text where the tolerant one would repair it.
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

QString BugReport::failureMessage(const QString& address) {
    return QStringLiteral("An error has occurred while attempting to activate your default") +
           crlf() +
           QStringLiteral("email program. Please copy your bug information to your email") +
           crlf() + QStringLiteral("program and mail it to:") + crlf() + crlf() +
           QStringLiteral("  ") + address + crlf() + crlf() + QStringLiteral("Thank you.");
}

QString BugReport::withAddressNote(const QString& typed, const QString& address) {
    return typed + crlf() + crlf() + QStringLiteral("(mail this to:  ") + address +
           QLatin1Char(')');
}

}  // namespace tw::library
