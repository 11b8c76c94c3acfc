#pragma once
// The pictures of the browser's small dialogs: the message window's picture and the
// options dialog's language flags.
#include <QImage>
#include <QString>

namespace artwork {

// A speech bubble over a wave: the ICQ message window.
QImage messagePicture();

// The flags of the options dialog's languages, 24 by 16: "english", "greek", "french",
// "german" and "other" (a globe).
QImage languageFlag(const QString& language);

}  // namespace artwork
