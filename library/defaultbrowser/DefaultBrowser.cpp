/*
 * Makes the program the handler of .htm and .html files, both in the registry's classes and in the
 * desktop's own settings, and decides when to ask the user about it. CheckDefaultBrowser drives
 * this: it reads the stored answer and the present state, lets mayAsk decide, and on a yes calls
 * BeTheDefaultBrowser before storing the new answer. The stored number steers the next check.
 */
#include "library/defaultbrowser/DefaultBrowser.h"

#include "library/defaultbrowser/DesktopDefault.h"
#include "library/object/LibraryState.h"
#include "library/object/RegistryAccess.h"
#include "tw30plus/TidewakeL.h"

namespace tw::library {

namespace {

constexpr qint32 kRegSz = 1;
constexpr qint32 kRegDword = 4;
const QString kMainKey = QStringLiteral("\\TidewakeBrowser\\Main");

QString classKey(const char* sub) { return DefaultBrowser::fileClass() + QLatin1String(sub); }

// A missing value reads as the empty text, so it never equals the file class.
QString readClassValue(RegistryAccess& registry, const QString& key) {
    const QVariant value = registry.regRead(key, QString(), false, tw30plus::HKEY_CLASSES_ROOT);
    return RegistryAccess::isMissing(value) ? QString() : value.toString();
}

void writeClassValue(RegistryAccess& registry, const QString& key, const QString& text) {
    registry.regWrite(key, QString(), text, kRegSz, false, tw30plus::HKEY_CLASSES_ROOT);
}

bool extensionsOurs(RegistryAccess& registry) {
    return readClassValue(registry, QStringLiteral(".htm")) == DefaultBrowser::fileClass() &&
           readClassValue(registry, QStringLiteral(".html")) == DefaultBrowser::fileClass();
}

}  // namespace

QString DefaultBrowser::fileClass() { return QStringLiteral("NEtFileTidewakeBrowser"); }

QString DefaultBrowser::valueName() { return QStringLiteral("Default Browser"); }

QString DefaultBrowser::browserPath() { return LibraryState::instance().programFile(); }

// The class gets its command and icon before the extensions are pointed at it. The result is that
// of the desktop step alone.
bool DefaultBrowser::BeTheDefaultBrowser(RegistryAccess& registry) {
    const QString browser = browserPath();
    writeClassValue(registry, classKey("\\shell\\open\\command"), browser + QStringLiteral(" %1"));
    writeClassValue(registry, classKey("\\DefaultIcon"), browser);
    // Both old handlers must be read before the writes below replace them.
    registry.regWrite(kMainKey, QStringLiteral("Old HTML"),
                      readClassValue(registry, QStringLiteral(".html")));
    registry.regWrite(kMainKey, QStringLiteral("Old HTM"),
                      readClassValue(registry, QStringLiteral(".htm")));
    writeClassValue(registry, QStringLiteral(".htm"), fileClass());
    writeClassValue(registry, QStringLiteral(".html"), fileClass());
    return DesktopDefault::makeDefault(browser);
}

// Compares the exact texts BeTheDefaultBrowser writes, so a change to the command's form belongs
// in both. A program file that has moved no longer matches.
bool DefaultBrowser::IsDefaultBrowser(RegistryAccess& registry) {
    const QString browser = browserPath();
    return readClassValue(registry, QStringLiteral(".html")) == fileClass() &&
           readClassValue(registry, classKey("\\shell\\open\\command")) ==
               browser + QStringLiteral(" %1") &&
           readClassValue(registry, classKey("\\DefaultIcon")) == browser &&
           DesktopDefault::isDefault(browser);
}

// A stored 0 means never ask and 1 means ask only once the default is lost; other numbers ask each
// time.
bool DefaultBrowser::mayAsk(const QVariant& stored, bool stillOurs) {
    // Only a stored number counts; text (a missing key reads as text) means ask.
    if (stored.typeId() != QMetaType::Int) return true;
    switch (stored.toInt()) {
        case 0:
            return false;
        case 1:
            return !stillOurs;
        default:
            return true;
    }
}

qint32 DefaultBrowser::valueToStore(const Answer& answer) {
    // Only "no" together with "don't ask again" gives 0. "No, but ask again" gives 1, and as the
    // default is still not ours, mayAsk lets the next check ask.
    return answer.yes || answer.askAgain ? 1 : 0;
}

// The result tells whether the user was asked, not what the answer was.
bool DefaultBrowser::CheckDefaultBrowser(RegistryAccess& registry, const Ask& ask) {
    const QString key = LibraryState::instance().profileKey();
    const QVariant stored = registry.regRead(key, valueName());
    // Another program takes over through the desktop's lists as often as through the
    // extensions, so either counts as "no longer ours".
    const bool stillOurs = extensionsOurs(registry) && DesktopDefault::namedDefault();
    if (!mayAsk(stored, stillOurs)) return false;
    const Answer answer = ask();
    if (answer.yes) BeTheDefaultBrowser(registry);
    // Stored whether or not the takeover worked: after a yes that did not take hold, 1 makes the
    // next check ask again.
    registry.regWrite(key, valueName(), valueToStore(answer), kRegDword);
    return true;
}

}  // namespace tw::library
