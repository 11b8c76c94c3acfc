#pragma once
// Tells whether a file is one of the program's data files and of which type ("qdf3"
// bookmarks, "qdf4" links, ...), from its extension and its "format=" line:
//   .hvn        default data file: its format text must be "qdf" and one digit 1 to 9
//   .qdf...s    encrypted: the envelope tag must match; the file is decrypted into a
//               working copy that must be valid as the plain kind
//   .qdf...d    decrypted working copy: valid as the plain kind without the "d"
//   .qdf...     plain: its format text must equal the extension
#include <QString>
#include <QtGlobal>

namespace tw::library {

class DataFileCheck {
public:
    // On success `twType` holds the type. For an encrypted file `filename` then names the
    // decrypted working copy and `ercd` is -2; the caller reads that copy and wipes it.
    // `ercd` otherwise holds the file check's code (0, -1 or an error number).
    static bool isValidTWFile(QString& filename, QString* twType = nullptr, qint32* ercd = nullptr);
};

}  // namespace tw::library
